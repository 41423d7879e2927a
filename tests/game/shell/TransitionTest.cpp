/*
 * Runs each tweened transition frame by frame and checks when its callbacks fire and where its
 * target ends. A transition starts in its constructor, and very short ones may finish there, so
 * counters are declared first and some checks come before any step. The fades are driven by a
 * table of cases; the moves and scales have a test each. Delays, repeats and several tweens at
 * once are covered because they change which callbacks run and when.
 */
#include "UIFixture.h"

#include "game/shell/animation/TweenedFadeTransition.h"
#include "game/shell/animation/TweenedPositionObjectTransition.h"
#include "game/shell/animation/TweenedPositionTransition.h"
#include "game/shell/animation/TweenedPunchScaleTransition.h"
#include "game/shell/animation/TweenedScaleFromTransition.h"
#include "game/shell/animation/TweenedScaleToTransition.h"

#include <vector>

namespace vel
{
namespace
{

using TransitionTest = test::UIFixture;

// What a fade has done after a number of frames of 1/60 s from its making (0: inside the
// constructor); an alpha of -1 is not looked at.
struct FadeCheck
{
    // Counted from the making of the fade, not from the previous check, so the checks of a case
    // must be in ascending order.
    int Frames;
    // The total so far, so a completion that fired twice would show up.
    int Completions;
    float Alpha;
};

struct FadeCase
{
    const char* Name;
    float From;
    float To;
    float Time;
    float Delay;
    // Applied before the fade is made; 0 stops game time and leaves only real time to drive the
    // fade.
    float TimeScale;
    std::vector<FadeCheck> Checks;
};

class FadeTransition : public test::UIFixture, public ::testing::WithParamInterface<FadeCase>
{
};

TEST_P(FadeTransition, CompletesWhenDue)
{
    const FadeCase& c = GetParam();
    UISprite* sprite = MakeSprite();
    int completions = 0;
    Time::SetTimeScale(c.TimeScale);
    TweenedFadeTransition fade(sprite, c.From, c.To, c.Time, c.Delay, [&] { ++completions; });
    int frames = 0;
    for (const FadeCheck& check : c.Checks)
    {
        // Steps only the difference: for checks at 0, 27 and 33 the loop runs 0, 27 and then 6
        // frames.
        Step(check.Frames - frames);
        frames = check.Frames;
        EXPECT_EQ(completions, check.Completions) << "after " << frames << " frames";
        if (check.Alpha >= 0.0f)
        {
            EXPECT_FLOAT_EQ(sprite->Alpha(), check.Alpha) << "after " << frames << " frames";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fades, FadeTransition,
    ::testing::Values(
        FadeCase{"NoTimeCompletesInsideTheConstructor", 1.0f, 0.25f, 0.0f, 0.0f, 1.0f, {{0, 1, 0.25f}}},
        // Stopped game time: the delay still passes in real time.
        FadeCase{"ShortFadeWithALongDelayWaitsInRealTime",
                 0.2f,
                 0.9f,
                 0.02f,
                 0.5f,
                 0.0f,
                 {{0, 0, 0.2f}, {27, 0, -1.0f}, {33, 1, 0.9f}}},
        FadeCase{
            "ExactlyTheShortTimeIsTweened", 0.0f, 1.0f, 0.03f, 0.0f, 1.0f, {{0, 0, -1.0f}, {3, 1, -1.0f}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The constructor already set the start alpha, so cancelling during the delay leaves 0.2. The full
// second stepped afterwards goes well past the 0.52 s at which the fade would have completed.
TEST_F(TransitionTest, CancelledShortFadeKeepsItsStartAlpha)
{
    UISprite* sprite = MakeSprite();
    int completions = 0;
    TweenedFadeTransition fade(sprite, 0.2f, 0.9f, 0.02f, 0.5f, [&] { ++completions; });
    fade.Cancel();
    Seconds(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.2f);
}

TEST_F(TransitionTest, ConsecutiveFadesHaveTheirOwnNames)
{
    UISprite* first = MakeSprite("first");
    UISprite* second = MakeSprite("second");
    int done = 0;
    // Adding 1 or 10 lets a single number tell which fade completed: 10 means only the second.
    TweenedFadeTransition a(first, 0.0f, 1.0f, 0.5f, 0.0f, [&] { done += 1; });
    TweenedFadeTransition b(second, 0.0f, 1.0f, 0.5f, 0.0f, [&] { done += 10; });
    // Names are decimal numbers that rise by one per fade, which lets the first be cancelled
    // without stopping the second.
    EXPECT_EQ(std::stoi(b.Name()), std::stoi(a.Name()) + 1);
    a.Cancel();
    Seconds(1.0);
    EXPECT_EQ(done, 10);
    EXPECT_LT(first->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(second->Alpha(), 1.0f);
}

// A move this short skips its delay of 1 s as well as its start callback, while a short fade still
// waits for its delay.
TEST_F(TransitionTest, ShortWidgetMoveLandsAtOnceWithoutStart)
{
    UISprite* sprite = MakeSprite();
    int starts = 0;
    int completions = 0;
    TweenedPositionTransition move(
        sprite, Vector3(10.0f, 20.0f, 0.0f), 0.02f, 1.0f, [&] { ++completions; }, [&] { ++starts; }, 1, true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(TransitionTest, SecondWidgetMoveStopsTheFirst)
{
    UISprite* sprite = MakeSprite();
    int first = 0;
    int second = 0;
    TweenedPositionTransition a(
        sprite, Vector3(100.0f, 0.0f, 0.0f), 0.2f, 0.0f, [&] { ++first; }, {}, 1, true);
    // Two frames let the first move get under way before the second takes over the same sprite.
    // Only the second may complete, and x must end at 0 although the first had been moving it
    // towards 100.
    Step(2);
    TweenedPositionTransition b(
        sprite, Vector3(0.0f, 50.0f, 0.0f), 0.2f, 0.0f, [&] { ++second; }, {}, -1, true);
    Seconds(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), Vector3(0.0f, 50.0f, 0.0f));
}

TEST_F(TransitionTest, ObjectMoveBelowItsShortTimeCompletesAtOnce)
{
    GameObject* object = GameObject::Create("camera");
    int completions = 0;
    // 0.04 s is above the 0.03 s at which a fade is already tweened, yet an object move of that
    // length still lands at once.
    TweenedPositionObjectTransition move(
        object, Vector3(1.0f, 2.0f, 3.0f), 0.04f, 0.0f, [&] { ++completions; }, {}, 0, false);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TransitionTest, ObjectMoveEasesByItsOwnTable)
{
    GameObject* linear = GameObject::Create("linear");
    GameObject* eased = GameObject::Create("eased");
    TweenedPositionObjectTransition a(linear, Vector3(60.0f, 0.0f, 0.0f), 1.0f, 0.0f, {}, {}, 0, true);
    TweenedPositionObjectTransition b(eased, Vector3(60.0f, 0.0f, 0.0f), 1.0f, 0.0f, {}, {}, 5, true);
    Step(30);
    // After 30 frames, half of the second, the linear move is at 60 * 0.5 = 30. The eased one has
    // covered 1 - 0.5^3 = 0.875 of the way, or 52.5. The margin of 1.5 allows for about one frame
    // of linear travel.
    EXPECT_NEAR(linear->GetTransform()->LocalPosition().x, 30.0f, 1.5f);
    EXPECT_NEAR(eased->GetTransform()->LocalPosition().x, 60.0f * 0.875f, 1.5f);
}

// At 0.2 s the repeats are still running and nothing has been reported; by 0.5 s they are over.
// The callbacks belong to the whole run, so several repeats still give one start and one
// completion.
TEST_F(TransitionTest, ScaleToRepeatsAndRaisesEachEventOnce)
{
    GameObject* object = GameObject::Create("pop");
    int starts = 0;
    int completions = 0;
    TweenedScaleToTransition scale(
        object, Vector3(2.0f, 2.0f, 2.0f), 0.1f, 0.0f, 3, 2, [&] { ++completions; }, [&] { ++starts; });
    Seconds(0.2);
    EXPECT_EQ(completions, 0);
    Seconds(0.3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TransitionTest, ScaleToWithNoTimeCompletesInsideTheConstructor)
{
    GameObject* object = GameObject::Create("pop");
    std::vector<std::string> events;
    TweenedScaleToTransition scale(
        object, Vector3(1.0f, 0.0f, 1.0f), 0.0f, 0.0f, 1, 1, [&] { events.push_back("complete"); },
        [&] { events.push_back("start"); });
    // No frame has been stepped, so both callbacks ran in the constructor, start before complete.
    // A short widget move differs in that it leaves out the start.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(1.0f, 0.0f, 1.0f));
}

TEST_F(TransitionTest, ScaleFromEndsAtTheScaleItHadWhenMade)
{
    GameObject* object = GameObject::Create("from");
    // The end value is read from the object when the transition is made, so the scale has to be
    // set first.
    object->GetTransform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
    int completions = 0;
    TweenedScaleFromTransition scale(object, Vector3(0.5f, 0.5f, 0.5f), 0.1f, 0.0f, 1, "easeOutCubic",
                                     [&] { ++completions; }, {});
    Step(2);
    // Still below 3 after two frames: the object was put at the smaller scale and is growing back.
    EXPECT_LT(object->GetTransform()->LocalScale().x, 3.0f);
    Seconds(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(TransitionTest, PunchScaleReturnsToItsScaleAndWaitsForOtherScaleTweens)
{
    UISprite* sprite = MakeSprite();
    GameObject* other = GameObject::Create("other");
    TweenedScaleToTransition busy(other, Vector3(2.0f, 2.0f, 2.0f), 0.5f, 0.0f, 1, 1, {}, {});
    // The busy tween runs on another object, yet it keeps this punch from running: the check
    // covers scale tweens in general, not just those of the sprite.
    TweenedPunchScaleTransition blocked(sprite, Vector3(0.2f, 0.2f, 0.0f), 0.3f, 0.0f, 1, {});
    EXPECT_FALSE(blocked.IsRunning());
    // Passes the busy tween's 0.5 s, after which a newly made punch may run.
    Seconds(0.6);
    int completions = 0;
    TweenedPunchScaleTransition punch(sprite, Vector3(0.2f, 0.2f, 0.0f), 0.3f, 0.0f, 2,
                                      [&] { ++completions; });
    EXPECT_TRUE(punch.IsRunning());
    // Two punches of 0.3 s take 0.6 s, so 0.7 s covers both.
    Seconds(0.7);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(punch.IsRunning());
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
}

} // namespace
} // namespace vel
