/*
 * Pins down how the fade, slide and pop helpers show and hide a widget. Show and Hide start an
 * animation with a duration, a delay and a callback, and the fixture's Step and Seconds carry it
 * forward. What a call does depends on whether the widget is active and what is already running:
 * it may start, answer at once, be ignored, cancel the other animation or finish inside the call.
 * The last test covers the stored size of the UI root.
 */
#include "UIFixture.h"

#include "engine/ui/UIRoot.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/PositionAnimatedEnable.h"
#include "game/shell/animation/ScaleAnimatedEnable.h"

namespace vel
{
namespace
{

using AnimatedEnableTest = test::UIFixture;

TEST_F(AnimatedEnableTest, FadeShortFormTakesItsDefaults)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    // A duration of zero hides the widget within the call, so the Show below has something to do.
    fade.Hide(0.0f, 0.0f);
    int completions = 0;
    fade.Show([&] { ++completions; });
    EXPECT_FLOAT_EQ(fade.Duration, 0.1f);
    EXPECT_FLOAT_EQ(fade.Delay, 0.0f);
    EXPECT_TRUE(fade.IsShowing());
    // Eight frames are enough to outlast the default of 0.1 seconds.
    Step(8);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
}

TEST_F(AnimatedEnableTest, AlreadyInTheAskedStateCallsBackForFadeAndSlideOnly)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    PositionAnimatedEnable slide(sprite, Vector3(0.0f, 500.0f, 0.0f));
    ScaleAnimatedEnable pop(sprite, Vector3(1.0f, 0.0f, 1.0f));
    int calls = 0;
    fade.Show([&] { calls += 1; });
    slide.Show([&] { calls += 10; });
    pop.Show([&] { calls += 100; }, false);
    // The amounts 1, 10 and 100 tell the callers apart in one sum: 11 means fade and slide
    // answered and pop stayed silent.
    EXPECT_EQ(calls, 11);
    sprite->GetGameObject()->SetActive(false);
    calls = 0;
    fade.Hide([&] { calls += 1; });
    slide.Hide([&] { calls += 10; });
    pop.Hide([&] { calls += 100; }, false);
    EXPECT_EQ(calls, 11);
}

TEST_F(AnimatedEnableTest, ParentInactiveCountsAsHidden)
{
    GameObject* parent = GameObject::Create("parent");
    UISprite* sprite = MakeSprite("child", parent->GetTransform());
    // The child itself stays active. The helper judges by the whole hierarchy, so Hide finds the
    // widget hidden already and answers at once.
    parent->SetActive(false);
    FadeAnimatedEnable fade(sprite);
    int calls = 0;
    fade.Hide([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    fade.Show(0.2f, 0.0f, [&] { ++calls; });
    EXPECT_TRUE(fade.IsShowing());
    EXPECT_TRUE(sprite->GetGameObject()->ActiveSelf());
}

TEST_F(AnimatedEnableTest, SecondHideIsIgnoredAndTheFirstFinishes)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    std::vector<std::string> calls;
    fade.Hide(0.2f, 0.0f, [&] { calls.push_back("first"); });
    // The second Hide is dropped together with its callback.
    fade.Hide(0.2f, 0.0f, [&] { calls.push_back("second"); });
    // A show during the fade-out finds the widget still active: it answers at once.
    fade.Show(0.2f, 0.0f, [&] { calls.push_back("show"); });
    Seconds(0.4);
    // Show answers first because it does so within the call. It does not stop the fade-out, which
    // ends and switches the widget off.
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "first"}));
    EXPECT_FALSE(sprite->GetGameObject()->ActiveSelf());
}

TEST_F(AnimatedEnableTest, HideDuringFadeInCancelsIt)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    fade.Hide(0.0f, 0.0f);
    std::vector<std::string> calls;
    fade.Show(0.3f, 0.0f, [&] { calls.push_back("show"); });
    Step(5);
    // A Hide, unlike a Show during a fade-out, takes over: the callback of the fade-in is lost,
    // and alpha jumps to 1 so the fade-out begins from full.
    fade.Hide(0.2f, 0.0f, [&] { calls.push_back("hide"); });
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    // Long enough for the cancelled fade-in as well, so a callback still pending would be seen.
    Seconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
}

TEST_F(AnimatedEnableTest, CancelDuringFadeOutLeavesTheWidgetWhereItIs)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    int calls = 0;
    fade.Hide(0.5f, 0.0f, [&] { ++calls; });
    Step(5);
    // Stops without calling back. Alpha keeps the value it had reached and the widget stays
    // active.
    fade.Cancel(true);
    const float reached = sprite->Alpha();
    Seconds(0.7);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(sprite->Alpha(), reached);
    EXPECT_TRUE(sprite->GetGameObject()->ActiveSelf());
    fade.Hide(0.2f, 0.0f);
    // The next Hide does not go on from the value left behind but starts at 1 again.
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
}

