/*
 * Drives one traffic car: sizes it, resets it on enable, settles its gas and brake, and turns them
 * into movement. Tick and Move are joined through fields: Tick senses, runs the behaviours by
 * priority and settles mBrake, mBrakeUnflickered and mIsEngagaed, which Move reads to integrate
 * speed and position. Cars in a pushing chain share one speed through SetCurrentSpeedMs. The
 * manager must be set before an enable can run FirstEnable, and OnDisable takes the car off its
 * road tile.
 */
#include "game/world/traffic/AIVehicle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "game/world/traffic/VehicleManager.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{

// Longest push chain a speed write travels along; a chain that loops back ends here.
constexpr int MAX_CHAIN_DEPTH = 128;
// Shared by all cars: it counts the nested speed writes in progress and is back at zero once the
// outermost write returns.
int gChainDepth = 0;

} // namespace

// Without a box collider the default size stays, 5 long, 2 wide and 3 high, which gives a mass of
// 30 * 35 = 1050.
void AIVehicle::Awake()
{
    mEnabledTime = static_cast<float>(Time::UnscaledTime());
    if (Transform* colliderTransform = ColliderTransform.Get())
        if (BoxCollider* box = colliderTransform->GetComponent<BoxCollider>())
        {
            const Vector3 size = box->Size();
            const Vector3 scale = colliderTransform->LocalScale();
            mWidth = size.x * scale.x;
            mLength = size.z * scale.z;
            mHeight = size.y * scale.y;
        }
    mMass = mHeight * mLength * mWidth * 35.0f;
    SetIsInverse(false);
    mTotalTime = Random::Shared().Range(0.0f, 0.1f);
}

void AIVehicle::SetManager(VehicleManager* aManager)
{
    mManager = aManager;
}

// An enable without a manager takes the Init path and leaves FirstEnable for a later enable.
void AIVehicle::OnEnable()
{
    mEnabledTime = static_cast<float>(Time::UnscaledTime());
    if (!mFirstEnabled && mManager)
        FirstEnable();
    else
        Init();
}

void AIVehicle::FirstEnable()
{
    mFirstEnabled = true;
    const float soundLevel = PlayerData::Instance().SoundLevel();
    if (soundLevel < 0.05f)
    {
        mHasHorn = false;
        HornaSound.Reset();
    }
    else
        mSoundEffectVolume = soundLevel;
    VehicleManager* manager = mManager.Get();
    mIsMultiplayer = manager && manager->IsMultiplayer();
    if (mIsMultiplayer)
        mTargetAverageSpeed = mMaxSpeed = mMinSpeed = mMultiplayerSpeed;
    else
    {
        mTargetAverageSpeed = (manager ? manager->AverageSpeedKmh() : 57.0f) / 3.6f;
        // Moves the speed range so its midpoint is the average, keeping its width: 57 km/h is
        // 15.83 m/s, so a range of 10 to 20 shifts by 0.83 to 10.83 to 20.83.
        const float shift = mTargetAverageSpeed - (mMinSpeed + mMaxSpeed) / 2.0f;
        mMinSpeed += shift;
        mMaxSpeed += shift;
    }
    Init();
}

void AIVehicle::InitSpeed()
{
    if (!mIsInverse || mIsMultiplayer)
        mCurrentSpeed = mTargetSpeed = mTargetAverageSpeed;
    else
        mCurrentSpeed = mTargetSpeed = Random::Shared().Range(0.9f * mMinSpeed, 0.7f * mMaxSpeed);
}

// Clears what an earlier run left behind, since the same car can be enabled again. The front
// distance of 500 lies beyond both check ranges that Tick uses, 130 and 80.
void AIVehicle::Init()
{
    InitSpeed();
    mCurrentLateralSpeed = 0.0f;
    mCurrentAcceleration = 0.0f;
    mTargetLineIndex = mLineIndex;
    mTargetLinePosition = LaneCentre(mLineIndex) + Random::Shared().Range(-0.3f, 0.3f);
    mHeadToHead = mEngagedMode = mEngagedByMode = false;
    mEnagagedByModeCancelCount = 0;
    SetEngagedByVehicle(nullptr);
    mFrontObsticleDistance = 500.0f;
    mFrontObsticleSpeed = 0.0f;
    mFrontAIVehicle.Reset();
    mCurrentPosition = GetTransform()->Position();
}

