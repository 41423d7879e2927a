/*
 * Turns an elapsed fraction into eased progress and maps curves to and from their data names.
 * Evaluate clamps the fraction and picks a curve; the helpers define a few base curves, and Out
 * and InOut derive others by mirroring them. Nothing here keeps state between calls, so a curve's
 * result depends on its arguments alone.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <string>

namespace vel
{

namespace
{

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;

// Four parabolas joined end to end. Since n equals d * d, each piece reaches 1 where it meets the
// next: at t = 2/d the second gives n * (0.5/d)^2 + 0.75 = 0.25 + 0.75 = 1. Changing one constant
// alone breaks the joins.
float BounceOut(float aT)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (aT < 1.0f / d)
        return n * aT * aT;
    if (aT < 2.0f / d)
    {
        aT -= 1.5f / d;
        return n * aT * aT + 0.75f;
    }
    if (aT < 2.5f / d)
    {
        aT -= 2.25f / d;
        return n * aT * aT + 0.9375f;
    }
    aT -= 2.625f / d;
    return n * aT * aT + 0.984375f;
}

float ElasticOut(float aT)
{
    // The ends are returned exactly, because the formula at 1 would give about 1.0005 rather than
    // 1.
    if (aT <= 0.0f || aT >= 1.0f)
        return aT <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * aT) * std::sin((aT * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
}

// In-out curves are the in curve on the first half and the mirrored in curve on the second.
template <class F> float InOut(F aIn, float aT)
{
    // Both halves meet at 0.5 because the in curve gives 1 at 1. With a square, 0.25 gives 0.5^2 *
    // 0.5 = 0.125 and 0.75 gives 0.875.
    return aT < 0.5f ? aIn(aT * 2.0f) * 0.5f : 1.0f - aIn((1.0f - aT) * 2.0f) * 0.5f;
}

// Mirrors an in curve in both time and progress: with a square, 0.25 gives 1 - 0.75^2 = 0.4375.
template <class F> float Out(F aIn, float aT)
{
    return 1.0f - aIn(1.0f - aT);
}

float Pow(float aT, int aN)
{
    float r = 1.0f;
    for (int i = 0; i < aN; ++i)
        r *= aT;
    return r;
}

float SineIn(float aT)
{
    return 1.0f - std::cos(aT * PI * 0.5f);
}
float ExpoIn(float aT)
{
    // The power alone would start at 2^-10, about 0.001, so zero is forced for a clean start.
    return aT <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (aT - 1.0f));
}
float CircIn(float aT)
{
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - aT * aT));
}
// Dips below 0 before rising: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088. Callers
// must accept progress outside 0..1.
float BackIn(float aT)
{
    return aT * aT * ((BACK + 1.0f) * aT - BACK);
}
float ElasticIn(float aT)
{
    return 1.0f - ElasticOut(1.0f - aT);
}
float BounceIn(float aT)
{
    return 1.0f - BounceOut(1.0f - aT);
}

// The order must match EEase, since FromName casts an index to the enum and Name indexes with the
// enum value. A new curve needs its name at the same position.
constexpr std::array<std::string_view, static_cast<int>(EEase::eCount)> NAMES = {
    "linear",         "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",  "easeOutCubic",
    "easeInOutCubic", "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",  "easeOutQuint",
    "easeInOutQuint", "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",   "easeOutExpo",
    "easeInOutExpo",  "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",   "easeOutBack",
    "easeInOutBack",  "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce", "easeOutBounce",
    "easeInOutBounce"};

} // namespace

float Ease::Evaluate(EEase aEase, float aT)
{
    const float t = aT < 0.0f ? 0.0f : (aT > 1.0f ? 1.0f : aT);
    // Binds the exponent so that a power can be passed to Out and InOut as a one-argument curve.
    auto powIn = [](int aN) { return [aN](float aX) { return Pow(aX, aN); }; };
    switch (aEase)
    {
    case EEase::eLinear:
        return t;
    case EEase::eQuadIn:
        return Pow(t, 2);
    case EEase::eQuadOut:
        return Out(powIn(2), t);
    case EEase::eQuadInOut:
        return InOut(powIn(2), t);
    case EEase::eCubicIn:
        return Pow(t, 3);
    case EEase::eCubicOut:
        return Out(powIn(3), t);
    case EEase::eCubicInOut:
        return InOut(powIn(3), t);
    case EEase::eQuartIn:
        return Pow(t, 4);
    case EEase::eQuartOut:
        return Out(powIn(4), t);
    case EEase::eQuartInOut:
        return InOut(powIn(4), t);
    case EEase::eQuintIn:
        return Pow(t, 5);
    case EEase::eQuintOut:
        return Out(powIn(5), t);
    case EEase::eQuintInOut:
        return InOut(powIn(5), t);
    case EEase::eSineIn:
        return SineIn(t);
    case EEase::eSineOut:
        return Out(SineIn, t);
    case EEase::eSineInOut:
        return InOut(SineIn, t);
    case EEase::eExpoIn:
        return ExpoIn(t);
    // The exact 1 - 2^(-10t), with 1 at the end so that a tween lands on its target.
    case EEase::eExpoOut:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EEase::eExpoInOut:
        return InOut(ExpoIn, t);
    case EEase::eCircIn:
        return CircIn(t);
    case EEase::eCircOut:
        return Out(CircIn, t);
    case EEase::eCircInOut:
        return InOut(CircIn, t);
    case EEase::eBackIn:
        return BackIn(t);
    case EEase::eBackOut:
        return Out(BackIn, t);
    case EEase::eBackInOut:
        return InOut(BackIn, t);
    case EEase::eElasticIn:
        return ElasticIn(t);
    case EEase::eElasticOut:
        return ElasticOut(t);
    case EEase::eElasticInOut:
        return InOut(ElasticIn, t);
    case EEase::eBounceIn:
        return BounceIn(t);
    case EEase::eBounceOut:
        return BounceOut(t);
    case EEase::eBounceInOut:
        return InOut(BounceIn, t);
    case EEase::eCount:
        break;
    }
    // Reached for eCount or a value outside the enum, which therefore behave as linear.
    return t;
}

// Compares exact text, including case, against the table from its start.
EEase Ease::FromName(std::string_view aName, EEase aFallback)
{
    for (size_t i = 0; i < NAMES.size(); ++i)
    {
        if (NAMES[i] == aName)
            return static_cast<EEase>(i);
    }
    Log::Warning("Ease: unknown ease name '" + std::string(aName) + "'");
    return aFallback;
}

std::string_view Ease::Name(EEase aEase)
{
    const int i = static_cast<int>(aEase);
    // Values outside the table, eCount included, read as "linear" instead of indexing past the
    // end.
    return i >= 0 && i < static_cast<int>(NAMES.size()) ? NAMES[i] : std::string_view("linear");
}

} // namespace vel
