/*
 * Declares the engine model that turns throttle and gearbox speed into wheel torque. The owner
 * sets the throttle, calls Simulate once per step and reads rpm, gear and motor input back through
 * the getters. Gear changes and nitro are reported through events, and IsGearChanged offers the
 * same news by polling. The tuning values are public and the running state is private; Snapshot
 * copies that state, and GearChangeTime with it, around a performance run.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/interfaces/EAutomaticGearMode.h"
#include "game/shell/animation/ZQVLerp.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/vehicle/VehicleAudioSource.h"

namespace vel
{

// The player car's engine and gearbox: rpm following the wheels through the gears, torque from
// a sampled curve with friction, inertia, nitro and a rev limiter, a power-seeking automatic
// gearbox, nitro burn and the throttle signal that the engine sound follows.
class EngineSimulator : public Behaviour
{
public:
    // Divides rpm times torque to give power, and multiplies power to get back to torque in
    // ApplyAdditionalPower.
    static constexpr float HP_FACTOR = 7120.4785f;
    static constexpr float RPM_TO_RAD = 0.1047197f;
    static constexpr float RAD_TO_RPM = 9.5493f;
    // Measured in simulation time, so the pause between automatic shifts also holds when a run
    // goes faster than real time.
    static constexpr float AUTO_SHIFT_PAUSE = 0.6f;
    static constexpr float SIMULATE_ONLY_GEAR_CHANGE_TIME = 0.03f;

    // Set by the scene.
    std::vector<float> GearRatio;
    float FinalGearRatio = 3.5f;
    int FinalGearRatioShortness = 2;
    // Length of the rpm blend when the rpm falls, as on an upshift, and of the throttle lift that
    // goes with it.
    float GearChangeTime = 0.2f;
    float MaxEngineRPM = 3000.0f;
    float MinEngineRPM = 1000.0f;
    // Torque samples at even rpm steps from 0; TorqueCurve500 selects steps of 500 instead of 1000
    // rpm. An empty curve gives no torque.
    std::vector<float> EngineTorqueCurve;
    bool TorqueCurve500 = false;
    float TorqueCoefficient = 2.0f;
    float EngineToWheelTorqueLoseRatio = 0.9f;
    float EngineFriction = 0.2f;
    // Used only in neutral, where the engine's own torque moves the rpm; a larger value makes it
    // rev more slowly.
    float EngineInertia = 0.5f;
    // Multiplies the throttle during a burn, so full throttle counts as 1.5 by default.
    float NitroConstant = 1.5f;
    Ref<VehicleAudioSource> GearChangeSound, NitrousStartSound, NitrousMiddleSound, NitrousEndSound;
    float GearChangeSoundVolume = 1.0f, NitrousStartSoundVolume = 1.0f, NitrousMiddleSoundVolume = 1.0f,
          NitrousEndSoundVolume = 1.0f;
    float MaxGaugeRPM = 0.0f;
    float RedLineRPM = 0.0f;
    std::string TorqueRPM, PowerRPM, EngineType, EngineCylinder, EngineSize;
    int EngineCylinderType = 0;
    int EngineCylinderCount = 0;
    bool IsTurbo = false;

    float AdditionalPower = 0.0f;
    // Derived from AdditionalPower by ApplyAdditionalPower and added to the curve at every rpm.
    float AdditionalTorque = 0.0f;

    void Awake() override;
    void OnEnable() override;

    // One engine step; answers the torque at the wheels.
    float Simulate(float aDT, float aGearboxRpm, bool aSimulateOnly);
    void SetGear(int aGear, bool aFromAuto, bool aSilent);
    void UseNitro(bool aUse);
    void SetNitroLevel(float aLevel);
    void ApplyAdditionalPower(float aPower);
    // True once after each gear change.
    bool IsGearChanged();
    // Turns true 50 rpm before the limiter acts: with the default maximum, above 2950 rpm, while
    // TorqueStep cuts above 3000.
    bool IsEngineCutOff() const { return mCurrentEngineRPM > MaxEngineRPM - 50.0f; }

    float GetRPM() const { return mCurrentEngineRPM; }
    int GetGear() const { return mCurrentGear; }
    const std::string& GetGearStr() const { return mCurrentGearStr; }
    float GetMotorInput() const { return mMotorInput; }
    float GetNitroLevel() const { return mNitroLevel; }
    bool UsingNitro() const { return mUsingNitro; }
    bool ClutchEffect() const { return mClutchEffect; }
    bool AutomaticTransmission() const { return mAutomaticTransmission; }
    void SetAutomaticTransmission(bool aAutomatic) { mAutomaticTransmission = aAutomatic; }
    EAutomaticGearMode AutomaticGearMode() const { return mAutomaticGearMode; }
    void SetAutomaticGearMode(EAutomaticGearMode aMode) { mAutomaticGearMode = aMode; }
    void SetThrottleInput(float aThrottle) { mInputThrottle = aThrottle; }
    float ThrottleInput() const { return mInputThrottle; }
    float GetFinalRatio() const;
    float SimulationTime() const { return mSimulationTime; }
    int GearCount() const { return static_cast<int>(GearRatio.size()); }

    float MaxStandartPower() const { return mMaxStandartPower; }
    float MaxStandartTorque() const { return mMaxStandartTorque; }
    // The curve's peak is found only when ApplyAdditionalPower runs; until then the standard
    // figures are 0.
    float MaxPower() const { return mMaxStandartPower + AdditionalPower; }
    float MaxTorque() const { return mMaxStandartTorque + AdditionalTorque; }
    float GetEngineTorqeAtRMP(float aRpm) const;

    Event<bool> OnNitroAvailableEvent;
    Event<int> OnShiftGearEvent;
    Event<bool> OnNitroEvent;

    // Every field a performance run may change, so a run can hand the engine back as found.
    struct Snapshot
    {
        // The order matters, because TakeSnapshot fills the struct by position. A new state field
        // needs an entry here, in TakeSnapshot and in RestoreSnapshot.
        int CurrentGear;
        std::string CurrentGearStr;
        bool AutomaticTransmission;
        float InputThrottle, MotorInput;
        bool ForceZero, ForceOne;
        float CurrentEngineRPM, PreviousEngineRPM, RpmForInternalUsage, GearboxRpm;
        bool ClutchEffect, ClutchRpmSmooth;
        ZQVLerp GearChangeLerp;
        bool FirstShot, GearChange;
        float AutoGearChangeTime, SimulationTime;
        bool SimulateOnly;
        float PureTorque, DampingTorque, InertialTorque, ProducedTorque, RadDiff, Val;
        bool EngineCutOff;
        float EngineCutOffTimer, NitroLevel, OldNitroLevel;
        bool UsingNitro;
        float GearChangeTime;
    };
    Snapshot TakeSnapshot() const;
    void RestoreSnapshot(const Snapshot& aSnapshot);

private:
    float RpmStep(float aDT);
    float TorqueStep(float aDT);
    void AutomaticGearboxStep();
    void NitroStep(float aDT);
    void HillAndToe(bool aShiftDown);
    void RebuildGearStr();
    float PowerAt(float aRpm) const;
    float RatioOf(int aGear) const;
    float CurveStep() const { return TorqueCurve500 ? 500.0f : 1000.0f; }
    void RecomputePeakFigures();
    float SoundBase() const;

    // Index into GearRatio: 0 is reverse, 1 neutral, and 2 upwards the forward gears.
    int mCurrentGear = 1;
    std::string mCurrentGearStr = "N";
    bool mAutomaticTransmission = false;
    EAutomaticGearMode mAutomaticGearMode = EAutomaticGearMode::eS;
    float mInputThrottle = 0.0f;
    float mMotorInput = 0.0f;
    bool mForceMotorInputToZero = false;
    bool mForceMotorInputToOne = false;
    float mCurrentEngineRPM = 0.0f;
    float mPreviousEngineRPM = 0.0f;
    // The rpm before the idle floor is applied; RpmStep measures its gap to the gearbox from this
    // value.
    float mRpmForInternalUsage = 0.0f;
    float mGearboxRpm = 0.0f;
    bool mClutchEffect = false;
    bool mClutchRpmSmooth = false;
    ZQVLerp mGearChangeLerp{0.0f, 1.0f, 1.0f};
    bool mFirstShot = false;
    bool mGearChange = false;
    float mAutoGearChangeTime = 0.0f;
    float mSimulationTime = 0.0f;
    // Holds the flag of the latest Simulate call, and SetGear reads it to stay silent and start no
    // timers.
    bool mSimulateOnly = false;
    float mCurrentEnginePureTorque = 0.0f;
    float mEngineDampingTorque = 0.0f;
    float mEngineInertialTorque = 0.0f;
    float mEngineProducedTorque = 0.0f;
    float mEngineEngineRadDiff = 0.0f;
    // Velocity that SmoothDamp carries between steps for mEngineEngineRadDiff; it must persist for
    // the smoothing to work.
    float mVal = 0.0f;
    bool mEngineCutOff = false;
    // Starts beyond the 0.2 s cut-off window, so a new engine does not begin with its throttle
    // cut.
    float mEngineCutOffTimer = 1.0f;
    float mNitroLevel = 100.0f;
    // Starts at 0 while mNitroLevel starts at 100, so the first step announces that nitro is
    // available.
    float mOldNitroLevel = 0.0f;
    bool mUsingNitro = false;
    float mNitriousMiddlePitchStart = 0.0f;
    float mSoundEffectVolume = 0.0f;
    float mMaxStandartPower = 0.0f;
    int mMaxStandartPowerRPMIndex = 0;
    float mMaxStandartTorque = 0.0f;
    DelayedInvoke mForceZeroClear;
    DelayedInvoke mForceOneClear;
};

} // namespace vel
