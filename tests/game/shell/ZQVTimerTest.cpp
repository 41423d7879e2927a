/*
 * Checks a count-down timer that runs as a coroutine on a host behaviour, and its long variant,
 * which counts in double. One group of tests calls the timer's own Step with chosen frame times,
 * which makes values and events exact. The other lets engine frames drive it, to check starting,
 * pausing, stopping, restarting and destruction. A timer reports a whole second when the count
 * leaves it, and on expiry raises its tick, callback and last-tick events in that order.
 */
#include "game/shell/time/ZQVTimer.h"
#include "game/shell/time/ZQVLongTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{
namespace
{

using Step = ZQVTimer::EStep;

// Adds nothing to Behaviour; it only gives the timers an object to run their coroutines on.
class Host : public Behaviour
{
};

class ZQVTimerRunTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("A", 0, [](Scene&) {});
        SceneManager::LoadScene("A");
        mHost = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* mHost = nullptr;
};

// Started on a host (the first step, inside Start, counts a zero frame time), then stepped
// by hand with chosen frame times while the engine stands still.
using ZQVTimerStep = ZQVTimerRunTest;

// Puts four kinds of notification into one list, so the order between them can be checked too. The
// handlers capture this, so a recorder must stay in place for as long as its timer can raise
// events.
struct Recorder
{
    std::vector<std::string> mEvents;

    void Attach(ZQVTimer& aTimer)
    {
        aTimer.OnIntegerSubTick().Add([this](int32_t aSecond)
                                      { mEvents.push_back("sub" + std::to_string(aSecond)); });
        aTimer.OnTick().Add([this] { mEvents.push_back("tick"); });
        aTimer.OnLastTick().Add([this] { mEvents.push_back("last"); });
        aTimer.SetTickCallback([this] { mEvents.push_back("callback"); });
    }
};

// A count-down stepped by hand: the events Start raises, then those of the frame times given,
// and what the last step answers.
struct CountDownCase
{
    const char* Name;
    float Value;
    std::vector<std::string> AtStart;
    std::vector<float> Steps;
    std::vector<std::string> Events;
    ZQVTimer::EStep Last;
};

class ZQVTimerCountDown : public ZQVTimerStep, public ::testing::WithParamInterface<CountDownCase>
{
};

TEST_P(ZQVTimerCountDown, RaisesItsEvents)
{
    const CountDownCase& c = GetParam();
    ZQVTimer timer(c.Value, "t", false);
    Recorder recorder;
    recorder.Attach(timer);
    timer.Start(*mHost);
    EXPECT_EQ(recorder.mEvents, c.AtStart);
    // Separates what Start raised from what the steps raise.
    recorder.mEvents.clear();
    // Before a double colon only types and namespaces are looked up, so Step means the enum alias
    // here, although the fixture also has a Step method.
    ZQVTimer::EStep last = Step::eContinue;
    for (const float dt : c.Steps)
        last = timer.Step(dt, 1.0f);
    EXPECT_EQ(recorder.mEvents, c.Events);
    EXPECT_EQ(last, c.Last);
}

