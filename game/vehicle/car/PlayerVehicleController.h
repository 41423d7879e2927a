/*
 * Holds the driving state of the player's car and ties together its controls, its motion, its
 * contacts with traffic and the values other systems read. Control calls arrive through one
 * interface, and speed and mass are shared through a second, smaller one. The sensor rays fill
 * three contact records, the collision response turns those into a ContactResult, and the sideways
 * motion takes its limits and yaw from that result. Many getters return a stored field as it
 * stands, so they show what the last step or setter left there. The performance runs use the same
 * motion steps as live driving, so a change to a step affects both.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/data/CollisionInfo.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/interfaces/IVehicleInterface.h"
#include "game/interfaces/VehicleBoxCollider.h"
#include "game/shell/animation/ZQVSmoothDamp.h"
#include "game/shell/animation/ZQVSmoothDampAngle.h"
#include "game/shell/time/CoroutineThread.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVOnDelayTimer.h"
#include "game/shell/time/ZQVREdge.h"
#include "game/vehicle/VehicleAudioSource.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/PlayerCameraFeel.h"
#include "game/vehicle/controls/CameraFollowData.h"
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustment.h"
#include "game/vehicle/look/PlayerVehicleSounds.h"
#include "game/vehicle/look/WheelController.h"

namespace vel
{

// Names alone are enough here because these types appear only inside Ref and shared_ptr. A source
// file that calls into one of them has to include its full header itself.
class Camera;
class CarInteriorController;
class Material;
class HandsAnimator;

// The player car's driving state and its one face to the rest of the game.
class PlayerVehicleController : public Behaviour, public IVehicleControlInterface, public IVehicleInterface
{
public:
    struct Conf
    {
        // 11.111 m/s is 40 km/h (11.111 * 3.6 = 39.9996), and the 17 m/s below is 61.2 km/h.
        // SpeedFloor picks between the two by mAwakeMode.
        static constexpr float MinSpeedMs = 11.111f;
        static constexpr float AwakeSpeedMS = 17.0f;
    };
    static constexpr float BARRIER_FACE = 6.95f;
    static constexpr float BARRIER_REST_MARGIN = 0.08f;
    static constexpr float REVERSE_LANE_BAND = 0.01f;
    // The longest step forward or sideways one frame may take, metres.
    static constexpr float MAX_FORWARD_STEP = 100.0f;

    // First one-shot mirror render lasts 1.5 s, every later one 0.3 s.
    static inline float mTurnOffMirrorTime = 1.5f;

    // Set by the scene.
    bool AutomaticTransmission = false;
    Ref<Transform> LateralRotationPoint, LongitudalRotationPoint, SteeringRotationPoint;
    Ref<Transform> TopCamRefPos, DriverPos, HoodPos, BackPos;
    Ref<VehicleBoxCollider> MainCollider;
    // [0] the live mirror, [1] a switched-off one; Mirror's renderer shows one of them and
    // MirrorCamera draws the live image.
    std::vector<std::shared_ptr<Material>> MirrorMaterials;
    Ref<GameObject> Mirror;
    Ref<Camera> MirrorCamera;
    Ref<Transform> ShadowPlane;
    Ref<VehicleAudioSource> InterriorSound;
    // Both volume ends default to 1.0, so a blend between them stays at 1.0 until the scene sets
    // them apart. The pitch ends below do differ, 1.0 against 1.3.
    float InterriorSoundMaxVolume = 1.0f, InterriorSoundMinVolume = 1.0f;
    float InterriorSoundMaxPitch = 1.3f, InterriorSoundMinPitch = 1.0f;
    float InteriorSoundMaxSpeed = 70.0f, InterriorSoundMinSpeed = 0.0f;
    Ref<VehicleAudioSource> SmallCrashSound, BigCrashSound, ScrapeSound, OvertakeSound, HornaSound;
    float SmallCrashSoundVolume = 1.0f, BigCrashSoundVolume = 1.0f, ScrapeSoundVolume = 1.0f,
          OvertakeSoundVolume = 1.0f, HornaSoundVolume = 1.0f;
    Ref<Transform> RightParticles, LeftParticles;
    Ref<Transform> ExplostionTransform;
    float LonRotRange = 5.0f, LatRotRange = 5.0f;
    float LonRotCoeff = 0.5f, LatRotCoeff = 5.0f;
    float LonRotTime = 5.0f, LatRotTime = 5.0f;
    float SteerSmoothingSpeed = 6.0f, HandlingVsSpeedInc = 0.013f, SteerSmoothVsSpeedInc = 0.006f;
    float MaxVelocityRotationDamp = 50.0f, MaxVelocityHandlingDamp = 5.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // IVehicleControlInterface
    Event<>& OnConeHitEvent() override { return mOnConeHitEvent; }
    // The event accessors return the stored event itself, not a copy, so subscribers and the code
    // that raises it share one object. The reference is valid only as long as this controller
    // exists.
    Event<Vector3, bool>& OnCrashEvent() override { return mOnCrashEvent; }
    Event<>& OnDriftFailedEvent() override { return mOnDriftFailedEvent; }
    Event<>& OnVehicleStoppedEvent() override { return mOnVehicleStoppedEvent; }
    Event<bool>& OnOverTakeEvent() override { return mOnOverTakeEvent; }
    Event<int>& OnShiftGearEvent() override { return mOnShiftGearEvent; }
    Event<float>& OnTurboDischargedEvent() override { return mOnTurboDischargedEvent; }
    Event<bool>& OnIntendedDirectionChangedEvent() override { return mOnIntendedDirectionChangedEvent; }
    Event<bool>& OnReverseLineEvent() override { return mOnReverseLineEvent; }
    Event<bool>& OnHighSpeedEvent() override { return mOnHighSpeedEvent; }
    Event<bool>& OnNitroAvailableEvent() override { return mOnNitroAvailableEvent; }
    Event<bool>& OnNitroEvent() override { return mOnNitroEvent; }

    void ResetVehicle(bool aResetSpeed) override;
    void InitVehicle(bool aResetSpeed) override;
    void SetDeltaTransform(const Vector3& aDelta) override;
    void SetGear(int aGear, bool aSilent) override;
    void SetThrottle(float aThrottle) override;
    void SetBrake(float aBrake) override;
    bool GetBrakeLights() const override { return mBrakeLights; }
    // Accepted and ignored, like the hand brake below: the interface requires both, but calling
    // them changes nothing in this car. Brake input comes in through SetBrake.
    void SetExtraBrake(float /*aBrake*/) override {}
    void SetHandBrake(float /*aBrake*/) override {}
    void SetSteer(float aSteer) override;
    // Returns mOutputSteer, not mInputSteer, so the value read back need not equal the one last
    // given to SetSteer. Use InputSteer for the input field.
    float GetSteer() const override { return mOutputSteer; }
    void SetIncrementGear(bool aPressed) override;
    void SetDecrementGear(bool aPressed) override;
    void SetAutomaticGearMode(EAutomaticGearMode aMode) override;
    void SetAutomaticTransmission(bool aAutomatic) override;
    void SetSelector(bool aOn) override;
    bool GetSelector() const override { return mSelector; }
    void SetLights(bool aOn) override;
    bool LampState() const override;
    bool GetNitroUsed() const override { return mNitroUsed; }
    void UseNitro(bool aUse) override;
    bool UsingNitro() const override;
    void SetNitroLevel(float aLevel) override;
    float GetNitroLevel() const override;
    bool GetExhaustFireActive() const override;
    bool GetExplosionActive() const override;
    // Only stores the switch. No gear changes during this call, so a caller that needs a certain
    // gear at once must ask for it separately.
    void SetAutoShiftGearFromThrottleAndBrake(bool aEnabled) override
    {
        mAutoShiftGearFromThrottleAndBrake = aEnabled;
    }
    void ResetCounters() override;
    void StartRace(bool aResetDistanceMeter) override;
    void PauseRace(bool aApplyMinimumSpeed) override;
    float GetRPM() const override;
    float GetMaxReachedSpeed() const override { return mMaxReachedSpeed; }
    // This value and GetSpeedMs come from two separate fields, and nothing is converted here. On a
    // new object they even disagree, with mCurrentSpeed at 0 and mCurrentSpeedMs at 17.
    float GetSpeed() const override { return mCurrentSpeed; }
    float GetSpeedMs() const override { return mCurrentSpeedMs; }
    float GetLateralSpeedMs() const override { return mCurrentLateralSpeed; }
    float GetSignedSpeed() const override;
    // The gear the engine is really in: with the automatic gearbox the engine shifts by itself.
    int GetGear() const override;
    // Reads the public field that the scene also sets, so there is no second copy to keep in step.
    // Writing the field directly changes this answer without going through
    // SetAutomaticTransmission.
    bool IsAutomaticTransmission() const override { return AutomaticTransmission; }
    std::string GetGearStr() const override;
    float GetMaxRPM() const override;
    float GetRedLineRPM() const override;
    float GetGaugeMaxRPM() const override;
    // The cast drops the fraction instead of rounding: 1234.9 m reads as 1234.
    int GetDistanceMeters() const override { return static_cast<int>(mDistanceMeters); }
    int GetCollisionCount() const override { return mCollisionCount; }
    void SetParticleEmissionsEnabled(bool /*aEnabled*/) override {}
    void SetPartsEnabledState(int aType) override;
    float GetInstantReverseLineSeconds() const override { return mInstantReverseLineSeconds; }
    float GetTotalReverseLineSeconds() const override { return mTotalReverseLineSeconds; }
    float GetInstantHighSpeedSeconds() const override { return mInstantHighSpeedSeconds; }
    float GetTotalHighSpeedSeconds() const override { return mTotalHighSpeedSeconds; }
    int GetTotalOvertake() const override { return mTotalOvertake; }
    int CameraMode() const override { return mCameraMode; }
    // Stores any integer without a range check; the meaning of the modes is left to whoever reads
    // CameraMode.
    void SetCameraMode(int aMode) override { mCameraMode = aMode; }
    bool Crashed() const override { return mCrashed; }
    // The order is width, height, length, matching x, y, z of the vector, and not the order in
    // which the fields are declared. All three are 0 until the car has been measured.
    Vector3 GetSize() const override { return {mWidth, mHeight, mLength}; }
    // Comes from the camera feel object, not from mCurrentAcceleration. CurrentAcceleration
    // returns that other, scalar value.
    Vector3 GetAcceleration() const override { return mCameraFeel.TotalAcceleration(); }
    // Hands out a writable reference into mCameraFeel, so what a caller changes here is changed
    // for the controller too. It must not be kept beyond the controller's life.
    CameraFollowData& GetCameraFollowData() override { return mCameraFeel.FollowData(); }
    // This and the three getters below return plain pointers to anchors set by the scene. They
    // pass no ownership, so callers must not delete them.
    Transform* GetDriverTransform() const override { return DriverPos.Get(); }
    Transform* GetHoodTransform() const override { return HoodPos.Get(); }
    Transform* GetBackTransform() const override { return BackPos.Get(); }
    Transform* GetTopCamTransform() const override { return TopCamRefPos.Get(); }
    // The spelling is part of the interface: with override, correcting it here alone would stop
    // the class from compiling.
    Transform* GetTrasnform() const override { return GetTransform(); }
    VehiclePerformanceData PerformanceSimulation(float aDT, float aMaxSeconds) override;
    VehiclePerformanceData CarrierPerformanceSimulation(float aDT) override;
    IVehicleSetupInterface* VehicleSetup() const override;
    VehicleBoxCollider* GetMainCollider() const override { return MainCollider.Get(); }

    // IVehicleInterface
    float CurrentSpeedMs() const override { return mCurrentSpeedMs; }
    // Writes the m/s field directly, without applying SpeedFloor or an upper limit. mCurrentSpeed
    // is not touched, so GetSpeed keeps its old value until something else updates it.
    void SetCurrentSpeedMs(float aSpeedMs) override { mCurrentSpeedMs = aSpeedMs; }
    float Mass() const override;

    // Outside both interfaces.
    void UnpauseRace() {}
    // The one-shot delay, mTurnOffMirrorTime, is a static and so belongs to all controllers
    // together. A car created later starts with whatever value an earlier one left, not with a
    // fresh 1.5 s.
    void SetMirrorEnabled(bool aEnabled, bool aOneShot);
    bool NeedToOpenLamps() const;
    void ShiftGear(int aGear);
    void WaitHandAndShiftGear(int aGear);

    // The motion steps, also used by the performance runs.
    float AccelerationSimulation(float aUnscaledDT, float aCurrentSpeedMs, float aSteer,
                                 float aAdditionalFriction, float aAdditionalMass, bool aSimulateOnly);
    // Takes the acceleration as an argument instead of working from the pedals, which lets a
    // performance run feed in its own figure. Like AccelerationSimulation it has aSimulateOnly, so
    // any new side effect in either step has to consider whether it belongs in a simulated run.
    void MovementSimulation(float aDT, float aAcceleration, bool aSimulateOnly);
    void CalculateAcceleratioDatas(float aDT, float aLongitudalAcc, float aLateralAcc);
    void RotationSimulation(float aDT, float aAccForLonRotation);

    float GetHandlingConstant() const;
    float GetSteerSmoothingSpeed() const;

    // Read access for the look, the camera and tests.
    float InputThrottle() const { return mInputThrottle; }
    float InputBrake() const { return mInputBrake; }
    float InputSteer() const { return mInputSteer; }
    float LateralMoveSteer() const { return mLateralMoveSteer; }
    float SteerWheelInput() const { return mSteerWheelInput; }
    float CurrentAcceleration() const { return mCurrentAcceleration; }
    // The controller's own gear field. With the automatic gearbox it can differ from GetGear,
    // which reports the gear the engine is in.
    int CurrentGearIndex() const { return mCurrentGear; }
    // aIndex must be 0, 1 or 2, as the array has three slots and operator[] does not check. A
    // value of -1 would become a huge index through the cast. The reference points at the live
    // record, so copy it if it must survive the next sensing.
    const Config::CollisionInfo& CollisionRecord(int aIndex) const
    {
        return mCollisionInfos[static_cast<std::size_t>(aIndex)];
    }
    // A separately kept number, not the size of the array, which stays 3 whatever was sensed.
    int CollisionInfoCount() const { return mCollisionInfoCount; }
    Collider* LeftOverTakingCollider() const { return mLeftOverTakingCollider.Get(); }
    Collider* RightOverTakingCollider() const { return mRightOverTakingCollider.Get(); }
    bool Scraping() const { return mScraping; }
    bool AwakeMode() const { return mAwakeMode; }
    bool PausedState() const { return mPasuedState; }
    bool GarageMode() const { return mGarageMode; }
    float SoundEffectVolume() const { return mSoundEffectVolume; }
    EngineSimulator* Engine() const { return mEngineSimulator.Get(); }
    WheelController* Wheels() const { return mWheelController.Get(); }
    // Gives the concrete setup type, while VehicleSetup gives the same car's setup to other
    // systems through an interface.
    PlayerVehicleSetup* Setup() const { return mPlayerVehicleSetup.Get(); }
    // A big crash (the collision response sets it; the race resets it).
    void SetCrashed(bool aCrashed) { mCrashed = aCrashed; }

