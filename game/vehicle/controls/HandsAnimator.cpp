/*
 * Moves the right hand's goal between grips and bends both arms to follow their goals. A request
 * reparents the goal under the target grip, and Update then shrinks its local offset until it
 * snaps to the grip's origin. Arrival sets the final state, runs the queued callbacks and then an
 * optional end action, which after a gear shift schedules the return to the wheel. LateUpdate
 * solves the arms from wherever the goals ended up that frame.
 */
#include "game/vehicle/controls/HandsAnimator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/vehicle/controls/TwoBoneReach.h"

namespace vel
{

namespace
{
// Within about 5.5 cm of its grip the hand snaps on.
constexpr float ARRIVED_SQR = 0.003f;
// How long the hand rests on the gear lever after the latest shift before it heads back to the
// wheel.
constexpr float RETURN_DELAY = 0.5f;
} // namespace

void HandsAnimator::OnEnable()
{
    mRightHandState = RightHandState::ON_STEERING;
}

void HandsAnimator::OnDisable()
{
    StopAll();
    mGoToSteeringAfterShiftGearDelay.Cancel();
    if (Transform* follow = rightHandFollow.Get())
    {
        // The goal goes straight onto the wheel grip without keeping its world pose, so the next
        // enable starts with the hand in place.
        follow->SetParent(rightHandSteer.Get(), false);
        follow->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    }
    mRightHandState = RightHandState::ON_STEERING;
    // A shift that was waiting for the hand happens now: leaving the driver's view mid-reach
    // must not swallow it.
    std::vector<std::function<void()>> waiting = std::move(mOnArrive);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The callbacks
    // then run from the local list and cannot disturb it by queueing new requests.
    mOnArrive.clear();
    for (std::function<void()>& action : waiting)
        if (action)
            action();
}

// Leaves mOnArrive and the delayed return alone; callers decide what becomes of those.
void HandsAnimator::StopAll()
{
    StopAllCoroutines();
    mMoving = false;
    mEndAction = {};
}

// Reports true while the object is inactive, so a caller that waits for the hand is not held up by
// an animation that cannot run.
bool HandsAnimator::IsHandOnGear() const
{
    return !GetGameObject()->ActiveInHierarchy() || mRightHandState == RightHandState::ON_GEAR;
}

bool HandsAnimator::IsHandOnHandbrake() const
{
    return !GetGameObject()->ActiveInHierarchy() || mRightHandState == RightHandState::ON_HANDBRAKE;
}

// While the object is inactive the callback is neither run nor kept; IsHandOnGear answers true in
// that case.
void HandsAnimator::ShiftGear(int /*aGear*/, std::function<void()> aOnReadyToShift)
{
    if (!GetGameObject()->ActiveInHierarchy())
        return;
    // The move under way carries on, and the new callback joins the queue behind the earlier ones.
    if (mRightHandState == RightHandState::GOING_TO_GEAR)
    {
        if (aOnReadyToShift)
            mOnArrive.push_back(std::move(aOnReadyToShift));
        return;
    }
    StopAll();
    mGoToSteeringAfterShiftGearDelay.Cancel();
    if (mRightHandState == RightHandState::ON_GEAR)
    {
        if (aOnReadyToShift)
            aOnReadyToShift();
        // Each further shift restarts the half-second wait, so quick shifts in a row keep the hand
        // on the lever.
        ReturnToSteerLater();
        return;
    }
    // Callbacks queued for a handbrake reach would otherwise run when the hand lands on the gear
    // lever.
    mOnArrive.clear();
    if (aOnReadyToShift)
        mOnArrive.push_back(std::move(aOnReadyToShift));
    StartMove(rightHandGear, RightHandState::GOING_TO_GEAR, RightHandState::ON_GEAR, mHandSpeed,
              [this] { ReturnToSteerLater(); });
}

// A release counts only when the hand is at the handbrake or on its way there, so it does not
// interrupt a gear shift. There is no end action: the hand stays on the handbrake until it is
// released or a shift calls it away.
void HandsAnimator::Handbrake(bool aBrake, std::function<void()> aOnHandbrake)
{
    const bool atHandbrake = mRightHandState == RightHandState::GOING_TO_HANDBRAKE ||
                             mRightHandState == RightHandState::ON_HANDBRAKE;
    if (aBrake)
    {
        if (!GetGameObject()->ActiveInHierarchy() || atHandbrake)
            return;
        StopAll();
        mGoToSteeringAfterShiftGearDelay.Cancel();
        mOnArrive.clear();
        if (aOnHandbrake)
            mOnArrive.push_back(std::move(aOnHandbrake));
        StartMove(rightHandHandbrake, RightHandState::GOING_TO_HANDBRAKE, RightHandState::ON_HANDBRAKE,
                  1.5f * mHandSpeed, {});
    }
    else if (atHandbrake)
    {
        StopAll();
        mGoToSteeringAfterShiftGearDelay.Cancel();
        mOnArrive.clear();
        StartMove(rightHandSteer, RightHandState::GOING_TO_STEER, RightHandState::ON_STEERING, mHandSpeed,
                  {});
    }
}

void HandsAnimator::ReturnToSteerLater()
{
    mGoToSteeringAfterShiftGearDelay.Cancel();
    mGoToSteeringAfterShiftGearDelay.InvokeLater(*this, RETURN_DELAY,
                                                 [this]
                                                 {
                                                     mOnArrive.clear();
                                                     StartMove(rightHandSteer, RightHandState::GOING_TO_STEER,
                                                               RightHandState::ON_STEERING, mHandSpeed, {});
                                                 });
}

// Reparenting keeps the goal's world pose, so its local position becomes the distance still to
// cover. All move fields are set before the first step, because that step may already arrive and
// run callbacks that start another move. This happens when the goal is within snapping range or
// absent.
void HandsAnimator::StartMove(const Ref<Transform>& aGrip, RightHandState aMoving, RightHandState aEnd,
                              float aSpeed, std::function<void()> aOnArrive)
{
    if (Transform* follow = rightHandFollow.Get(); follow && aGrip)
        follow->SetParent(aGrip.Get(), true);
    mRightHandState = aMoving;
    mMoveEnd = aEnd;
    mMoveSpeed = aSpeed;
    mMoveT = 0.0f;
    mMoving = true;
    mEndAction = std::move(aOnArrive);
    StepMove();
}

void HandsAnimator::StepMove()
{
    Transform* follow = rightHandFollow.Get();
    if (follow != nullptr && follow->LocalPosition().SqrMagnitude() > ARRIVED_SQR)
    {
        // The growing fraction is applied to what is left of the offset, so the hand speeds up. At
        // speed 2.2 with 0.05 s frames the fractions are 0.11, 0.22 and 0.33, leaving 89%, 69% and
        // 47% of the way. Once the fraction reaches 1 the offset is zero, and the next step
        // arrives.
        mMoveT += Time::DeltaTime() * mMoveSpeed;
        const float t = mMoveT < 1.0f ? mMoveT : 1.0f;
        follow->SetLocalRotation(Quaternion::Slerp(follow->LocalRotation(), Quaternion::Identity(), t));
        follow->SetLocalPosition(follow->LocalPosition() * (1.0f - t));
        return;
    }
    if (follow != nullptr)
        follow->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    mMoving = false;
    mRightHandState = mMoveEnd;
    // State, queue and end action are settled before anything runs, so a callback may call
    // ShiftGear or Handbrake again.
    std::vector<std::function<void()>> arrived = std::move(mOnArrive);
    mOnArrive.clear();
    std::function<void()> end = std::move(mEndAction);
    mEndAction = {};
    // The waiting requests first, then the grip's own step (the later return to the wheel).
    for (std::function<void()>& action : arrived)
        if (action)
            action();
    if (end)
        end();
}

void HandsAnimator::Update()
{
    if (mMoving)
        StepMove();
}

// aWeight blends from a hanging arm at 0 to the full reach at 1.
void HandsAnimator::Reach(const Arm& aArm, const Transform* aGoal, const Transform* aHint,
                          float aWeight) const
{
    const Transform* shoulder = aArm.Shoulder.Get();
    if (shoulder == nullptr || aGoal == nullptr)
        return;
    const Vector3 from = shoulder->Position();
    const Vector3 down = shoulder->Rotation() * Vector3::Down();
    // The resting hand hangs at 90% of the arm's length, 0.54 for the default bones, which leaves
    // the elbow slightly bent.
    const Vector3 rest = from + down * (aArm.UpperLength + aArm.ForeLength) * 0.9f;
    const Vector3 goal = Vector3::Lerp(rest, aGoal->Position(), aWeight);
    const Vector3 hint =
        aHint != nullptr ? Vector3::Lerp(from + down, aHint->Position(), aWeight) : from + down;
    const TwoBoneReach reach = TwoBoneReach::Solve(from, goal, hint, aArm.UpperLength, aArm.ForeLength);
    // The meshes run along +z, so each bone looks at the next joint, with the bend direction as
    // its up vector.
    if (Transform* upper = aArm.UpperArm.Get())
        upper->SetPositionAndRotation(from, Quaternion::LookRotation(reach.Elbow - from, reach.Bend));
    if (Transform* fore = aArm.Forearm.Get())
        fore->SetPositionAndRotation(reach.Elbow,
                                     Quaternion::LookRotation(reach.Hand - reach.Elbow, reach.Bend));
    if (Transform* hand = aArm.Hand.Get())
        hand->SetPositionAndRotation(reach.Hand,
                                     Quaternion::Slerp(shoulder->Rotation(), aGoal->Rotation(), aWeight));
}

// Runs after Update has moved the right hand's goal, so the arms do not trail it by a frame.
void HandsAnimator::LateUpdate()
{
    Reach(LeftArm, leftHandSteer.Get(), leftElbow.Get(), ikWeightLeft1);
    Reach(RightArm, rightHandFollow.Get(), rightElbow.Get(), ikWeightRight1);
}

} // namespace vel
