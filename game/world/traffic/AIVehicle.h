/*
 * Holds a traffic car's tuning values, its running state and the steps that work on that state.
 * The steps communicate through the public fields rather than through return values alone, so the
 * order in which Tick runs them is part of the contract. Speeds are in metres per second. Some
 * flags last a single tick, while others are kept alive by countdowns that Tick steps. The link to
 * a pushing car is private, because it is valid only when read through EngagedByVehicle.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/interfaces/IVehicleInterface.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVOffDelayTimer.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace vel
{

// Forward declarations are enough here, as these types appear only behind Ref and pointers.
class AIVehicleBackLights;
class AudioSource;
class RoadInfo;
class VehicleManager;

// One traffic car. Its traffic manager places it on a lane and drives it: it holds a target
// speed, keeps its lane with a wandering offset, brakes behind slower cars, changes lanes with
// indicators, pushes and is pushed along chains, reacts to the player car and leaves the road
// through its own road test.
class AIVehicle : public Behaviour, public IVehicleInterface
{
public:
    // Set by the scene.
    float mMaxSpeed = 100.0f;
    // FirstEnable shifts this and mMaxSpeed around the manager's average speed; in a multiplayer
    // race both become mMultiplayerSpeed. Inverse cars draw from 0.9 of this up to 0.7 of the
    // maximum.
    float mMinSpeed = 50.0f;
    // 16.6667 m/s is 60 km/h.
    float mMultiplayerSpeed = 16.6667f;
    // The floor that Move applies, 40 km/h by default.
    float mLimitMinSpeed = 11.111f;
    float mCollisionFlashorTimerStartValue = 2.5f;
    float HornaSoundVolume = 1.0f;
    bool TruckHorn = false;
    float mChangeLineSignalTime = 1.2f;
    Ref<AIVehicleBackLights> mBackLightController;
    Ref<Transform> ForwardWheels;
    Ref<Transform> BackwardWheels;
    std::vector<Ref<Transform>> OtherWheels;
    Ref<Transform> ColliderTransform;
    Ref<Transform> FrontOvertakeColliderTransform;
    Ref<Transform> BackOvertakeColliderTransform;
    Ref<Transform> RotationTransform;
    Ref<GameObject> ShadowPlane;
    // Released by FirstEnable when the sound level is below 0.05, so it can be null afterwards.
    Ref<AudioSource> HornaSound;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // IVehicleInterface: a speed written here travels back along the chain of pushing cars.
    float CurrentSpeedMs() const override { return mCurrentSpeed; }
    void SetCurrentSpeedMs(float aSpeedMs) override;
    float Mass() const override { return mMass; }

    int ID() const { return mID; }
    void SetID(int aId) { mID = aId; }
    // Call this before the car is enabled: FirstEnable, which adapts the speed range and reads the
    // multiplayer mode, is skipped while there is no manager.
    void SetManager(VehicleManager* aManager);
    float CurrentSpeed() const { return mCurrentSpeed; }
    // Refreshed by Move after it has updated the speed; Advance changes the position but not this
    // value.
    Vector3 CurrentVelocity() const { return mCurrentVelocity; }
    int LineIndex() const { return mLineIndex; }
    void SetLineIndex(int aLane);
    bool IsInverse() const { return mIsInverse; }
    // Also restarts the speed through InitSpeed, so set the direction before writing a speed of
    // your own.
    void SetIsInverse(bool aInverse);
    // The lamps, through the car's lamp controller (tunnels switch them in the morning).
    void OpenLamps(bool aOpen);
    bool LampState() const;

    void InitSpeed();
    void Init();
    void Advance(float aDT);
    void TickMove(float aDT);
    // Decides but does not call Move, so TickMove has to run as well for gas and brake to take
    // effect.
    void Tick(float aDT);
    void PauseTick(float aDT);
    void UpdateTargetSpeed(float aDT);
    // With aIncrease the draw starts at the current speed instead of the lower limit of the range.
    void UpdateTargetSpeedImmediate(bool aIncrease);
    void IsEngaged(float aDT);
    void UnflicerBrake(float aDT);
    void Move(float aDT);
    void UpdateWheelTransforms(float aDT);

    // Sensing and lane changes.
    void FrontObsticleData(float aMaxDistance, float aDT);
    bool ObstacleBehaivour(float aDT);
    void FollowBehaivour();
    float SideObstacleData(bool aIsRight, bool aForLineChange);
    void SteerControl(float aDT);
    bool ChangeLine(float aDT);
    int GetNextLine(int aType, int aCurrentLineIndex);
    bool CheckOnRoad();
    void RaycastOperations();

    // Reactions to the player car.
    float SetExternalBackCollision(float aSpeed);
    void SetEngagedByMode(float aSpeed, IVehicleInterface* aVehicle);
    float SetExternalLateralCollision(float aLateralSpeed, float aDistance, int aSide, bool aEngaged);
    void SetExtrenalBrake();
    void ForceChangeLine();
    float GetRotationAngle() const;
    float GetEngagedByFriction() const;
    float GetEngagedByMass() const;
    bool CloseToPlayerVehicle() const { return mCloseToPlayerVehicle; }
    bool BehindOfPlayerVehicle() const { return mBehindOfPlayerVehicle; }
    bool FrontOfPlayerVehicle() const { return mFrontOfPlayerVehicle; }
    bool ExternalBackCrashBehaviour(float aDT);
    bool ExternalBrakedBehaviour();
    void CloseToPlayerVehicle_();
    bool CrashBehaivour(float aDT);
    void FlashorBehaviour(float aDT);
    void Horna(float aDT);
    void DoSelector();
    // The horn condition without stepping the flash hold (tests, the lamp visuals).
    bool HornWanted() const;

    // State read by the manager, the player car and tests.
    int mID = 0;
    // Its lowest bit selects which of the road tile's two ID sets OnDisable removes this car from.
    int mMajorLineIndex = 0;
    Ref<RoadInfo> mCurrentRoad;
    float mLength = 5.0f;
    float mWidth = 2.0f;
    float mHeight = 3.0f;
    float mMass = 1500.0f;
    // The raw demand. Move tests it to choose between gas and braking, but takes the braking
    // strength from mBrakeUnflickered.
    float mBrake = 0.0f;
    float mSteer = 0.0f;
    float mGas = 0.0f;
    float mBrakeUnflickered = 0.0f;
    float mCurrentSpeed = 0.0f;
    float mTargetSpeed = 0.0f;
    float mCurrentLateralSpeed = 0.0f;
    float mCurrentAcceleration = 0.0f;
    float mChangeTargetSpeedTimer = 0.0f;
    Vector3 mCurrentVelocity = Vector3::Zero();
    float mEnabledTime = 0.0f;
    int mLineIndex = 0;
    bool mIsInverse = false;
    int mTargetLineIndex = 0;
    // The lane centre plus a random offset of up to 0.3 to either side, so cars in one lane do not
    // run in a perfect line.
    float mTargetLinePosition = 0.0f;
    float mFrontObsticleDistance = 500.0f;
    float mFrontObsticleSpeed = 0.0f;
    Ref<AIVehicle> mFrontAIVehicle;
    bool mExternalBraked = false;
    // Seconds left before Tick clears mExternalBraked.
    float mExternalBrakedResetTime = 0.5f;
    // Cleared in every Tick before the behaviours run, so it has to be set again each tick to
    // last; mEngagedByMode instead persists until its cancel count runs out.
    bool mEngagedMode = false;
    bool mEngagedByMode = false;
    // Ticks left for mEngagedByMode; at zero the next Tick ends the push, and speed writes stop
    // travelling to the pusher.
    int mEnagagedByModeCancelCount = 0;
    bool mForceChangeLine = false;
    bool mImmediateChangeLine = false;
    float mSoundEffectVolume = 1.0f;
    float mTargetAverageSpeed = 0.0f;
    float mTotalTime = 0.0f;
    Vector3 mCurrentPosition = Vector3::Zero();
    bool mIsMultiplayer = false;
    float mDt = 0.0f;
    // Overwritten in each Tick: 130 for inverse cars, 80 for the others.
    float mMaxObstacleCheckDistance = 90.0f;
    // While set, Move keeps the speed constant and ignores gas and brake.
    bool mIsEngagaed = false;
    bool mHeadToHead = false;
    float crashStartThreshold = 0.0f;
    float mHornDashedTimer = 0.0f;
    int mHornType = 0;
    bool mDoingSelector = false;
    bool mDoingSelector2 = false;
    float oldError = 0.0f;
    float oldError2 = 0.0f;
    float mSelectorTimer = 0.0f;
    float mTimerChangeLine = 0.0f;
    float mSteerControlTimer = 0.0f;
    float mChangeLineSignalTimer = 0.0f;
    bool mChangingLine = false;
    bool mCheckOnRoadVal = false;
    bool mCloseToPlayerVehicle = false;
    bool mBehindOfPlayerVehicle = false;
    bool mFrontOfPlayerVehicle = false;
    float mDistanceToPlayerVehicle = 0.0f;
    static constexpr float mRayInnerFrontObstacle = 3.5f;
    float mLastFrontObsticleCheckTime = -1000.0f;
    float CheckPeriod = 0.2f;
    float mLastSideObsticleCheckTime = -1000.0f;
    float mLastSideObsticleDistance = 2.5f;
    float CheckPeriodSide = 0.2f;
    // Ticks left before Tick puts the collision fields back to rest, including a lateral distance
    // of 100.
    int mExternalCollisionResetCount = 0;
    int mExternalLateralCollisionSide = 0;
    float mExternalLateralCollisionDistance = 100.0f;
    bool mLateralCollision = false;
    float mLateralCollisionStickyConstant = 0.0f;
    bool mBackCollisiion = false;
    float mBackCollisionTimer = -1.0f;
    float mCollisionFlashorTimer = -1.0f;
    // Degrees, wrapped at 360 and shared by the front, back and other wheels.
    float mFrontWheelRotation = 0.0f;

    // The car that pushes this one, while it lives (a traffic car or the player car).
    IVehicleInterface* EngagedByVehicle() const;

private:
    void FirstEnable();
    void SetEngagedByVehicle(IVehicleInterface* aVehicle);
    Vector3 ColliderCentre() const;
    Quaternion ColliderRotation() const;
    Vector3 ColliderPoint(const Vector3& aLocal) const;
    // Clamps the lane to 0 to 3, so an index outside that range gives the nearest outer lane.
    float LaneCentre(int aLane) const;
    float RaycastMulti(std::span<const Vector3> aOrigins, std::span<const Vector3> aDirections,
                       std::span<const float> aReaches, int aMask, int& oRay,
                       const Collider*& oCollider) const;
    void SetWheelsAndShadowActive(bool aActive);
    void SetFlasherLamps(bool aOn);
    void SetSignals(bool aLeft, bool aRight);
    void ScheduleSelectorStep(float aDelay, bool aLongLights, bool aLast);

    Ref<VehicleManager> mManager;
    // Tracks whether the pusher still exists; the raw pointer below must not be used without
    // testing this first. Both are written together by SetEngagedByVehicle.
    Ref<Component> mEngagedByOwner;
    IVehicleInterface* mEngagedByVehicle = nullptr;
    std::optional<ZQVOffDelayTimer> mHornDelay;
    DelayedInvoke mSelectorInvoke;
    std::array<float, 4> mSideCheckTime{-1000.0f, -1000.0f, -1000.0f, -1000.0f};
    std::array<float, 4> mSideCheckAnswer{2.5f, 2.5f, 2.5f, 2.5f};
    // Stays false through enables that happen without a manager, so the one-time setup is
    // postponed rather than lost.
    bool mFirstEnabled = false;
    bool mHasHorn = true;
};

} // namespace vel