private:
    // The runs reach private members such as the stored speed and the gear, so renaming or giving
    // new meaning to a private field here means checking that class as well.
    friend class PlayerVehiclePerformanceRuns;

    // Awake mode has the higher floor: 17 m/s while it is on, 11.111 m/s once it is off. Leaving
    // the mode therefore lowers the permitted minimum by 5.889 m/s; it does not itself change the
    // current speed.
    float SpeedFloor() const { return mAwakeMode ? Conf::AwakeSpeedMS : Conf::MinSpeedMs; }
    float EnvSound() const;
    void ReverseLanes(float aDT);
    // The edges, the clamp flag and the yaw match the fields of ContactResult, so the collision
    // response has to run first for them to describe the current frame. The scaled time is the
    // shorter one: a frame of 0.024 s becomes 0.020 s after division by 1.2.
    void SidewaysMotion(float aDT, float aScaledDT, float aLeftEdge, float aRightEdge, bool aClamp,
                        float aYaw);
    void LongitudinalSteps(float aDT, float aScaledDT);
    void SetParticlesActive(const Ref<Transform>& aParticles, bool aActive);
    int RealGear() const;
    // The 13 sensor rays: the nearest car ahead, left and right into mCollisionInfos.
    void RayTracing(float aDT);

public:
    // What the collision response hands the sideways motion.
    struct ContactResult
    {
        // The defaults describe a frame without contact: no impulse, no side contact and no clamp.
        Vector3 Impulse = Vector3::Zero();
        bool SideContact = false;
        // Says whether the two edges below count. Both default to 0, so clamping without setting
        // them would squeeze the allowed range to a single position.
        bool Clamp = false;
        float LeftEdge = 0.0f;
        float RightEdge = 0.0f;
        // Starts at 180, not 0, so a result that leaves this field alone still carries a yaw of
        // 180 into the sideways motion.
        float Yaw = 180.0f;
    };
    // Answers the sensed contacts: speed blending, push mode, side pushes, crash tests and
    // OnCrashEvent. aScaledDT is the race frame time / 1.2.
    ContactResult CollisionResponse(float aScaledDT);
    void BigCrash(float aMagnitude, float aCrashSpeed);
    void SmallCrash(float aMagnitude, bool aSlideCamera);
    // Turns new overtake candidates into counted overtakes, a car length later.
    void OvertakeStep(const Vector3& aImpulse, float aScaledDT);
    float StickyEngage() const { return mStickyEngage; }
    float LateralStick() const { return mLateralStick; }
    float EngagedModeExternalFriction() const { return mEngagedModeExternalFriction; }
    float EngagedModeExternalMass() const { return mEngagedModeExternalMass; }
    float SmallCrashMagnitude() const { return mSmallCrashMagnitude; }
    // The contact records, as the sensors or a test left them.
    void SetCollisionRecord(int aIndex, const Config::CollisionInfo& aRecord);