void AIVehicle::OnDisable()
{
    // The parity of mMajorLineIndex picks the side, so it must match the side the ID was added to;
    // otherwise Remove finds nothing and the ID stays on the tile. This has to come before the
    // road reference is reset.
    if (RoadInfo* road = mCurrentRoad.Get())
        road->mVehiclesOnThisByID[static_cast<std::size_t>(mMajorLineIndex & 1)].Remove(mID);
    mCurrentRoad.Reset();
    mDoingSelector = mDoingSelector2 = false;
    mHornDashedTimer = 0.0f;
    mExternalBraked = false;
    mExternalLateralCollisionDistance = 100.0f;
    mLateralCollision = false;
    mLateralCollisionStickyConstant = 0.0f;
    mExternalCollisionResetCount = 0;
}

float AIVehicle::LaneCentre(int aLane) const
{
    return Config::Game::Lines[static_cast<std::size_t>(std::clamp(aLane, 0, 3))];
}

void AIVehicle::SetLineIndex(int aLane)
{
    mLineIndex = mTargetLineIndex = std::clamp(aLane, 0, 3);
    mTargetLinePosition = LaneCentre(mLineIndex) + Random::Shared().Range(-0.3f, 0.3f);
}

// Leaves one of the two overtake colliders active, and ends in InitSpeed, so calling it on a
// moving car also replaces its speed.
void AIVehicle::SetIsInverse(bool aInverse)
{
    mIsInverse = aInverse;
    if (Transform* back = BackOvertakeColliderTransform.Get())
        back->GetGameObject()->SetActive(mIsInverse);
    if (Transform* front = FrontOvertakeColliderTransform.Get())
        front->GetGameObject()->SetActive(!mIsInverse);
    if (GameObject* shadow = ShadowPlane.Get())
    {
        Transform* transform = shadow->GetTransform();
        Vector3 position = transform->LocalPosition();
        // Testing the current side makes repeated calls harmless: a shadow at x 0.4 goes to -0.4
        // for an inverse car, and a second call leaves it there.
        if ((mIsInverse && position.x > 0.0f) || (!mIsInverse && position.x < 0.0f))
        {
            Vector3 scale = transform->LocalScale();
            position.x = -position.x;
            scale.x = -scale.x;
            transform->SetLocalPosition(position);
            transform->SetLocalScale(scale);
        }
    }
    InitSpeed();
}

// The interface pointer alone cannot tell whether its object still exists, so the same object is
// also held as a Component reference, which EngagedByVehicle tests first. A vehicle that is not a
// Component is stored as no pusher.
void AIVehicle::SetEngagedByVehicle(IVehicleInterface* aVehicle)
{
    mEngagedByOwner = dynamic_cast<Component*>(aVehicle);
    mEngagedByVehicle = mEngagedByOwner ? aVehicle : nullptr;
}

IVehicleInterface* AIVehicle::EngagedByVehicle() const
{
    return mEngagedByOwner ? mEngagedByVehicle : nullptr;
}

// Passes the speed on to the pusher, which does the same in turn: if B pushes this car and C
// pushes B, writing 12 here sets all three to 12. The link is followed only while mEngagedByMode
// holds.
void AIVehicle::SetCurrentSpeedMs(float aSpeedMs)
{
    mCurrentSpeed = aSpeedMs;
    IVehicleInterface* pusher = mEngagedByMode ? EngagedByVehicle() : nullptr;
    if (pusher == nullptr || pusher == this || gChainDepth >= MAX_CHAIN_DEPTH)
        return;
    ++gChainDepth;
    pusher->SetCurrentSpeedMs(aSpeedMs);
    --gChainDepth;
}

void AIVehicle::Advance(float aDT)
{
    Transform* transform = GetTransform();
    const float direction = mIsInverse ? -1.0f : 1.0f;
    transform->SetPosition(transform->Position() + Vector3(0.0f, 0.0f, direction * mCurrentSpeed * aDT));
    mCurrentPosition = transform->Position();
}