// In the first case six steps bring 3.0 to exactly 0 and the seventh takes it below. In the last
// case the jump from 2.5 to -0.5 reports second 0, not the 2 it started in.
INSTANTIATE_TEST_SUITE_P(
    Timers, ZQVTimerCountDown,
    ::testing::Values(CountDownCase{"WholeSecondsCountDownToExpiry",
                                    3.0f,
                                    {},
                                    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
                                    {"sub3", "sub2", "sub1", "sub0", "tick", "callback", "last"},
                                    Step::eEnd},
                      // A long frame raises one event, for the second it compares against.
                      CountDownCase{"LongFrameCrossingSecondsRaisesOneEventWithTheReference",
                                    5.2f,
                                    {},
                                    {2.4f},
                                    {"sub5"},
                                    Step::eContinue},
                      CountDownCase{"JumpBelowZeroRaisesOnlyTheExpiry",
                                    2.5f,
                                    {},
                                    {3.0f},
                                    {"sub0", "tick", "callback", "last"},
                                    Step::eEnd}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(ZQVTimerStep, WritingTheValueMovesTheReference)
{
    ZQVTimer timer(2.5f, "t", false);
    Recorder recorder;
    recorder.Attach(timer);
    timer.Start(*mHost);
    // Writing 12.5 also moves the remembered second to 12. The step to 12.25 is therefore silent,
    // and the step to 11.75 reports 12.
    timer.SetValue(12.5f);
    timer.Step(0.25f, 1.0f);
    EXPECT_TRUE(recorder.mEvents.empty());
    timer.Step(0.5f, 1.0f);
    EXPECT_EQ(recorder.mEvents, (std::vector<std::string>{"sub12"}));
}

TEST_F(ZQVTimerStep, LateSubscriberComparesAgainstTheStaleReference)
{
    ZQVTimer timer(5.0f, "t", false);
    timer.Start(*mHost);
    // Nobody listens during this step, so the remembered second stays at 5 while the value falls
    // to 2.5. The first event after subscribing then reports 5, not 2.
    timer.Step(2.5f, 1.0f);
    std::vector<int32_t> seconds;
    timer.OnIntegerSubTick().Add([&](int32_t aSecond) { seconds.push_back(aSecond); });
    timer.Step(0.1f, 1.0f);
    EXPECT_EQ(seconds, (std::vector<int32_t>{5}));
}

TEST_F(ZQVTimerStep, ScaleAndRealTime)
{
    // A scale of zero falls back to 1, and a negative one is ignored.
    ZQVTimer scaled(10.0f, "t", 0.0f, false);
    EXPECT_FLOAT_EQ(scaled.Scale(), 1.0f);
    scaled.SetScale(-2.0f);
    EXPECT_FLOAT_EQ(scaled.Scale(), 1.0f);
    ZQVTimer real(10.0f, "t", 1.4f, true);
    real.Start(*mHost);
    // Half the time scale: a game delta of 0.05 is 0.1 real seconds, counted 1.4 times.
    real.Step(0.05f, 0.5f);
    EXPECT_NEAR(real.Value(), 10.0f - 0.14f, 1e-5f);
    // Real time cannot be derived from a time scale of 0, so the step ends the run.
    EXPECT_EQ(real.Step(0.05f, 0.0f), Step::eEnd);
}

TEST_F(ZQVTimerStep, LongTimerCountsDoubleValues)
{
    ZQVLongTimer timer(86400, "day", true);
    std::vector<int64_t> seconds;
    timer.OnIntegerSubTick().Add([&](int64_t aSecond) { seconds.push_back(aSecond); });
    timer.Start(*mHost);
    timer.Step(0.5f, 1.0f);
    EXPECT_DOUBLE_EQ(timer.Value(), 86399.5);
    // Leaving 86400 for 86399.5 reports the second that was left.
    EXPECT_EQ(seconds, (std::vector<int64_t>{86400}));
}

TEST_F(ZQVTimerRunTest, RunningTimerIgnoresStartAndPauseContinues)
{
    ZQVTimer timer(1.0f, "t", false);
    timer.Start(*mHost);
    Step(30);
    const float value = timer.Value();
    timer.Start(*mHost);
    EXPECT_FLOAT_EQ(timer.Value(), value);
    timer.Pause();
    Step();
    timer.Start(*mHost);
    // The paused frame is not counted, and Start itself counts the current frame at once, hence
    // exactly 1/60 less.
    EXPECT_FLOAT_EQ(timer.Value(), value - 1.0f / 60.0f);
    timer.Stop();
    Step();
    timer.Start(*mHost);
    EXPECT_LT(timer.Value(), 1.0f);
}

TEST_F(ZQVTimerRunTest, StopThenStartReloadsATimerNeverPaused)
{
    ZQVTimer timer(1.0f, "t", false);
    timer.Start(*mHost);
    Step(10);
    timer.Stop();
    Step();
    timer.Start(*mHost);
    // Start reloads the full second and immediately counts the current frame.
    EXPECT_FLOAT_EQ(timer.Value(), 1.0f - 1.0f / 60.0f);
}

TEST_F(ZQVTimerRunTest, AutoRestartSkipsTheFrameAfterExpiry)
{
    ZQVTimer timer(0.1f, "t", false);
    timer.SetAutoStart(true);
    int ticks = 0;
    timer.OnTick().Add([&] { ++ticks; });
    timer.Start(*mHost);
    // Sixty frames hold seven periods of eight frames, with four left over.
    Step(60);
    // Each period is 7 counted frames (0.1 s at 60 fps goes below zero on the 7th) plus one skipped.
    EXPECT_EQ(ticks, 7);
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(ZQVTimerRunTest, TimeScaleZeroStallsTheTimer)
{
    ZQVTimer timer(1.0f, "t", false);
    timer.Start(*mHost);
    Time::SetTimeScale(0.0f);
    Step(5);
    const float value = timer.Value();
    Time::SetTimeScale(1.0f);
    Step(5);
    EXPECT_FLOAT_EQ(timer.Value(), value);
    EXPECT_TRUE(timer.IsRunning());
    // At time scale 0 the count stopped, but the timer still reports itself as running, so this
    // Start is ignored. Only Stop followed by Start gets it counting again.
    timer.Start(*mHost);
    Step(1);
    EXPECT_FLOAT_EQ(timer.Value(), value);
    timer.Stop();
    timer.Start(*mHost);
    EXPECT_LT(timer.Value(), 1.0f);
}

TEST_F(ZQVTimerRunTest, StopAndStartWithinOneFrameCountsOnce)
{
    ZQVTimer timer(10.0f, "t", false);
    timer.Start(*mHost);
    Step(2);
    timer.Stop();
    timer.Start(*mHost);
    const float started = timer.Value();
    Step(60);
    // If the old routine were still alive beside the new one, sixty frames would count two seconds
    // instead of one.
    EXPECT_NEAR(started - timer.Value(), 1.0f, 1e-3f);
}

TEST_F(ZQVTimerRunTest, DestroyedTimerEndsItsRoutine)
{
    auto timer = std::make_unique<ZQVTimer>(1.0f, "t", false);
    int ticks = 0;
    timer->OnTick().Add([&] { ++ticks; });
    timer->Start(*mHost);
    // The routine lives on the host and would outlast the timer object, so destroying the timer
    // has to end it without a tick.
    timer.reset();
    Step(120);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(mHost->RunningCoroutineCount(), 0);
}

} // namespace
} // namespace vel
