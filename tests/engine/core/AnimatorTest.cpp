/*
 * Plays a short hand-made clip on a game object and checks the pose it leaves on the transform as
 * frames pass. Lift builds the object and its clip for both cases, and Step moves time on, at 1/60
 * s a frame by the figures below. The pose is read back from the transform, so sampling, looping
 * and writing are checked together.
 */
#include <gtest/gtest.h>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

#include <memory>

namespace vel
{
namespace
{

class AnimatorTest : public test::EngineFixture
{
protected:
    // Rises 2 m over the first second of a two-second loop and comes back down.
    Animator* Lift()
    {
        auto clip = std::make_shared<AnimationClip>();
        clip->Name = "Lift";
        clip->Length = 2.0f;
        // The positions are offsets from the rest pose: the object keeps x = 5 while the clip
        // moves y. Scale y runs from 1 to 3, so halfway it reads 2.
        clip->Keys = {
            {0.0f, Vector3::Zero(), Vector3::Zero(), Vector3::One()},
            {1.0f, Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 0.0f, 90.0f), Vector3(1.0f, 3.0f, 1.0f)}};
        GameObject* object = GameObject::Create("Sign");
        object->GetTransform()->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));
        Animator* animator = object->AddComponent<Animator>();
        animator->Clips.push_back(clip);
        return animator;
    }

    static float Y(const Animator& aAnimator) { return aAnimator.GetTransform()->LocalPosition().y; }
};

TEST_F(AnimatorTest, PlaysALoopFromItsPhaseAtItsSpeedAndStopsAtRest)
{
    Animator* animator = Lift();
    EXPECT_EQ(animator->FirstClipName(), "Lift");
    // A phase of 0.25 on a 2 s clip starts at 0.5 s, halfway between the keys, and the pose is
    // written before a frame has run.
    ASSERT_TRUE(animator->Play("Lift", 0, 0.25f));
    EXPECT_NEAR(Y(*animator), 1.0f, 1e-4f);
    EXPECT_NEAR(animator->GetTransform()->LocalScale().y, 2.0f, 1e-4f);
    EXPECT_NEAR(animator->GetTransform()->LocalPosition().x, 5.0f, 1e-4f);
    Step(30);
    EXPECT_NEAR(Y(*animator), 2.0f, 1e-3f);
    EXPECT_NEAR(animator->GetTransform()->LocalEulerAngles().z, 90.0f, 0.1f);
    // Round the loop: 1.5 s on it stands at 0.5 s again (from 1 s in, not from the start).
    Step(90);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-3f);
    EXPECT_NEAR(Y(*animator), 1.0f, 1e-3f);
    // 15 frames are 0.25 s, doubled to 0.5 s of clip time: from 0.5 s to the key at 1 s.
    animator->SetSpeed(2.0f);
    Step(15);
    EXPECT_NEAR(Y(*animator), 2.0f, 1e-3f);
    animator->SetSpeed(0.0f);
    Step(10);
    EXPECT_NEAR(Y(*animator), 2.0f, 1e-3f);

    // Stop restores the rest pose instead of leaving the last sampled one.
    animator->Stop();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(Y(*animator), 0.0f, 1e-4f);
    EXPECT_NEAR(animator->GetTransform()->LocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(animator->GetTransform()->LocalEulerAngles().z, 0.0f, 0.1f);
    Step(10);
    EXPECT_NEAR(Y(*animator), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownClipOrLayerPlaysNothingAndHeldKeysStep)
{
    Animator* animator = Lift();
    EXPECT_FALSE(animator->Play("Swing"));
    EXPECT_FALSE(animator->Play("Lift", 1));
    EXPECT_FALSE(animator->IsPlaying());

    auto blink = std::make_shared<AnimationClip>();
    blink->Name = "Blink";
    blink->Step = true;
    blink->Keys = {{0.0f, Vector3::Zero(), Vector3::Zero(), Vector3::One()},
                   {0.5f, Vector3::Zero(), Vector3::Zero(), Vector3::Zero()}};
    EXPECT_FLOAT_EQ(blink->Sample(0.49f).Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(blink->Sample(0.5f).Scale.x, 0.0f);
    // Sample wraps the time itself, so 1.2 s reads the first key again.
    EXPECT_FLOAT_EQ(blink->Sample(1.2f).Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(AnimationClip().Sample(0.3f).Scale.x, 1.0f);
}

} // namespace
} // namespace vel
