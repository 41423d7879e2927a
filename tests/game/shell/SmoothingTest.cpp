/*
 * Checks the time-based lerp and the smoothing helpers against values worked out by hand. The lerp
 * and Smoothing objects keep progress or speed between calls, so the order and number of calls in
 * a test matter; SmoothStep and InertialDamp are called as plain functions.
 */
#include "game/shell/animation/ZQVLerp.h"
#include "game/shell/utils/Common.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{

TEST(ZQVLerp, StepsFromStartToEndAndStops)
{
    ZQVLerp lerp(0.0f, 10.0f, 1.0f);
    // Each call returns the value for the progress so far and then advances it. Hence the first
    // result is 0, and 10 comes on the fifth call, after four steps of 0.25.
    const float expected[] = {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f};
    for (float value : expected)
        EXPECT_FLOAT_EQ(lerp.Lerp(0.25f), value);
}

TEST(ZQVLerp, ZeroDurationUsesTheSmallestDuration)
{
    ZQVLerp lerp(0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(lerp.Duration, 0.001f);
    lerp.Lerp(0.0005f);
    // A step of 0 reads the progress without moving it: 0.0005 / 0.001 = 0.5.
    EXPECT_FLOAT_EQ(lerp.Lerp(0.0f), 0.5f);
}

TEST(ZQVLerp, InitWithZeroDurationFinishesInsteadOfDividing)
{
    ZQVLerp lerp;
    lerp.Init(2.0f, 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(lerp.Lerp(0.1f), 2.0f);
    EXPECT_FLOAT_EQ(lerp.Lerp(0.1f), 4.0f);
}

TEST(ZQVLerp, RewrittenEndsBlendAtTheCurrentProgress)
{
    ZQVLerp lerp(0.0f, 10.0f, 1.0f);
    lerp.Lerp(0.5f);
    lerp.To = 20.0f;
    // Progress is kept as a fraction, not as a value: half way from 0 to the new end 20 is 10.
    EXPECT_FLOAT_EQ(lerp.Lerp(0.0f), 10.0f);
}

TEST(Common, SmoothStepAndInertialDamp)
{
    EXPECT_FLOAT_EQ(Common::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Common::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Common::SmoothStep(0.0f, 10.0f, 0.25f), 10.0f * (3 * 0.0625f - 2 * 0.015625f));
    // One step covers 0.1 / 1.0 of the gap: 10 + (0 - 10) * 0.1 = 9. A time of 0 in the next check
    // lands on the target.
    EXPECT_FLOAT_EQ(Common::InertialDamp(10.0f, 0.0f, 1.0f, 0.1f), 9.0f);
    EXPECT_FLOAT_EQ(Common::InertialDamp(10.0f, 3.0f, 0.0f, 0.1f), 3.0f);
}

TEST(CommonSmoothing, NeverPassesTheTarget)
{
    const float targets[] = {10.0f, -10.0f, 0.5f};
    for (float target : targets)
    {
        Common::Smoothing smoothing;
        float value = 0.0f;
        bool arrived = false;
        for (int step = 0; step < 2000 && !arrived; ++step)
        {
            value = smoothing.Smooth(0.02f, value, target, 5.0f, 10.0f);
            if (target > 0)
                ASSERT_LE(value, target);
            else
                ASSERT_GE(value, target);
            // Exact equality is meant: the last step must land on the target itself, within 2000
            // steps of 0.02 s, or 40 s.
            arrived = value == target;
        }
        EXPECT_TRUE(arrived) << target;
        EXPECT_TRUE(smoothing.IsMergered(value, target));
    }
}

TEST(CommonSmoothing, TargetEqualToCurrentEndsAtOnce)
{
    Common::Smoothing smoothing;
    EXPECT_FLOAT_EQ(smoothing.Smooth(0.02f, 3.0f, 3.0f, 5.0f, 10.0f), 3.0f);
}

// The same object serves both calls, since it carries the speed from the first into the second.
TEST(CommonSmoothing, HandComputedFirstSteps)
{
    Common::Smoothing smoothing;
    // Speeding up from rest: displacement = 0 + 0.5 * 10 * 0.1^2.
    EXPECT_FLOAT_EQ(smoothing.Smooth(0.1f, 0.0f, 10.0f, 5.0f, 10.0f), 0.05f);
    // Speed is now 1: displacement = 0.1 + 0.05.
    EXPECT_FLOAT_EQ(smoothing.Smooth(0.1f, 0.05f, 10.0f, 5.0f, 10.0f), 0.2f);
}

} // namespace vel
