/*
 * Steps the start countdown frame by frame and checks its texts, lights, fade and completion event
 * against real time. Until serves as both stopwatch and wait: it steps until a text appears and
 * returns the time that took. The expected durations all come from a count of 3.8 running at 1.4 a
 * second, which is 2.714 s from Run to GO.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/race/StartTimer.h"
#include "support/EngineFixture.h"

namespace vel::test
{
namespace
{

class Countdown : public EngineFixture
{
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* host = GameObject::Create("StartTimer");
        Timer = host->AddComponent<StartTimer>();
        Timer->Widget = GameObject::Create("Widget", host->GetTransform());
        Timer->RedLight = GameObject::Create("Red", host->GetTransform());
        Timer->GreenLight = GameObject::Create("Green", host->GetTransform());
        Step(1, FRAME);
    }

    // Seconds of real time until the text first reads aText, from now; -1 when never.
    double Until(const std::string& aText, double aMax = 5.0)
    {
        // The text is compared before stepping, so one already on show gives 0. Results move in
        // whole frames, which is why callers allow two frames of error.
        for (double t = 0.0; t < aMax; t += FRAME)
        {
            if (Timer->Text() == aText)
                return t;
            Step(1, FRAME);
        }
        return -1.0;
    }

    StartTimer* Timer = nullptr;
    int Completed = 0;
};

TEST_F(Countdown, TimelineInRealSeconds)
{
    Timer->OnComplete.Add([this] { ++Completed; });
    Timer->Run();
    EXPECT_EQ(Timer->Text(), "03");
    EXPECT_TRUE(Timer->RedLight->ActiveSelf());
    // The steps are 1.8, 1.0 and 1.0 of the count at 1.4 a second: 1.286, 0.714 and 0.714 s, each
    // measured from the previous text.
    EXPECT_NEAR(Until("02"), 1.286, 2 * FRAME);
    EXPECT_NEAR(Until("01"), 0.714, 2 * FRAME);
    EXPECT_NEAR(Until("GO"), 0.714, 2 * FRAME);
    EXPECT_EQ(Completed, 1);
    EXPECT_TRUE(Timer->GreenLight->ActiveSelf());
    EXPECT_FALSE(Timer->RedLight->ActiveSelf());
    Step(30, FRAME);
    EXPECT_TRUE(Timer->Widget->ActiveSelf());
    EXPECT_FLOAT_EQ(Timer->Alpha(), 1.0f);
    Step(15, FRAME);
    EXPECT_LT(Timer->Alpha(), 1.0f);
    Step(30, FRAME);
    EXPECT_FALSE(Timer->Widget->ActiveSelf());
    // The alpha is back at full once the widget is hidden, so the next run does not start
    // transparent.
    EXPECT_FLOAT_EQ(Timer->Alpha(), 1.0f);
}

TEST_F(Countdown, RunsAtRealPaceWhateverTheTimeScale)
{
    Time::SetTimeScale(0.00001f);
    Step(1, FRAME);
    Timer->Run();
    // A count on scaled time would not get there within the 5 s limit, and Until would return -1.
    EXPECT_NEAR(Until("GO"), 3.8 / 1.4, 2 * FRAME);
}

TEST_F(Countdown, RunWhileCountingKeepsCounting)
{
    Timer->Run();
    Step(80, FRAME);
    ASSERT_EQ(Timer->Text(), "02");
    Timer->Run();
    EXPECT_EQ(Timer->Text(), "03");
    // The second Run resets the text but not the clock: 80 frames are 1.333 s, which leaves about
    // 1.381 s to GO.
    EXPECT_NEAR(Until("GO"), 3.8 / 1.4 - 80 * FRAME, 2 * FRAME);
}

TEST_F(Countdown, SubscribersAreDroppedAtExpiryButKeptByStop)
{
    Timer->OnComplete.Add([this] { ++Completed; });
    Timer->Run();
    Step(30, FRAME);
    Timer->Stop();
    EXPECT_FALSE(Timer->Widget->ActiveSelf());
    Timer->Run();
    Until("GO");
    EXPECT_EQ(Completed, 1);
    // Two seconds let the fade finish before the third run, which has no subscriber left to count.
    Step(120, FRAME);
    Timer->Run();
    Until("GO");
    EXPECT_EQ(Completed, 1);
}

TEST_F(Countdown, StopThenRunInOneFrameCountsOnce)
{
    Timer->Run();
    Step(10, FRAME);
    Timer->Stop();
    Timer->Run();
    // A count resumed from before the Stop would reach GO ten frames early, well outside the
    // two-frame tolerance.
    EXPECT_NEAR(Until("GO"), 3.8 / 1.4, 2 * FRAME);
}

TEST_F(Countdown, StopBeforeRunCancelsThePendingFade)
{
    Timer->Run();
    Until("GO");
    Step(20, FRAME);
    Timer->Stop();
    Timer->Run();
    // This is 80 frames after GO, and an undisturbed fade has hidden the widget by frame 75, so a
    // surviving one would show up here.
    Step(60, FRAME);
    EXPECT_TRUE(Timer->Widget->ActiveSelf());
}

TEST_F(Countdown, ShortIntervalShowsGoAtOnce)
{
    Timer->Interval = 0.5f;
    Timer->Run();
    EXPECT_EQ(Timer->Text(), "GO");
    EXPECT_TRUE(Timer->GreenLight->ActiveSelf());
}

} // namespace
} // namespace vel::test
