/*
 * Checks when a delayed call and a repeating runner fire their callbacks, by stepping the engine
 * frame by frame and reading counters captured by reference. The fixture loads a scene and puts a
 * Host on an object in it, and that host is handed to the handle or runner under test. A test
 * first schedules, then steps, then compares the counters, so the number of steps is what
 * separates "not yet" from "done".
 */
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/CoroutineThread.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{
namespace
{

class Host : public Behaviour
{
};

class DelayedCallTest : public test::EngineFixture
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

TEST_F(DelayedCallTest, ZeroDelayCallsBeforeTheConstructorReturns)
{
    int calls = 0;
    // A delay of exactly zero does not wait for a frame: the count is 1 before any Step. The later
    // Cancel and five frames must neither undo the call nor repeat it.
    DelayedInvoke handle(*mHost, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    handle.Cancel();
    Step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, RunsInRealTimeWhileTheGameIsPaused)
{
    Time::SetTimeScale(0.0f);
    int calls = 0;
    // The handle is a temporary that is gone at the end of this statement, so the test also relies
    // on a pending call outliving its handle.
    DelayedInvoke(*mHost, 1.0f, [&] { ++calls; });
    // 59 frames of 1/60 s make about 0.983 s, just short of the delay; two more make about 1.017
    // s. The spare frame keeps rounding from deciding the result.
    Step(59, 1.0 / 60.0);
    EXPECT_EQ(calls, 0);
    Step(2, 1.0 / 60.0);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(DelayedCallTest, NegativeDelayRunsAtTheNextResume)
{
    int calls = 0;
    // Unlike zero, a negative delay is not run inside the constructor; it waits for one frame.
    DelayedInvoke(*mHost, -1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, CancelledCallNeverRunsEvenWhenTheHandleIsReused)
{
    std::vector<std::string> calls;
    DelayedInvoke handle;
    handle.InvokeLater(*mHost, 0.5f, [&] { calls.push_back("first"); });
    handle.Cancel();
    // Reusing the handle must not revive the cancelled call, so only "second" may be recorded.
    handle.InvokeLater(*mHost, 0.2f, [&] { calls.push_back("second"); });
    Step(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(DelayedCallTest, ArgumentsAreTakenAtTheCall)
{
    std::vector<int> seen;
    int value = 4;
    DelayedInvoke handle;
    // The value is passed as an argument rather than captured, so 4 is stored now and the change
    // to 9 below is not seen. A lost flag would show up as -4.
    handle.InvokeLater(*mHost, 0.1f, [&](int aValue, bool aFlag) { seen.push_back(aFlag ? aValue : -aValue); }, value, true);
    value = 9;
    Step(10);
    EXPECT_EQ(seen, (std::vector<int>{4}));
}

TEST_F(DelayedCallTest, DestroyedHostNeverRunsTheCall)
{
    int calls = 0;
    DelayedInvoke(*mHost, 0.2f, [&] { ++calls; });
    Object::Destroy(mHost->GetGameObject());
    Step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, EmptyActionIsAccepted)
{
    // There is nothing to count here; the test passes if the empty action comes due without a
    // crash.
    DelayedInvoke(*mHost, 0.1f, {});
    Step(10);
}

TEST_F(DelayedCallTest, RunnerWithZeroRunTimeCallsOnceThenEndsTwoFramesLater)
{
    int actions = 0;
    int ends = 0;
    CoroutineThread runner;
    // The action runs inside Tick itself, before any frame. The first Step brings neither
    // callback, and the second brings the end action.
    runner.Tick(*mHost, 0.0f, [&] { ++actions; }, [&] { ++ends; });
    EXPECT_EQ(actions, 1);
    Step();
    EXPECT_EQ(ends, 0);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(DelayedCallTest, RunnerOfOneSecondAtSixtyFrames)
{
    int actions = 0;
    int endFrame = -1;
    int frame = 0;
    CoroutineThread runner;
    Step();
    // The end action stores the loop counter, so frame has to be declared before this lambda and
    // be the same variable the loop below advances.
    runner.Tick(*mHost, 1.0f, [&] { ++actions; }, [&] { endFrame = frame; });
    int lastActions = actions;
    int quietFrames = 0;
    // The limit of 80 frames makes a runner that never ends fail the checks instead of hanging the
    // test.
    for (frame = 1; frame <= 80 && endFrame < 0; ++frame)
    {
        Step();
        // A quiet frame is one with neither an action nor the end. Exactly one is expected, the
        // gap between the last action and the end action, as with a zero run time.
        if (actions == lastActions && endFrame < 0)
            ++quietFrames;
        lastActions = actions;
    }
    EXPECT_GE(actions, 60);
    EXPECT_LE(actions, 61);
    EXPECT_EQ(quietFrames, 1);
    EXPECT_GT(endFrame, 0);
}

TEST_F(DelayedCallTest, CancelledRunnerStopsWithoutItsEndAction)
{
    int actions = 0;
    int ends = 0;
    CoroutineThread runner;
    runner.Tick(*mHost, 1.0f, [&] { ++actions; }, [&] { ++ends; });
    Step(3);
    runner.Cancel();
    // The count is taken after Cancel, so the hundred frames that follow must add nothing to it.
    const int atCancel = actions;
    Step(100);
    EXPECT_EQ(actions, atCancel);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(runner.IsRunning());
}

} // namespace
} // namespace vel