TEST_F(AnimatedEnableTest, ShortAnimationsCompleteInsideTheCall)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    PositionAnimatedEnable slide(sprite, Vector3(0.0f, 300.0f, 0.0f));
    ScaleAnimatedEnable pop(sprite, Vector3(1.0f, 0.0f, 1.0f));
    int calls = 0;
    // The fade counts duration and delay together: 0.05 seconds in all completes within the call,
    // with no frame stepped.
    fade.Hide(0.02f, 0.03f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sprite->GetGameObject()->ActiveSelf());
    // Slide and pop go by the duration alone. With 0.02 and 0 seconds they finish inside the call,
    // and the delays of 2 and 5 seconds are not waited for.
    slide.Show(
        0.02f, 2.0f, [&] { ++calls; }, {}, 1, true);
    EXPECT_EQ(calls, 2);
    pop.Hide(
        0.0f, 5.0f, [&] { ++calls; }, {}, 0, true, false);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(sprite->GetGameObject()->ActiveSelf());
}

TEST_F(AnimatedEnableTest, ShortFadeWithALongDelayCompletesAfterTheDelay)
{
    UISprite* sprite = MakeSprite();
    FadeAnimatedEnable fade(sprite);
    int calls = 0;
    // The duration is as short as before, but with the delay the total is 0.22 seconds, so the
    // fade runs over frames and is over by 0.25.
    fade.Hide(0.02f, 0.2f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Seconds(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
}

TEST_F(AnimatedEnableTest, SlideInWithDelayWaitsAtTheHiddenPosition)
{
    UISprite* sprite = MakeSprite();
    sprite->GetTransform()->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));
    PositionAnimatedEnable slide(sprite, Vector3(0.0f, 400.0f, 0.0f));
    slide.Hide(0.0f, 0.0f, {}, {}, -1, true);
    int calls = 0;
    slide.Show(
        0.2f, 0.5f, [&] { ++calls; }, {}, 1, true);
    // The hidden position is the resting one plus the offset: (5, 0, 0) and (0, 400, 0) give (5,
    // 400, 0).
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), Vector3(5.0f, 400.0f, 0.0f));
    // At 0.4 seconds the delay of 0.5 still holds the widget. At 0.8 both delay and slide, 0.7
    // together, are over.
    Seconds(0.4);
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), Vector3(5.0f, 400.0f, 0.0f));
    Seconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->GetTransform()->LocalPosition(), Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(AnimatedEnableTest, PopIgnoringItsPreviousStateStartsAgain)
{
    UISprite* sprite = MakeSprite();
    ScaleAnimatedEnable pop(sprite, Vector3(1.0f, 0.0f, 1.0f));
    pop.Hide(0.0f, 0.0f, false);
    pop.Show(0.3f, 0.0f, false);
    // Switching the object off from outside does not reach the helper, which still reports that it
    // is showing.
    sprite->GetGameObject()->SetActive(false);
    EXPECT_TRUE(pop.Showing());
    int calls = 0;
    // With false as the last argument the helper trusts that state and drops the call with its
    // callback.
    pop.Show(
        0.1f, 0.0f, [&] { ++calls; }, {}, 0, true, false);
    Seconds(0.2);
    EXPECT_EQ(calls, 0);
    sprite->GetGameObject()->SetActive(false);
    // With true it ignores the state, runs the pop again and ends at full scale.
    pop.Show(
        0.1f, 0.0f, [&] { ++calls; }, {}, 0, true, true);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sprite->GetTransform()->LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(AnimatedEnableTest, RootExtentsAreComputedOnce)
{
    UISystem::Instance().SetScreenSize(1920, 1080);
    GameObject* rootObject = GameObject::Create("root");
    auto* root = rootObject->AddComponent<UIRoot>();
    root->SetManualHeight(720);
    rootObject->AddComponent<UIRootUtils>();
    // The width follows the screen's aspect at the manual height: 720 * 1920 / 1080 = 1280.
    EXPECT_FLOAT_EQ(UIRootUtils::Width(), 1280.0f);
    EXPECT_FLOAT_EQ(UIRootUtils::Height(), 720.0f);
    UISystem::Instance().SetScreenSize(1280, 720);
    EXPECT_FLOAT_EQ(UIRootUtils::Width(), 1280.0f);
    // The extents are shared by the whole process. Without Reset the component added below would
    // keep the earlier values.
    UIRootUtils::Reset();
    root->SetManualHeight(640);
    rootObject->AddComponent<UIRootUtils>();
    // 640 * 1280 / 720 is 1137.8, stored as the whole number 1138.
    EXPECT_FLOAT_EQ(UIRootUtils::Width(), 1138.0f);
    EXPECT_FLOAT_EQ(UIRootUtils::Height(), 640.0f);
}

} // namespace
} // namespace vel
