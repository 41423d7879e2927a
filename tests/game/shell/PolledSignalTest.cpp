/*
 * Feeds polled signal filters a scripted input and checks the output call by call. The timers are
 * given the elapsed time as an argument, so no engine or clock is needed, and the result depends
 * on the earlier calls made to the same object.
 */
#include "game/shell/time/ZQVOffDelayTimer.h"
#include "game/shell/time/ZQVOnDelayTimer.h"
#include "game/shell/time/ZQVREdge.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{

TEST(ZQVOnDelayTimer, TurnsTrueAfterTheDelayAndStays)
{
    ZQVOnDelayTimer timer(1.0f);
    std::vector<bool> outputs;
    for (int call = 1; call <= 20; ++call)
        outputs.push_back(timer.Run(call >= 3, 0.1f));
    EXPECT_FALSE(outputs[0]);
    EXPECT_FALSE(outputs[1]);
    for (int call = 3; call <= 11; ++call)
        EXPECT_FALSE(outputs[call - 1]) << call;
    // The input rises at call 3 and the delay lasts ten calls of 0.1 s. Call 12 is left unchecked
    // because rounding may put the change on either side of it.
    for (int call = 13; call <= 20; ++call)
        EXPECT_TRUE(outputs[call - 1]) << call;
}

TEST(ZQVOnDelayTimer, TrueFromTheFirstCallGivesTrueAtOnce)
{
    ZQVOnDelayTimer timer(1.0f);
    // With no false call before it, the input has not risen, so no delay is started.
    EXPECT_TRUE(timer.Run(true, 0.1f));
    EXPECT_TRUE(timer.Run(true, 0.1f));
}

TEST(ZQVOnDelayTimer, StartedDelayKeepsCountingWhileFalse)
{
    ZQVOnDelayTimer timer(0.5f);
    timer.Run(false, 0.1f);
    EXPECT_FALSE(timer.Run(true, 0.1f));
    // Ten calls add up to 1 s, more than the 0.5 s delay. The output follows the false input, but
    // the delay runs out meanwhile, so the next true passes at once.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(timer.Run(false, 0.1f));
    EXPECT_TRUE(timer.Run(true, 0.1f));
}

TEST(ZQVOffDelayTimer, StaysTrueForTheDelayAfterTheInputFalls)
{
    ZQVOffDelayTimer timer(0.8f);
    EXPECT_TRUE(timer.Run(true, 0.1f));
    int trueCalls = 0;
    for (int i = 0; i < 20; ++i)
        trueCalls += timer.Run(false, 0.1f) ? 1 : 0;
    // 0.8 s at 0.1 s per call is eight calls; seven is allowed for rounding.
    EXPECT_GE(trueCalls, 7);
    EXPECT_LE(trueCalls, 8);
    EXPECT_FALSE(timer.Run(false, 0.1f));
}

TEST(ZQVOffDelayTimer, FalseWhileNeverTrue)
{
    ZQVOffDelayTimer timer(0.8f);
    EXPECT_FALSE(timer.Run(false, 0.1f));
}

TEST(ZQVREdge, ReportsRisingEdgesOnly)
{
    ZQVREdge edge;
    const bool inputs[] = {true, true, false, true};
    // The edge detector starts out as if the input had been false, so a first true counts as a
    // rise.
    const bool expected[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(edge.IsRised(inputs[i]), expected[i]) << i;
}

} // namespace vel