void AIVehicle::TickMove(float aDT)
{
    Move(aDT);
    UpdateWheelTransforms(aDT);
}

void AIVehicle::Tick(float aDT)
{
    mDt = aDT;
    mTotalTime += aDT;
    mCurrentPosition = GetTransform()->Position();
    CloseToPlayerVehicle_();
    mMaxObstacleCheckDistance = mIsInverse ? 130.0f : 80.0f;
    FrontObsticleData(mMaxObstacleCheckDistance, aDT);
    mEngagedMode = false;
    // Each behaviour that answers true keeps the ones below it from running, so a crash outranks a
    // push from behind, then external braking, then obstacles, and plain following comes last.
    if (!CrashBehaivour(aDT))
    {
        if (!ExternalBackCrashBehaviour(aDT) && !ExternalBrakedBehaviour())
        {
            if (!ObstacleBehaivour(aDT))
            {
                FollowBehaivour();
                if (!mChangingLine && !mIsMultiplayer)
                    UpdateTargetSpeed(aDT);
            }
        }
    }
    if (!mLateralCollision && !mIsMultiplayer)
        SteerControl(aDT);
    // The order matters: IsEngaged may raise mBrake, UnflicerBrake smooths that value, and the
    // brake lights then read the smoothed one.
    IsEngaged(aDT);
    UnflicerBrake(aDT);
    FlashorBehaviour(aDT);
    Horna(Time::DeltaTime());
    if (AIVehicleBackLights* lights = mBackLightController.Get())
        lights->SetBrakeLightState(mBrakeUnflickered > 0.03f);
    // Counts ticks, not seconds: with a count of 2 the contact state survives two ticks and is
    // cleared on the third.
    if (mExternalCollisionResetCount != 0)
        --mExternalCollisionResetCount;
    else
    {
        mLateralCollision = false;
        mExternalLateralCollisionDistance = 100.0f;
        mBackCollisiion = false;
        mLateralCollisionStickyConstant = 0.0f;
    }
    if (mExternalBrakedResetTime > 0.0f)
        mExternalBrakedResetTime -= aDT;
    else
        mExternalBraked = false;
    if (mEnagagedByModeCancelCount != 0)
        --mEnagagedByModeCancelCount;
    else
        mEngagedByMode = false;
}

// Keeps the position, the closeness to the player, the horn and the clock current without driving
// the car.
void AIVehicle::PauseTick(float aDT)
{
    mCurrentPosition = GetTransform()->Position();
    CloseToPlayerVehicle_();
    Horna(aDT);
    mTotalTime += aDT;
}

void AIVehicle::UpdateTargetSpeed(float aDT)
{
    mChangeTargetSpeedTimer += aDT;
    if (mChangeTargetSpeedTimer > 8.0f)
    {
        mChangeTargetSpeedTimer = 0.0f;
        UpdateTargetSpeedImmediate(false);
    }
}

void AIVehicle::UpdateTargetSpeedImmediate(bool aIncrease)
{
    const float high = mIsInverse ? 0.7f * mMaxSpeed : mMaxSpeed;
    const float low = aIncrease ? mCurrentSpeed : (mIsInverse ? 0.9f * mMinSpeed : mMinSpeed);
    const float r = Random::Shared().Range(low, high);
    // Rounds down to an even number of m/s: a draw of 17.3 becomes 16.
    mTargetSpeed = 2.0f * std::floor(r / 2.0f);
}

// Sets mIsEngagaed, which makes Move hold the speed. A car that is only being pushed breaks free
// when it is below its target speed, hardly braking, and its gas would add at least 0.02 m/s in
// this step; with aDT 0.05 that takes a gas of about 0.5.
void AIVehicle::IsEngaged(float aDT)
{
    if (mEngagedByMode && !mEngagedMode)
    {
        if (mCurrentSpeed < mTargetSpeed && mBrake < 0.05f &&
            mCurrentSpeed + (mGas - 0.1f) * aDT >= mCurrentSpeed + 0.02f)
        {
            mIsEngagaed = false;
            return;
        }
    }
    else if (!mEngagedByMode && !mEngagedMode)
    {
        mIsEngagaed = false;
        return;
    }
    mBrake = 0.5f;
    mIsEngagaed = true;
}