private:
    void CountOvertake(bool aRight, bool aNoHardContact);

    Ref<EngineSimulator> mEngineSimulator;
    Ref<WheelController> mWheelController;
    Ref<PlayerVehicleSetup> mPlayerVehicleSetup;
    Ref<ExhaustFireParticleAdjuster> mExhaust;
    Ref<PlayerVehicleLightController> mLights;
    Ref<PlayerVehiclePartEnabler> mPartEnabler;
    Ref<PlayerVehicleShaderAdjustment> mShaderAdjustment;
    Ref<CarInteriorController> mInterriorController;
    Ref<HandsAnimator> mHands;
    // The gear the shifts still waiting for the driver's hand will leave, -1 when none wait.
    int mPendingGear = -1;
    int mResetCount = 0;
    // Null until it is assigned, so code that may run earlier has to use GetTransform instead. The
    // pointer does not own the transform.
    Transform* mTransform = nullptr;

    int mCurrentGear = 1;
    float mInputThrottle = 0.0f;
    float mInputBrake = 0.0f;
    // Five steer values are kept apart from here to mSteerWheelInput, because input, body
    // rotation, reported output, sideways movement and the steering wheel need not agree at a
    // given moment. Using one in place of another would change what the matching getter or motion
    // step sees.
    float mInputSteer = 0.0f;
    float mLatRotationSteer = 0.0f;
    float mOutputSteer = 0.0f;
    float mLateralMoveSteer = 0.0f;
    float mSteerWheelInput = 0.0f;
    bool mIncGearReq = false;
    bool mDecGearReq = false;
    bool mAutoShiftGearFromThrottleAndBrake = false;
    // Equals what SpeedFloor returns for a new object, since mAwakeMode starts true. If either
    // default changes, the other should be looked at too, or the car begins away from its floor.
    float mCurrentSpeedMs = Conf::AwakeSpeedMS;
    float mCurrentSpeed = 0.0f;
    float mCurrentAcceleration = 0.0f;
    float mCurrentLateralSpeed = 0.0f;
    float mOldLateralSpeed = 0.0f;
    float mCurrentLateralAcceleration = 0.0f;
    bool mSelector = false;
    bool mBrakeLights = false;
    float mSoundEffectVolume = 0.0f;
    int mCameraMode = 0;

    // GetDistanceMeters returns this field whole, without subtracting mStartRaceDistanceMeters, so
    // it is not the distance since the race began unless the meter was reset.
    float mDistanceMeters = 0.0f;
    float mStartRaceDistanceMeters = 0.0f;
    int mCollisionCount = 0;
    float mTotalReverseLineSeconds = 0.0f, mInstantReverseLineSeconds = 0.0f;
    float mTotalHighSpeedSeconds = 0.0f, mInstantHighSpeedSeconds = 0.0f;
    int mTotalOvertake = 0;
    float mMaxReachedSpeed = 0.0f;
    bool mNitroUsed = false;

    PlayerCameraFeel mCameraFeel;
    PlayerVehicleSounds mSounds;

    float mWidth = 0.0f, mLength = 0.0f, mHeight = 0.0f;
    bool mCrashed = false;
    bool mAwakeMode = true;
    bool mPasuedState = false;
    bool mPausedStateMinimumSpeed = false;
    bool mGarageMode = false;
    bool mEnabledOnce = false;

    float mSteerSmoothingSpeed = 0.0f;
    float mHandlingConstant = 0.0f;
    float mEngagedModeExternalFriction = 0.0f;
    float mEngagedModeExternalMass = 0.0f;
    float mSmallCrashMagnitude = 0.0f;
    bool mResetSmallCrash = true;
    bool mScraping = false;
    bool mCrashSlideCameraRunning = false;
    int mCollisionInfoCount = 0;
    // The braces give all three records their default values, so CollisionRecord can be read
    // before the first ray pass. One slot each serves the nearest car ahead, left and right.
    std::array<Config::CollisionInfo, 3> mCollisionInfos{};
    // The overtake boxes the front edge rays are inside of (the traffic car behind each box is
    // looked up by the overtake step).
    Ref<Collider> mLeftOverTakingCollider, mRightOverTakingCollider;
    // The last traffic car seen as a candidate per side (-1: none yet, so any car counts).
    int mLastLeftOvertakingId = -1, mLastRightOvertakingId = -1;
    ZQVREdge mOverTakingRedge, mRightOverTakingRedge;
    ZQVOnDelayTimer mOnDelayCrahsedTimer{0.8f};
    DelayedInvoke mOvertakeInvoke;
    DelayedInvoke mCrashSlideInvoke;
    CoroutineThread mCameraShakeThread;
    float mStickyEngage = 0.0f;
    float mLateralStick = 0.0f;
    // 0 can be a genuine offset, so the flag below, not this value, tells whether the offset has
    // been recorded.
    float mExplosionStartOffset = 0.0f;
    bool mExplosionOffsetKnown = false;
    ZQVREdge mGearChangeRedge;
    // Separate damper objects keep the smoothing of one steer value from disturbing another.
    // Sharing one would mix their states.
    ZQVSmoothDamp mDamperSoftSteer, mDamperSteeringWheelInput;
    ZQVSmoothDampAngle mDamperSteerRotation;
    // Declared after the component references and the race state, so it is destroyed before them.
    // Moving it above them would reverse that order.
    DelayedInvoke mMirrorOff;

    // The argument types here must match the accessors exactly, since those bind a reference to
    // each event without conversion.
    Event<> mOnConeHitEvent, mOnDriftFailedEvent, mOnVehicleStoppedEvent;
    Event<Vector3, bool> mOnCrashEvent;
    Event<bool> mOnOverTakeEvent, mOnIntendedDirectionChangedEvent, mOnReverseLineEvent, mOnHighSpeedEvent,
        mOnNitroAvailableEvent, mOnNitroEvent;
    Event<int> mOnShiftGearEvent;
    Event<float> mOnTurboDischargedEvent;
};

} // namespace vel
