/*
 * Runs coroutines on a host behaviour and checks in which frame each part of them executes. The
 * host's routines append to its Log at each stage, so comparing Log after a Step shows how far
 * they came. The cases cover nested routines, waits on game time, real time and a condition, and
 * the ways a routine ends early: stopping it, or disabling or destroying its host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace vel
{
namespace
{

class Host : public Behaviour
{
public:
    std::vector<std::string> Log;
    bool StartInStart = false;

    void Start() override
    {
        if (StartInStart)
            StartCoroutine(Steps());
    }

    Routine Steps()
    {
        Log.push_back("first");
        co_await NextFrame{};
        Log.push_back("second");
        // The child begins in the same frame as this await, and when it finishes this routine goes
        // on in that same frame.
        co_await Child();
        Log.push_back("after child");
    }

    Routine Child()
    {
        Log.push_back("child");
        co_await NextFrame{};
        Log.push_back("child end");
    }

    Routine WaitGame(double aSeconds)
    {
        co_await WaitForSeconds{aSeconds};
        Log.push_back("game");
    }

    Routine WaitReal(double aSeconds)
    {
        co_await WaitForRealSeconds{aSeconds};
        Log.push_back("real");
    }

    // Takes the flag by reference, and the suspended routine keeps that reference, so the flag has
    // to outlive the wait.
    Routine WaitFlag(const bool& aFlag)
    {
        co_await Until{[&aFlag] { return aFlag; }};
        Log.push_back("flag");
    }
};

using Lines = std::vector<std::string>;
using Routines = test::EngineFixture;

TEST_F(Routines, FirstStepRunsInsideStartThenOncePerFrame)
{
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartInStart = true;
    Step();
    // Start runs the routine up to its first NextFrame, and the wait is not resumed within the
    // same frame.
    EXPECT_EQ(host->Log, Lines{"first"});
    Step();
    EXPECT_EQ(host->Log, (Lines{"first", "second", "child"}));
    Step();
    EXPECT_EQ(host->Log, (Lines{"first", "second", "child", "child end", "after child"}));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

TEST_F(Routines, RealTimeWaitsIgnoreTheTimeScaleGameTimeWaitsDoNot)
{
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    // Almost stops game time: 0.6 s of frames adds only 0.000006 s to it.
    Time::SetTimeScale(0.00001f);
    EXPECT_LT(World::Instance().NextRealTimeWake(), 0.0) << "no routine waits";
    const double started = Time::RealtimeSinceStartup();
    host->StartCoroutine(host->WaitGame(0.5));
    host->StartCoroutine(host->WaitReal(0.5));
    EXPECT_DOUBLE_EQ(World::Instance().NextRealTimeWake(), started + 0.5) << "only the real-time wait counts";
    // 20 steps of 0.02 s give 0.4 s, too little for either wait. Ten more give 0.6 s, which ends
    // the real-time wait alone.
    Step(20, 0.02);
    EXPECT_EQ(host->Log, Lines{});
    Step(10, 0.02);
    EXPECT_EQ(host->Log, Lines{"real"});
    EXPECT_LT(World::Instance().NextRealTimeWake(), 0.0) << "the wait is over";
    Time::SetTimeScale(1.0f);
    Step(30, 0.02);
    EXPECT_EQ(host->Log, (Lines{"real", "game"}));
}

TEST_F(Routines, DisablingOrDestroyingTheHostEndsItsRoutines)
{
    bool flag = false;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartCoroutine(host->WaitFlag(flag));
    host->StartCoroutine(host->WaitGame(0.1));
    EXPECT_EQ(host->RunningCoroutineCount(), 2);
    // Disabling drops both routines for good. Enabling again does not bring them back, though the
    // flag then holds and 20 frames (0.33 s) exceed the 0.1 s wait.
    host->SetEnabled(false);
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    host->SetEnabled(true);
    flag = true;
    Step(20);
    EXPECT_EQ(host->Log, Lines{});

    host->StartCoroutine(host->WaitFlag(flag));
    EXPECT_EQ(host->Log, Lines{"flag"}) << "a wait that already holds does not suspend";
    EXPECT_EQ(host->RunningCoroutineCount(), 0);

    Host* other = GameObject::Create("o")->AddComponent<Host>();
    other->StartCoroutine(other->WaitGame(5.0));
    Object::Destroy(other->GetGameObject());
    Step();
    SUCCEED() << "destroying a host with a suspended routine frees it cleanly under ASan";
}

TEST_F(Routines, StopCoroutineEndsOnlyThatRoutineAndInactiveHostsRefuse)
{
    bool flag = false;
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    RoutineHandle waiting = host->StartCoroutine(host->WaitFlag(flag));
    host->StartCoroutine(host->WaitGame(0.05));
    // Ends the flag wait before the flag is set, so only the other routine gets to log.
    host->StopCoroutine(waiting);
    flag = true;
    Step(10);
    EXPECT_EQ(host->Log, Lines{"game"});

    host->GetGameObject()->SetActive(false);
    // An inactive host returns a handle that tests false.
    EXPECT_FALSE(host->StartCoroutine(host->WaitGame(0.0)));
}

} // namespace
} // namespace vel
