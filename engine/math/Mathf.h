#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vel
{

// Scalar helpers with the common game-engine semantics. Angles are in degrees unless a
// name says otherwise (Sin/Cos/Tan/Asin/Acos/Atan/Atan2 work in radians).
struct Mathf
{
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (denormal), as in the common engine convention.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    static float Abs(float aValue) { return std::fabs(aValue); }
    static int Abs(int aValue) { return aValue < 0 ? -aValue : aValue; }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float aValue) { return aValue >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Clamp(float aValue, float aMin, float aMax)
    {
        if (aValue < aMin)
            return aMin;
        if (aValue > aMax)
            return aMax;
        return aValue;
    }
    static int Clamp(int aValue, int aMin, int aMax)
    {
        if (aValue < aMin)
            return aMin;
        if (aValue > aMax)
            return aMax;
        return aValue;
    }
    static float Clamp01(float aValue) { return Clamp(aValue, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where aValue lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float aValue)
    {
        return a != b ? Clamp01((aValue - a) / (b - a)) : 0.0f;
    }
    // Lerp between angles in degrees along the shortest way round.
    static float LerpAngle(float a, float b, float t)
    {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    static float MoveTowards(float aCurrent, float aTarget, float aMaxDelta)
    {
        if (std::fabs(aTarget - aCurrent) <= aMaxDelta)
            return aTarget;
        return aCurrent + Sign(aTarget - aCurrent) * aMaxDelta;
    }
    static float MoveTowardsAngle(float aCurrent, float aTarget, float aMaxDelta)
    {
        const float delta = DeltaAngle(aCurrent, aTarget);
        if (-aMaxDelta < delta && delta < aMaxDelta)
            return aTarget;
        return MoveTowards(aCurrent, aCurrent + delta, aMaxDelta);
    }
    // The shortest signed difference from aCurrent to aTarget in degrees, in (-180, 180].
    static float DeltaAngle(float aCurrent, float aTarget)
    {
        float delta = Repeat(aTarget - aCurrent, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    // aT wrapped into [0, aLength].
    static float Repeat(float aT, float aLength)
    {
        return Clamp(aT - std::floor(aT / aLength) * aLength, 0.0f, aLength);
    }
    // aT bouncing between 0 and aLength.
    static float PingPong(float aT, float aLength)
    {
        aT = Repeat(aT, aLength * 2.0f);
        return aLength - std::fabs(aT - aLength);
    }
    // Hermite interpolation between aFrom and aTo; t is clamped to [0, 1].
    static float SmoothStep(float aFrom, float aTo, float t)
    {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return aTo * t + aFrom * (1.0f - t);
    }
    static bool Approximately(float a, float b)
    {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Rounds to nearest, halves to even (as the common engine convention does).
    static float Round(float aValue) { return std::nearbyint(aValue); }
    static int RoundToInt(float aValue) { return static_cast<int>(std::nearbyint(aValue)); }
    static int FloorToInt(float aValue) { return static_cast<int>(std::floor(aValue)); }
    static int CeilToInt(float aValue) { return static_cast<int>(std::ceil(aValue)); }
    static float Floor(float aValue) { return std::floor(aValue); }
    static float Ceil(float aValue) { return std::ceil(aValue); }

    static float Sqrt(float aValue) { return std::sqrt(aValue); }
    static float Pow(float aBase, float aExponent) { return std::pow(aBase, aExponent); }
    static float Sin(float aRadians) { return std::sin(aRadians); }
    static float Cos(float aRadians) { return std::cos(aRadians); }
    static float Tan(float aRadians) { return std::tan(aRadians); }
    static float Asin(float aValue) { return std::asin(aValue); }
    static float Acos(float aValue) { return std::acos(aValue); }
    static float Atan(float aValue) { return std::atan(aValue); }
    static float Atan2(float aY, float aX) { return std::atan2(aY, aX); }
    static float Exp(float aValue) { return std::exp(aValue); }
    static float Log(float aValue) { return std::log(aValue); }
    static float Log(float aValue, float aBase) { return std::log(aValue) / std::log(aBase); }
    static float Log10(float aValue) { return std::log10(aValue); }

    // One step of a critically damped spring towards aTarget (see Mathf.cpp for the formula).
    // aMaxSpeed caps the speed (Mathf::Infinity for none); it never overshoots aTarget. A zero
    // aDeltaTime leaves the value. Only this explicit-delta-time form lives here, deliberately with
    // no shorter overload: forms reading the engine clock belong to engine/core.
    static float SmoothDamp(float aCurrent, float aTarget, float& aCurrentVelocity, float aSmoothTime,
                            float aMaxSpeed, float aDeltaTime);
    // SmoothDamp between angles in degrees, along the shortest way round.
    static float SmoothDampAngle(float aCurrent, float aTarget, float& aCurrentVelocity, float aSmoothTime,
                                 float aMaxSpeed, float aDeltaTime);
};

} // namespace vel
