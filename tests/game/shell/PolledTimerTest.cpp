/*
 * Checks the pulser and the two timers by alternating engine frames with polls. These objects do
 * not advance alone: a test steps the clock and then calls Output or Tick once, so a skipped poll
 * is part of what is measured. Time scale is static and is put back to 1 by the tests that change
 * it.
 */
#include "game/shell/time/Pulser.h"
#include "game/shell/time/RealTimer.h"
#include "game/shell/time/Timer.h"

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{
namespace
{

using PolledTimerTest = test::EngineFixture;

TEST_F(PolledTimerTest, PulserGivesTwoPulsesThenStops)
{
    Pulser pulser(0.5f, 0.5f, 2);
    pulser.Start();
    std::vector<bool> outputs;
    for (int i = 0; i < 25; ++i)
    {
        Step(1, 0.1);
        outputs.push_back(pulser.Output());
    }
    // The fifth poll, at 0.5 s, is the first low one, and a full cycle takes ten polls. The five
    // polls after these twenty are not compared; they give the pulser time to stop.
    const std::vector<bool> expected = {true, true, true, true, false, false, false, false, false, false,
                                        true, true, true, true, false, false, false, false, false, false};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(outputs[i], expected[i]) << "poll " << i;
    EXPECT_FALSE(pulser.IsRunning());
    EXPECT_EQ(pulser.CurrentPulseCount(), 2);
}

TEST_F(PolledTimerTest, PulserWithDefaultCountGivesOnePulse)
{
    Pulser pulser;
    pulser.SetLowInterval(0.2f);
    pulser.SetHighInterval(0.2f);
    pulser.Start();
    int highs = 0;
    for (int i = 0; i < 20; ++i)
    {
        Step(1, 0.1);
        highs += pulser.Output() ? 1 : 0;
    }
    EXPECT_FALSE(pulser.IsRunning());
    // A high time of 0.2 s covers at most two polls of 0.1 s, so a second pulse would exceed this
    // limit.
    EXPECT_LE(highs, 2);
    EXPECT_GE(highs, 1);
}

TEST_F(PolledTimerTest, TimerCountsRealSecondsAndPauseKeepsTheValue)
{
    Timer timer(1.0f, false, "t");
    timer.Start();
    Time::SetTimeScale(0.5f);
    Step(30, 1.0 / 60.0);
    for (int i = 0; i < 1; ++i)
        timer.Tick();
    // Tick takes off the length of the latest frame only, so 30 steps with one Tick cost 1/60 s.
    // Half time scale does not halve it, as the timer uses real time.
    EXPECT_NEAR(timer.Value(), 1.0f - 1.0f / 60.0f, 1e-4f);
    timer.Pause();
    // Starting after Pause goes on from the kept value, while starting after Stop below goes back
    // to the full second.
    timer.Start();
    EXPECT_NEAR(timer.Value(), 1.0f - 1.0f / 60.0f, 1e-4f);
    timer.Stop();
    timer.Start();
    EXPECT_FLOAT_EQ(timer.Value(), 1.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(PolledTimerTest, TimerExpiresAndRestartsWhenAsked)
{
    Timer timer(0.05f, true, "t");
    timer.SetAutoStart(true);
    int ticks = 0;
    for (int i = 0; i < 60; ++i)
    {
        Step(1, 1.0 / 60.0);
        ticks += timer.Tick() ? 1 : 0;
    }
    // 0.05 s is three frames, giving up to 20 expiries in 60 frames. The lower limit of 15 allows
    // a fourth frame for each.
    EXPECT_GE(ticks, 15);
    EXPECT_TRUE(timer.IsRunning());
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FALSE(timer.Tick());
    Time::SetTimeScale(1.0f);
}

TEST_F(PolledTimerTest, RealTimerReachesItsInterval)
{
    Step();
    // Start is not called here: passing true is enough to have the timer running.
    RealTimer timer(0.5f, true, "r");
    int ticks = 0;
    for (int i = 0; i < 40; ++i)
    {
        Step(1, 1.0 / 60.0);
        ticks += timer.Tick() ? 1 : 0;
    }
    // 40 frames last about 0.67 s, so one interval has passed. Without auto start the timer then
    // stops.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.IsRunning());
    timer.SetAutoStart(true);
    timer.Start();
    ticks = 0;
    // 61 frames last about 1.017 s, enough for two intervals with a little over for rounding.
    for (int i = 0; i < 61; ++i)
    {
        Step(1, 1.0 / 60.0);
        ticks += timer.Tick() ? 1 : 0;
    }
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace vel