void AIVehicle::UnflicerBrake(float aDT)
{
    if (mBrake > mBrakeUnflickered)
        mBrakeUnflickered = mBrake;
    else
        mBrakeUnflickered = Mathf::Lerp(mBrakeUnflickered, mBrake, 4.0f * aDT);
}

void AIVehicle::Move(float aDT)
{
    // Normal traffic is held at mLimitMinSpeed or faster; only a head-to-head or externally braked
    // car skips this floor and can stay stopped.
    if (!mHeadToHead && !mExternalBraked)
        mCurrentSpeed = Mathf::Clamp(mCurrentSpeed, mLimitMinSpeed, 100.0f);
    float step = 0.0f;
    if (mIsEngagaed)
        step = mCurrentSpeed * aDT;
    else
    {
        float a = 0.0f;
        // A gas of 0.1 merely holds the speed, and 1.0 gives 0.6 m/s². When braking, a smoothed
        // brake of 0.5 gives -5 m/s².
        if (mBrake <= 0.0f)
            a = (mGas - 0.1f) / 1.5f;
        else if (mCurrentSpeed > 0.0f)
            a = -10.0f * mBrakeUnflickered;
        else
            a = mCurrentAcceleration;
        const float timeScale = Time::TimeScale();
        if (timeScale > 0.0f)
            a /= timeScale;
        mCurrentAcceleration = a;
        const float v = mCurrentSpeed;
        step = v * aDT + a * aDT * aDT / 2.0f;
        mCurrentSpeed += a * aDT;
        // Braking ends at a standstill: a braked car never rolls backwards.
        if (mCurrentSpeed < 0.0f)
        {
            // Uses the distance to the stopping point instead of the full step: from 1 m/s at -5
            // m/s² that is 1 / 10 = 0.1 m.
            step = v > 0.0f && a < 0.0f ? v * v / (-2.0f * a) : 0.0f;
            mCurrentSpeed = 0.0f;
        }
    }
    Transform* transform = GetTransform();
    mCurrentVelocity = transform->TransformVector(Vector3(mCurrentLateralSpeed, 0.0f, mCurrentSpeed));
    // The step follows the car's own axes, whereas Advance moves along world z and picks the sign
    // from mIsInverse.
    transform->Translate(Vector3(mCurrentLateralSpeed * aDT, 0.0f, step), ESpace::eSelf);
    if (Transform* body = RotationTransform.Get())
    {
        const float yaw = Mathf::Clamp(2.0f * mCurrentLateralSpeed, -4.5f, 4.5f);
        body->SetLocalRotation(Quaternion::Slerp(body->LocalRotation(), Quaternion::Euler(0.0f, yaw, 0.0f),
                                                 Mathf::Clamp01(2.0f * aDT)));
    }
}

// Skips cars away from the player. The spin is 70 degrees per metre, so 10 m/s over 0.02 s turns
// the wheels by 14 degrees, and the wrap at 360 keeps the angle small enough to stay precise.
void AIVehicle::UpdateWheelTransforms(float aDT)
{
    if (!mCloseToPlayerVehicle)
        return;
    mFrontWheelRotation = std::fmod(mFrontWheelRotation + mCurrentSpeed * 70.0f * aDT, 360.0f);
    const Quaternion rotation = Quaternion::Euler(mFrontWheelRotation, 0.0f, 0.0f);
    for (Transform* wheel : {ForwardWheels.Get(), BackwardWheels.Get()})
        if (wheel != nullptr)
            wheel->SetLocalRotation(rotation);
    for (const Ref<Transform>& wheel : OtherWheels)
        if (Transform* transform = wheel.Get())
            transform->SetLocalRotation(rotation);
}

void AIVehicle::OpenLamps(bool aOpen)
{
    if (AIVehicleBackLights* lights = mBackLightController.Get())
        lights->OpenLamps(aOpen);
}

// A car without a lamp controller reports its lamps as off.
bool AIVehicle::LampState() const
{
    const AIVehicleBackLights* lights = mBackLightController.Get();
    return lights != nullptr && lights->LampState();
}

} // namespace vel
