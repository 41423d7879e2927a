/*
 * Checks the tween calls on real scene objects, with time passing through the fixture's frames
 * instead of direct updates. Tween and UIAlphaTween start the motion, Step(frames, seconds) lets
 * it run, and the tests read the transform or sprite afterwards. Tweens can also be counted and
 * stopped by object, kind or name between frames.
 */
#include "engine/ui/UIAlphaTween.h"
#include "support/UIFixture.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

namespace vel
{

namespace
{

class TweenTest : public test::UIFixture
{
protected:
    GameObject* Object(const Vector3& aPosition = {})
    {
        GameObject* object = GameObject::Create("moved", RootTransform());
        object->GetTransform()->SetLocalPosition(aPosition);
        return object;
    }

    // Linear easing keeps the expected values simple: half the time is half the way.
    static TweenSettings Linear(float aTime, float aDelay = 0)
    {
        TweenSettings settings;
        settings.mTime = aTime;
        settings.mDelay = aDelay;
        settings.mEase = EEase::eLinear;
        return settings;
    }
};

} // namespace

// The start point is read when the delay ends, not when MoveTo() is called. The object is shifted
// to 50 during the delay, so halfway to 100 is 75; a start from 0 would give 50.
TEST_F(TweenTest, MoveRunsInRealTimeFromWhereTheObjectIsWhenItBegins)
{
    GameObject* object = Object({0, 0, 0});
    int starts = 0, completes = 0;
    TweenSettings settings = Linear(1.0f, 0.5f);
    settings.mOnStart = [&] { ++starts; };
    settings.mOnComplete = [&] { ++completes; };
    Tween::MoveTo(object, {100, 0, 0}, settings);
    // With game time frozen the move can only advance if tweens run on real time.
    Time::SetTimeScale(0);
    Step(1, 0.25);
    object->GetTransform()->SetLocalPosition({50, 0, 0}); // moved during the delay
    Step(1, 0.25);
    EXPECT_EQ(starts, 1);
    Step(1, 0.5);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 75);
    Step(1, 0.5);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().x, 100);
    Step(3, 0.5);
    EXPECT_EQ(completes, 1);
    // The time scale is global and would stay at 0 for whatever runs next.
    Time::SetTimeScale(1);
}

// The final false selects world space. To stand at world 0 under a parent at 100, the child needs
// a local x of -100; a local move would leave it at 0.
TEST_F(TweenTest, WorldMoveUsesWorldPosition)
{
    GameObject* parent = Object({100, 0, 0});
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    Tween::MoveTo(child, {0, 0, 0}, Linear(0), false);
    Step();
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().x, -100);
}

TEST_F(TweenTest, ScaleFromPunchAndAlphaEndWhereTheyShould)
{
    GameObject* from = Object();
    // ScaleFrom() runs from the given scale back to the one the object had, here 0 to 1 in y. It
    // sets the start scale during the call, so no frame shows the object at full size first.
    Tween::ScaleFrom(from, {1, 0, 1}, Linear(0.5f));
    EXPECT_FLOAT_EQ(from->GetTransform()->LocalScale().y, 0) << "at the start scale at once";
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(from->GetTransform()->LocalScale().y, 0.5f);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(from->GetTransform()->LocalScale().y, 1);

    GameObject* punched = Object();
    // A punch pushes the scale out and lets it return, so it must be above 1 early on and exactly
    // 1 once its time is over.
    Tween::PunchScale(punched, {0.5f, 0.5f, 0}, Linear(1.0f));
    Step(1, 0.1);
    EXPECT_GT(punched->GetTransform()->LocalScale().x, 1.0f);
    Step(1, 1.0);
    EXPECT_FLOAT_EQ(punched->GetTransform()->LocalScale().x, 1.0f);

    UISprite* sprite = Sprite("faded", nullptr, 0, 0, 10, 10);
    TweenSettings settings = Linear(0.5f);
    UIAlphaTween::AlphaTo(sprite, 0.0f, settings);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.5f);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f);
}

// Three tweens start and one is stopped, so two complete: the move of a and the scale of b. The
// stop comes before any frame, which is why a keeps its scale of 1.
TEST_F(TweenTest, StopAndCountByObjectAndKind)
{
    GameObject* a = Object();
    GameObject* b = Object();
    int completes = 0;
    TweenSettings settings = Linear(1.0f);
    settings.mOnComplete = [&] { ++completes; };
    Tween::ScaleTo(a, {2, 2, 2}, settings);
    Tween::MoveTo(a, {5, 0, 0}, settings);
    Tween::ScaleTo(b, {2, 2, 2}, settings);
    EXPECT_EQ(Tween::Count(a, ETweenKind::eScale), 1);
    EXPECT_EQ(Tween::Count(ETweenKind::eScale), 2);
    EXPECT_EQ(Tween::Stop(a, ETweenKind::eScale), 1);
    EXPECT_EQ(Tween::Count(a, ETweenKind::eScale), 0);
    EXPECT_EQ(Tween::Count(a, ETweenKind::eMove), 1);
    Step(1, 2.0);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 1) << "the stopped scale never ran";
}

TEST_F(TweenTest, NamedValueTweensStopIndividually)
{
    std::vector<float> first, second;
    TweenSettings settings = Linear(1.0f);
    settings.mName = "0";
    Tween::Value(nullptr, 0, 10, settings, [&](float aValue) { first.push_back(aValue); });
    // The same settings object is reused under a new name. The first tween must keep the name it
    // was started with, or the stop by "0" below would not find it.
    settings.mName = "1";
    Tween::Value(nullptr, 0, 10, settings, [&](float aValue) { second.push_back(aValue); });
    Step(1, 0.5);
    EXPECT_EQ(Tween::StopByName("0"), 1);
    Step(1, 0.5);
    // The first tween saw only the frame at half time, 5; the second went on to 10.
    EXPECT_EQ(first, std::vector<float>{5});
    EXPECT_EQ(second, (std::vector<float>{5, 10}));
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweensSilently)
{
    GameObject* object = Object();
    int completes = 0;
    TweenSettings settings = Linear(0.5f);
    settings.mOnComplete = [&] { ++completes; };
    Tween::MoveTo(object, {5, 0, 0}, settings);
    // The count must fall to 0 at once, before any frame runs, and the frames after it must not
    // touch the destroyed object or report completion.
    Object::DestroyImmediate(object);
    EXPECT_EQ(Tween::Count(ETweenKind::eMove), 0);
    Step(2, 0.5);
    EXPECT_EQ(completes, 0);
}

} // namespace vel
