/*
 * Keeps a car in step between two peers. The first Update looks up the components, subscribes to
 * incoming messages and, on the local car, starts the Sender coroutine. Sender samples the car and
 * sends through the view; on the other peer OnMessage passes the state to mFollower and stores the
 * target rotations, and FollowFrame moves the puppet towards them on every later Update. Positions
 * stay in the sender's coordinates inside mFollower, and mSyncOffset and mCollisionOffset are
 * applied only when the puppet is placed.
 */
#include "game/multiplayer/RtmPlayerSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/interfaces/RaceClock.h"
#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/RtmView.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/PlayerVehicleController.h"

namespace vel
{

void RtmPlayerSync::Update()
{
    // The first call only sets things up; following starts with the next one.
    if (mFirstUpdate)
    {
        mFirstUpdate = false;
        Initialise();
        return;
    }
    CarEntity* entity = mEntity.Get();
    if (entity != nullptr && !entity->IsLocal())
        FollowFrame();
}

void RtmPlayerSync::OnDestroy()
{
    // The handler captures this, so it must be gone from the event before this object is. If the
    // view no longer exists, there is nothing to remove it from.
    if (RtmView* view = mView.Get())
        view->MessageIncomeEvent.Remove(mSubscription);
}

void RtmPlayerSync::Initialise()
{
    mEntity = GetComponent<CarEntity>();
    mView = GetComponent<RtmView>();
    CarEntity* entity = mEntity.Get();
    // Without an entity there is neither a sender nor a subscription, and the component stays
    // idle.
    if (entity == nullptr)
        return;
    if (Transform* main = entity->MainTransform())
        mFollower.Initialise(main->LocalPosition());
    // Both ends of each blend start at the pivot's present rotation, so the car holds its pose
    // until a state arrives.
    if (Transform* pivot = entity->LongitudalRotationPoint())
        mReceivedLongitudal = mCurrentLongitudal = pivot->LocalRotation();
    if (Transform* pivot = entity->LateralRotationPoint())
        mReceivedLateral = mCurrentLateral = pivot->LocalRotation();
    if (Transform* pivot = entity->SteeringRotationPoint())
        mReceivedSteering = mCurrentSteering = pivot->LocalRotation();
    mReceivedLateralPosition = Vector3();
    mSyncOffset = 0.0f;
    // Clears any earlier start, so StartSync has to be called after the first Update to take
    // effect.
    mStartSync = false;
    if (entity->IsLocal())
        StartCoroutine(Sender());
    if (RtmView* view = mView.Get())
        mSubscription = view->MessageIncomeEvent.Add(
            [this](bool, const std::string&, RtmMessages::MessagePtr aMessage) { OnMessage(aMessage); });
}

// Until this is called, the follower takes in states but the puppet is neither moved nor given
// speeds.
void RtmPlayerSync::StartSync(float aOffset)
{
    mSyncOffset = aOffset;
    mStartSync = true;
}

Routine RtmPlayerSync::Sender()
{
    while (true)
    {
        // Waiting for the start or paused, the race runs at a tiny time scale: count real time.
        if (Time::TimeScale() > 0.1f)
            co_await WaitForSeconds{SEND_PERIOD};
        else
            co_await WaitForRealSeconds{SEND_PERIOD};
        const RtmMessages::PlayerState state = Sample();
        // Compares with the last state sent, not the last one sampled, so slow drift adds up. A
        // car creeping 0.04 per period is skipped at 0.04 and 0.08 and sent at 0.12.
        if (RtmStateFollower::SameState(state, mLastState))
            continue;
        if (RtmView* view = mView.Get())
            view->Serialize(state);
        mLastState = state;
        ++mSentCount;
    }
}

// A part the car lacks leaves its fields at 0. The position is split over two transforms: x and z
// come from the main transform, the height from the lateral pivot, which also supplies the roll.
RtmMessages::PlayerState RtmPlayerSync::Sample() const
{
    RtmMessages::PlayerState state;
    CarEntity* entity = mEntity.Get();
    if (entity == nullptr)
        return state;
    if (Transform* main = entity->MainTransform())
    {
        state.PositionX = main->LocalPosition().x;
        state.PositionZ = main->LocalPosition().z;
    }
    if (Transform* pivot = entity->LateralRotationPoint())
    {
        state.LateralPositionY = pivot->LocalPosition().y;
        state.LateralRotationZ = pivot->LocalEulerAngles().z;
    }
    if (Transform* pivot = entity->LongitudalRotationPoint())
        state.LongitudalRotationX = pivot->LocalEulerAngles().x;
    if (Transform* pivot = entity->SteeringRotationPoint())
        state.SteeringRotationY = pivot->LocalEulerAngles().y;
    if (const PlayerVehicleController* car = entity->PlayerVehicle())
    {
        using S = RtmMessages::PlayerState;
        state.SpeedMs = car->GetSpeedMs();
        state.LateralSpeedMs = car->GetLateralSpeedMs();
        std::uint8_t flags = 0;
        flags |= car->GetExplosionActive() ? S::EXPLODE : 0;
        flags |= car->GetSelector() ? S::HORN : 0;
        flags |= car->GetExhaustFireActive() ? S::EXHAUST : 0;
        flags |= car->UsingNitro() ? S::USE_NITRO : 0;
        // Sends only whether any nitro is left, not how much.
        flags |= car->GetNitroLevel() > 0.0f ? S::HAS_NITRO : 0;
        flags |= car->GetBrakeLights() ? S::BRAKE : 0;
        state._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = flags;
    }
    return state;
}

void RtmPlayerSync::OnMessage(const RtmMessages::MessagePtr& aMessage)
{
    using S = RtmMessages::PlayerState;
    CarEntity* entity = mEntity.Get();
    // The id test has to come before the static_cast below, which is valid only for a PlayerState.
    if (!aMessage || aMessage->MessageId() != S::MESSAGEID || entity == nullptr)
        return;
    const auto& state = static_cast<const S&>(*aMessage);
    OpponentVehicleController* puppet = entity->OpponentVehicle();
    Vector3 shown;
    // Undoes the placement in FollowFrame to get back to the sender's coordinates. With an offset
    // of 5 and no collision push, a puppet shown at z 95 gives 100, so the new interpolation
    // starts where the car is seen and does not jump.
    if (puppet != nullptr)
        shown = puppet->GetTransform()->LocalPosition() + Vector3(0.0f, 0.0f, mSyncOffset) + mCollisionOffset;
    mFollower.Apply(state, mStartSync, shown);
    mReceivedLongitudal = Quaternion::Euler(state.LongitudalRotationX, 0.0f, 0.0f);
    mReceivedLateral = Quaternion::Euler(0.0f, 0.0f, state.LateralRotationZ);
    mReceivedSteering = Quaternion::Euler(0.0f, state.SteeringRotationY, 0.0f);
    mReceivedLateralPosition = Vector3(0.0f, state.LateralPositionY, 0.0f);
    // The blend restarts from the rotation on screen, because Apply has just put the fraction back
    // to 0.
    if (Transform* pivot = entity->LongitudalRotationPoint())
        mCurrentLongitudal = pivot->LocalRotation();
    if (Transform* pivot = entity->LateralRotationPoint())
        mCurrentLateral = pivot->LocalRotation();
    if (Transform* pivot = entity->SteeringRotationPoint())
        mCurrentSteering = pivot->LocalRotation();
    // The lamps, effects and HasNitro below are only for the opponent's copy.
    if (entity->IsLocal())
        return;
    const std::uint8_t flags = state._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode;
    HasNitro = (flags & S::HAS_NITRO) != 0;
    if (puppet == nullptr)
        return;
    puppet->SetExplosion((flags & S::EXPLODE) != 0);
    puppet->SetSelector((flags & S::HORN) != 0);
    puppet->UseNitro((flags & S::USE_NITRO) != 0);
    puppet->SetExhaust((flags & S::EXHAUST) != 0);
    puppet->SetBrakeLights((flags & S::BRAKE) != 0);
    // Speeds are held back until the start. Afterwards FollowFrame reads them back from the puppet
    // to drive the extrapolation and the prediction.
    if (mStartSync)
    {
        puppet->SetSpeedMs(state.SpeedMs);
        puppet->SetLateralSpeedMs(state.LateralSpeedMs);
    }
}

// Relies on Update having checked that the entity exists and is not local.
void RtmPlayerSync::FollowFrame()
{
    CarEntity* entity = mEntity.Get();
    OpponentVehicleController* puppet = entity->OpponentVehicle();
    const float dt = RaceClock::DeltaTime();
    const float speed = puppet ? puppet->GetSpeedMs() : 0.0f;
    const float lateral = puppet ? puppet->GetLateralSpeedMs() : 0.0f;
    // Runs before the start test, so the follower keeps advancing while the puppet still stands.
    // It uses the collision offset of the previous frame, the one the puppet is currently shown
    // with.
    mFollower.Step(dt, speed, lateral, mCollisionOffset);
    if (!mStartSync || puppet == nullptr)
        return;
    // Stays zero when either box is missing or the two do not overlap, so an earlier push fades
    // out.
    Vector3 target;
    VehicleBoxCollider* own = puppet->MainCollider.Get();
    VehicleBoxCollider* local = LocalCollider.Get();
    if (own != nullptr && local != nullptr)
        target = RtmStateFollower::PushOutTarget(own->GetBounds(), local->GetBounds());
    // Closes part of the gap each frame instead of jumping: with a dt of 0.02, 4% of it.
    mCollisionOffset = Vector3::Lerp(mCollisionOffset, target, 2.0f * dt);
    puppet->GetTransform()->SetLocalPosition(mFollower.SmoothetPosition() - Vector3(0.0f, 0.0f, mSyncOffset) -
                                             mCollisionOffset);
    // The fraction goes above 1 when samples are late. Positions are then extrapolated, but
    // rotations stop at the last received value.
    const float t = Mathf::Clamp01(mFollower.InterploationFraction());
    if (Transform* pivot = entity->LongitudalRotationPoint())
        pivot->SetLocalRotation(Quaternion::Lerp(mCurrentLongitudal, mReceivedLongitudal, t));
    if (Transform* pivot = entity->LateralRotationPoint())
    {
        pivot->SetLocalRotation(Quaternion::Lerp(mCurrentLateral, mReceivedLateral, t));
        // The height is set directly to the received value, without blending.
        pivot->SetLocalPosition(mReceivedLateralPosition);
    }
    if (Transform* pivot = entity->SteeringRotationPoint())
        pivot->SetLocalRotation(Quaternion::Lerp(mCurrentSteering, mReceivedSteering, t));
}

} // namespace vel
