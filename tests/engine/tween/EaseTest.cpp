/*
 * Checks the easing curves against values worked out independently of the engine. A table gives
 * each curve's value at the midpoint, and the tests add the fixed ends, a few closed forms at
 * other times, clamping and the lookup by name.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vel
{

namespace
{

struct EaseCase
{
    EEase mEase;
    float mHalf; // value at t = 0.5
};

// Values at the midpoint from the closed forms of each curve.
const EaseCase CASES[] = {
    {EEase::eLinear, 0.5f},       {EEase::eQuadIn, 0.25f},          {EEase::eQuadOut, 0.75f},
    {EEase::eQuadInOut, 0.5f},    {EEase::eCubicIn, 0.125f},        {EEase::eCubicOut, 0.875f},
    {EEase::eCubicInOut, 0.5f},   {EEase::eQuartIn, 0.0625f},       {EEase::eQuartOut, 0.9375f},
    {EEase::eQuartInOut, 0.5f},   {EEase::eQuintIn, 0.03125f},      {EEase::eQuintOut, 0.96875f},
    {EEase::eQuintInOut, 0.5f},   {EEase::eSineIn, 0.29289322f},    {EEase::eSineOut, 0.70710678f},
    {EEase::eSineInOut, 0.5f},    {EEase::eExpoIn, 0.03125f},       {EEase::eExpoOut, 0.96875f},
    {EEase::eExpoInOut, 0.5f},    {EEase::eCircIn, 0.13397460f},    {EEase::eCircOut, 0.86602540f},
    {EEase::eCircInOut, 0.5f},    {EEase::eBackIn, -0.0876975f},    {EEase::eBackOut, 1.0876975f},
    {EEase::eBackInOut, 0.5f},    {EEase::eElasticIn, -0.0156250f}, {EEase::eElasticOut, 1.0156250f},
    {EEase::eElasticInOut, 0.5f}, {EEase::eBounceIn, 0.234375f},    {EEase::eBounceOut, 0.765625f},
    {EEase::eBounceInOut, 0.5f},
};

} // namespace

TEST(Ease, EachCurveAtStartMiddleAndEnd)
{
    // Ties the table to the enum: a curve added before eCount without a midpoint here stops the
    // build instead of going untested.
    static_assert(std::size(CASES) == static_cast<size_t>(EEase::eCount));
    for (const EaseCase& c : CASES)
    {
        // The failure message would otherwise show only numbers; the trace adds the name of the
        // curve.
        SCOPED_TRACE(std::string(Ease::Name(c.mEase)));
        EXPECT_NEAR(Ease::Evaluate(c.mEase, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Ease::Evaluate(c.mEase, 0.5f), c.mHalf, 1e-4f);
        EXPECT_NEAR(Ease::Evaluate(c.mEase, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Ease, CubicCurvesMatchTheirClosedForms)
{
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
    {
        EXPECT_NEAR(Ease::Evaluate(EEase::eCubicIn, t), t * t * t, 1e-5f);
        EXPECT_NEAR(Ease::Evaluate(EEase::eCubicOut, t), std::pow(t - 1, 3.0f) + 1, 1e-5f);
        // The two halves meet at 0.5. For t = 0.3 the first gives 4 * 0.027 = 0.108, for t = 0.7
        // the second gives (-0.216 + 2) / 2 = 0.892.
        const float inOut = t < 0.5f ? 4 * t * t * t : (std::pow(2 * t - 2, 3.0f) + 2) / 2;
        EXPECT_NEAR(Ease::Evaluate(EEase::eCubicInOut, t), inOut, 1e-5f);
        EXPECT_NEAR(Ease::Evaluate(EEase::eExpoOut, t), 1 - std::pow(2.0f, -10 * t), 1e-5f);
    }
}

// Time is clamped before or instead of using the formula, which would give -7 at t = -1 and 2 at t
// = 2.
TEST(Ease, ClampsOutsideTheUnitRange)
{
    EXPECT_EQ(Ease::Evaluate(EEase::eCubicOut, -1.0f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(EEase::eCubicOut, 2.0f), 1.0f);
}

// Walks the enum by number, so it relies on the values running from 0 to eCount without gaps.
// Names must also be unique, or two curves would come back as one.
TEST(Ease, NamesRoundTripAndUnknownFallsBack)
{
    for (int i = 0; i < static_cast<int>(EEase::eCount); ++i)
    {
        const auto ease = static_cast<EEase>(i);
        EXPECT_EQ(Ease::FromName(Ease::Name(ease)), ease);
    }
    EXPECT_EQ(Ease::FromName("wobble", EEase::eLinear), EEase::eLinear);
}

} // namespace vel
