#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/shell/time/DelayedInvoke.h"

namespace vel
{

// The driver's hands in the cockpit: the left stays on the steering wheel, the right travels
// between the wheel, the gear lever and the handbrake, and each arm reaches its hand in two
// bones (shoulder to elbow, elbow to hand). A gear change waits until the right hand is on
// the lever.
class HandsAnimator : public Behaviour
{
public:
    enum class RightHandState
    {
        ON_STEERING = 0,
        GOING_TO_GEAR = 1,
        ON_GEAR = 2,
        GOING_TO_STEER = 3,
        ON_HANDBRAKE = 4,
        GOING_TO_HANDBRAKE = 5
    };

    // One arm's bones; each bone's mesh runs along its own +z from its origin.
    struct Arm
    {
        Ref<Transform> Shoulder;
        Ref<Transform> UpperArm;
        Ref<Transform> Forearm;
        Ref<Transform> Hand;
        float UpperLength = 0.3f;
        float ForeLength = 0.3f;
    };

    // Set by the scene.
    float ikWeightLeft1 = 1.0f;
    float ikWeightRight1 = 1.0f;
    Ref<Transform> leftHandSteer, rightHandSteer, rightHandGear, rightHandHandbrake;
    // The right hand's goal: put under one grip and slid to its origin.
    Ref<Transform> rightHandFollow;
    Ref<Transform> leftElbow, rightElbow;
    Arm LeftArm, RightArm;
    float mHandSpeed = 2.2f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Brings the right hand to the gear lever; aOnReadyToShift runs once it is there (at
    // once when it already is). A request made while the hand is on its way runs on arrival
    // after the earlier ones, so no shift is lost.
    void ShiftGear(int aGear, std::function<void()> aOnReadyToShift);
    bool IsHandOnGear() const;
    void SetSteer(float /*aSteer*/) {}
    void Handbrake(bool aBrake, std::function<void()> aOnHandbrake);
    bool IsHandOnHandbrake() const;

    RightHandState State() const { return mRightHandState; }

private:
    void StopAll();
    void StartMove(const Ref<Transform>& aGrip, RightHandState aMoving, RightHandState aEnd, float aSpeed,
                   std::function<void()> aOnArrive);
    void StepMove();
    void ReturnToSteerLater();
    void Reach(const Arm& aArm, const Transform* aGoal, const Transform* aHint, float aWeight) const;

    RightHandState mRightHandState = RightHandState::ON_STEERING;
    DelayedInvoke mGoToSteeringAfterShiftGearDelay;
    bool mMoving = false;
    float mMoveT = 0.0f;
    float mMoveSpeed = 0.0f;
    RightHandState mMoveEnd = RightHandState::ON_STEERING;
    // Requests waiting for the hand, in the order they came.
    std::vector<std::function<void()>> mOnArrive;
    std::function<void()> mEndAction;
};

} // namespace vel
