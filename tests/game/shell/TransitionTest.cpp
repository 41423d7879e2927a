#include "UIFixture.h"

#include "game/shell/TweenedFadeTransition.h"
#include "game/shell/TweenedPositionObjectTransition.h"
#include "game/shell/TweenedPositionTransition.h"
#include "game/shell/TweenedPunchScaleTransition.h"
#include "game/shell/TweenedScaleFromTransition.h"
#include "game/shell/TweenedScaleToTransition.h"

namespace vel
{
namespace
{

using TransitionTest = test::UIFixture;

TEST_F(TransitionTest, FadeWithNoTimeCompletesInsideTheConstructor)
{
    UISprite* sprite = MakeSprite();
    int completions = 0;
    TweenedFadeTransition fade(sprite, 1.0f, 0.25f, 0.0f, 0.0f, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.25f);
}

TEST_F(TransitionTest, ShortFadeWithALongDelayWaitsInRealTime)
{
    UISprite* sprite = MakeSprite();
    int completions = 0;
    Time::SetTimeScale(0.0f);
    TweenedFadeTransition fade(sprite, 0.2f, 0.9f, 0.02f, 0.5f, [&] { ++completions; });
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.2f);
    Seconds(0.45);
    EXPECT_EQ(completions, 0);
    Seconds(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.9f);
    Time::SetTimeScale(1.0f);
}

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

TEST_F(TransitionTest, FadeOfExactlyTheShortTimeIsTweened)
{
    UISprite* sprite = MakeSprite();
    int completions = 0;
    TweenedFadeTransition fade(sprite, 0.0f, 1.0f, 0.03f, 0.0f, [&] { ++completions; });
    EXPECT_EQ(completions, 0);
    Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionTest, ConsecutiveFadesHaveTheirOwnNames)
{
    UISprite* first = MakeSprite("first");
    UISprite* second = MakeSprite("second");
    int done = 0;
    TweenedFadeTransition a(first, 0.0f, 1.0f, 0.5f, 0.0f, [&] { done += 1; });
    TweenedFadeTransition b(second, 0.0f, 1.0f, 0.5f, 0.0f, [&] { done += 10; });
    EXPECT_EQ(std::stoi(b.Name()), std::stoi(a.Name()) + 1);
    a.Cancel();
    Seconds(1.0);
    EXPECT_EQ(done, 10);
    EXPECT_LT(first->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(second->Alpha(), 1.0f);
}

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
    EXPECT_NEAR(linear->GetTransform()->LocalPosition().x, 30.0f, 1.5f);
    EXPECT_NEAR(eased->GetTransform()->LocalPosition().x, 60.0f * 0.875f, 1.5f);
}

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
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(1.0f, 0.0f, 1.0f));
}

TEST_F(TransitionTest, ScaleFromEndsAtTheScaleItHadWhenMade)
{
    GameObject* object = GameObject::Create("from");
    object->GetTransform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
    int completions = 0;
    TweenedScaleFromTransition scale(object, Vector3(0.5f, 0.5f, 0.5f), 0.1f, 0.0f, 1, "easeOutCubic",
                                     [&] { ++completions; }, {});
    Step(2);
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
    TweenedPunchScaleTransition blocked(sprite, Vector3(0.2f, 0.2f, 0.0f), 0.3f, 0.0f, 1, {});
    EXPECT_FALSE(blocked.IsRunning());
    Seconds(0.6);
    int completions = 0;
    TweenedPunchScaleTransition punch(sprite, Vector3(0.2f, 0.2f, 0.0f), 0.3f, 0.0f, 2,
                                      [&] { ++completions; });
    EXPECT_TRUE(punch.IsRunning());
    Seconds(0.7);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(punch.IsRunning());
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
}

} // namespace
} // namespace vel
