/*
 * Steps the car's engine, gearbox and nitro and plays their sounds. Simulate works in a fixed
 * order: rpm from the gearbox speed, torque from that rpm, the automatic gearbox on those fresh
 * figures, then nitro burn. The steps pass values to each other through members, so another order
 * would mix figures from two steps. SetGear opens a clutch phase that RpmStep blends out over
 * later steps. TakeSnapshot and RestoreSnapshot let a simulate-only run be undone.
 */
#include "game/vehicle/car/EngineSimulator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/data/PlayerData.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

namespace
{

constexpr float SOUND_OFF_LEVEL = 0.05f;
constexpr float UP_SHIFT_LIFT_MIN = 0.1f;
constexpr float DOWN_SHIFT_BLIP = 0.25f;

// Halves go to the even neighbour.
float RoundHalfEven(float aValue)
{
    return std::nearbyint(aValue);
}

} // namespace

void EngineSimulator::Awake()
{
    mFirstShot = false;
    const float level = PlayerData::Instance().SoundLevel();
    // Below this level the sound references are dropped, and the null checks in SetGear and
    // UseNitro then skip playback.
    if (level < SOUND_OFF_LEVEL)
    {
        GearChangeSound = nullptr;
        NitrousStartSound = nullptr;
        NitrousMiddleSound = nullptr;
        NitrousEndSound = nullptr;
        return;
    }
    mSoundEffectVolume = level;
    // UseNitro raises this pitch during a burn, so the resting value is kept to ramp from and
    // return to.
    if (VehicleAudioSource* middle = NitrousMiddleSound.Get())
        mNitriousMiddlePitchStart = middle->Pitch();
}

void EngineSimulator::OnEnable()
{
    mFirstShot = true;
}

float EngineSimulator::GetFinalRatio() const
{
    // A shortness of 5 leaves FinalGearRatio unchanged and each step below adds 6%: the defaults
    // 3.5 and 2 give 3.5 * 1.18 = 4.13.
    return FinalGearRatio * ((5.0f - static_cast<float>(FinalGearRatioShortness)) * 0.06f + 1.0f);
}

float EngineSimulator::RatioOf(int aGear) const
{
    if (aGear < 0 || aGear >= GearCount())
        return 0.0f;
    return GearRatio[static_cast<std::size_t>(aGear)];
}

float EngineSimulator::GetEngineTorqeAtRMP(float aRpm) const
{
    if (EngineTorqueCurve.empty())
        return 0.0f;
    const float step = CurveStep();
    const int count = static_cast<int>(EngineTorqueCurve.size());
    // Sample i belongs to i * step rpm. With a 1000 rpm step, 2500 rpm gives i = 2 and a blend
    // halfway between samples 2 and 3. Past the last sample the curve stays flat.
    const int i = static_cast<int>(std::floor(aRpm / step));
    float torque;
    if (i >= count - 1)
        torque = EngineTorqueCurve.back();
    else if (i < 0)
        torque = EngineTorqueCurve.front();
    else
        torque = Mathf::LerpUnclamped(EngineTorqueCurve[static_cast<std::size_t>(i)],
                                      EngineTorqueCurve[static_cast<std::size_t>(i + 1)],
                                      aRpm / step - static_cast<float>(i));
    return torque * TorqueCoefficient;
}

float EngineSimulator::Simulate(float aDT, float aGearboxRpm, bool aSimulateOnly)
{
    // Overwrites the public setting, which keeps the short time until RestoreSnapshot puts the old
    // one back.
    if (aSimulateOnly)
        GearChangeTime = SIMULATE_ONLY_GEAR_CHANGE_TIME;
    mSimulateOnly = aSimulateOnly;
    mGearboxRpm = aGearboxRpm;

    // Only the reported rpm is held at the idle floor; mRpmForInternalUsage keeps the unfloored
    // value.
    mCurrentEngineRPM = std::max(RpmStep(aDT), MinEngineRPM);

    if (mCurrentGear != 1)
    {
        // Limiting and smoothing the rpm change keeps a jump at a gear change from becoming a
        // torque spike in TorqueStep. It needs the previous step's rpm, so mPreviousEngineRPM is
        // updated only further down.
        const float target =
            Mathf::Clamp((mCurrentEngineRPM - mPreviousEngineRPM) * RPM_TO_RAD, -10.0f, 10.0f);
        mEngineEngineRadDiff =
            Mathf::SmoothDamp(mEngineEngineRadDiff, target, mVal, 0.2f, Mathf::Infinity, aDT);
    }
    else
    {
        mEngineEngineRadDiff = 0.0f;
    }

    mEngineProducedTorque = TorqueStep(aDT);

    float wheelTorque =
        EngineToWheelTorqueLoseRatio * mEngineProducedTorque * RatioOf(mCurrentGear) * GetFinalRatio();
    // Forward gears pass no torque during the clutch phase, which RpmStep may already have ended
    // in this step.
    if (mClutchEffect && mCurrentGear >= 2)
        wheelTorque = 0.0f;

    mPreviousEngineRPM = mCurrentEngineRPM;
    AutomaticGearboxStep();
    NitroStep(aDT);
    mSimulationTime += aDT;
    return wheelTorque;
}

float EngineSimulator::RpmStep(float aDT)
{
    if (mCurrentGear == 1)
    {
        // Uses the previous step's torque, as TorqueStep runs later. A torque of 100 with inertia
        // 0.5 over 0.02 s adds 100 / 0.5 * 0.02 * 9.5493, about 38 rpm.
        mRpmForInternalUsage = mPreviousEngineRPM + mEngineProducedTorque / EngineInertia * aDT * RAD_TO_RPM;
        return mRpmForInternalUsage;
    }
    const float target = mGearboxRpm * RatioOf(mCurrentGear) * GetFinalRatio();
    // With a small gap and no blend running, the rpm is locked to the gearbox. From follows along,
    // so a later blend starts at the last locked rpm.
    if (std::fabs(target - mRpmForInternalUsage) < 1000.0f && !mClutchRpmSmooth && !mClutchEffect)
    {
        mGearChangeLerp.Reset();
        mGearChangeLerp.From = target;
        mRpmForInternalUsage = target;
        return target;
    }
    float duration;
    // Reverse and the first forward gear blend slowly; otherwise rising rpm, as on a downshift,
    // takes 0.2 s and falling rpm takes GearChangeTime.
    if (mCurrentGear == 0 || mCurrentGear == 2)
        duration = 0.6f;
    else if (target > mRpmForInternalUsage)
        duration = 0.2f;
    else
        duration = GearChangeTime;

    float result;
    // The first blend after enabling lands on its target at once instead of sweeping up from an
    // old rpm.
    if (mFirstShot)
    {
        mGearChangeLerp.From = target;
        mGearChangeLerp.To = target;
        mGearChangeLerp.Reset();
        mFirstShot = false;
        result = target;
    }
    else
    {
        mGearChangeLerp.To = target;
        result = mGearChangeLerp.Lerp(aDT, duration);
    }
    mClutchRpmSmooth = true;
    // Within 50 rpm the blend counts as done, and clearing mClutchEffect gives the wheels their
    // torque back in this same step.
    if (std::fabs(target - result) < 50.0f)
    {
        mClutchRpmSmooth = false;
        mClutchEffect = false;
    }
    mRpmForInternalUsage = result;
    return result;
}

float EngineSimulator::TorqueStep(float aDT)
{
    const float rpm = mCurrentEngineRPM;
    const float omega = rpm * RPM_TO_RAD;
    // Friction has a fixed part and one that grows with speed: 0.2 at 3000 rpm gives 0.3 + 0.2 *
    // 314 * 0.7, about 44. It is dropped near idle.
    mEngineDampingTorque = EngineFriction * 1.5f + EngineFriction * omega * 0.7f;
    if (rpm > -MinEngineRPM && rpm < MinEngineRPM + 20.0f)
        mEngineDampingTorque = 0.0f;
    mEngineInertialTorque = (mCurrentGear != 1 && aDT > 0.0f) ? mEngineEngineRadDiff / aDT * 0.5f : 0.0f;

    // The forced values reach only mMotorInput. The local throttle keeps the driver's input, so a
    // lift or blip leaves the torque unchanged.
    float throttle = mInputThrottle;
    if (mForceMotorInputToZero)
        mMotorInput = 0.0f;
    else if (mForceMotorInputToOne)
        mMotorInput = 1.0f;

    mEngineCutOff = rpm > MaxEngineRPM;
    if (mEngineCutOff)
        mEngineCutOffTimer = 0.0f;
    // The cut lasts about 0.2 s after the rpm was last over the maximum, and it overrides a forced
    // motor input.
    if (mEngineCutOff || mEngineCutOffTimer < 0.2f)
    {
        throttle = 0.0f;
        mMotorInput = 0.0f;
        mEngineCutOffTimer += aDT;
    }
    else if (!mForceMotorInputToZero && !mForceMotorInputToOne)
    {
        mMotorInput = throttle;
    }

    if (mUsingNitro)
        throttle *= NitroConstant;

    mCurrentEnginePureTorque = GetEngineTorqeAtRMP(rpm);
    // Damping cancels out at a throttle of 1, leaving the curve plus AdditionalTorque less
    // inertia. At 0 only engine braking and inertia remain.
    return throttle * (mCurrentEnginePureTorque + mEngineDampingTorque + AdditionalTorque) -
           mEngineDampingTorque - mEngineInertialTorque;
}

float EngineSimulator::PowerAt(float aRpm) const
{
    return aRpm * (GetEngineTorqeAtRMP(aRpm) + AdditionalTorque) / HP_FACTOR;
}

void EngineSimulator::AutomaticGearboxStep()
{
    if (!mAutomaticTransmission)
        return;
    const int top = GearCount() - 1;
    // Near the limiter the next gear is taken without comparing power, and no downshift is
    // considered.
    if (mCurrentEngineRPM > MaxEngineRPM - 50.0f)
    {
        if (mCurrentGear < top)
            SetGear(mCurrentGear + 1, true, false);
        return;
    }
    const float p0 = mCurrentEngineRPM * (mCurrentEnginePureTorque + AdditionalTorque) / HP_FACTOR;
    const float wheels = mGearboxRpm * GetFinalRatio();
    if (mCurrentGear < top)
    {
        const float r = wheels * RatioOf(mCurrentGear + 1);
        // Compares power at the rpm the next gear would give; a tie goes to the higher gear.
        if (PowerAt(r) >= p0)
        {
            SetGear(mCurrentGear + 1, true, false);
            return;
        }
    }
    if (mCurrentGear >= 3)
    {
        float best = p0;
        int candidate = mCurrentGear;
        for (int i = mCurrentGear - 1; i >= 2; --i)
        {
            const float r = wheels * RatioOf(i);
            const float p = PowerAt(r);
            // The margin of 0.5 stops hunting between gears of nearly equal power. From a present
            // power of 100, a gear offering 100.4 is passed over and one offering 103 is taken.
            if (r < MaxEngineRPM - 400.0f && p > best + 0.5f)
            {
                candidate = i;
                best = p;
            }
        }
        if (candidate < mCurrentGear)
            SetGear(candidate, true, false);
    }
}

void EngineSimulator::SetGear(int aGear, bool /*aFromAuto*/, bool aSilent)
{
    if (aGear == mCurrentGear)
        return;
    // In automatic mode this also holds back requests from outside the gearbox step. A stored time
    // of 0 means no change has been timed yet.
    if (mAutomaticTransmission && mAutoGearChangeTime > 0.0f &&
        mSimulationTime - mAutoGearChangeTime <= AUTO_SHIFT_PAUSE)
        return;
    // The throttle lift and blip only shape the sound; a performance run is silent and must
    // leave no timer behind that would change the car after the run.
    if (aGear >= 2 && !mSimulateOnly)
        HillAndToe(aGear < mCurrentGear);
    mCurrentGear = aGear;
    mClutchEffect = true;
    mGearChange = true;
    mAutoGearChangeTime = mSimulationTime;
    RebuildGearStr();
    // The gear state above changes even for a silent shift; only the event and the click are held
    // back.
    if (aSilent || mSimulateOnly)
        return;
    OnShiftGearEvent.Invoke(aGear);
    if (VehicleAudioSource* click = GearChangeSound.Get())
    {
        click->SetVolume(GearChangeSoundVolume * mSoundEffectVolume);
        if (!click->IsPlaying())
            click->Play();
    }
}

// Clears the opposite flag too, because TorqueStep tests the zero flag first and an old lift would
// hide a new blip.
void EngineSimulator::HillAndToe(bool aShiftDown)
{
    if (aShiftDown)
    {
        mForceMotorInputToOne = true;
        mForceMotorInputToZero = false;
        mForceOneClear.InvokeLater(*this, DOWN_SHIFT_BLIP, [this] { mForceMotorInputToOne = false; });
    }
    else
    {
        mForceMotorInputToZero = true;
        mForceMotorInputToOne = false;
        mForceZeroClear.InvokeLater(*this, std::max(GearChangeTime, UP_SHIFT_LIFT_MIN),
                                    [this] { mForceMotorInputToZero = false; });
    }
}

// The text counts forward gears from 1, so index 3 reads "S2" in automatic and "M2" in manual.
void EngineSimulator::RebuildGearStr()
{
    if (mCurrentGear == 0)
        mCurrentGearStr = "R";
    else if (mCurrentGear == 1)
        mCurrentGearStr = "N";
    else
        mCurrentGearStr = (mAutomaticTransmission ? "S" : "M") + std::to_string(mCurrentGear - 1);
}

bool EngineSimulator::IsGearChanged()
{
    const bool changed = mGearChange;
    mGearChange = false;
    return changed;
}

void EngineSimulator::SetNitroLevel(float aLevel)
{
    if (aLevel == 0.0f)
        OnNitroAvailableEvent.Invoke(false);
    else if (mNitroLevel == 0.0f)
        OnNitroAvailableEvent.Invoke(true);
    mNitroLevel = Mathf::Clamp(aLevel, 0.0f, 100.0f);
}

// Burns 10 units per second, so a full 100 lasts 10 s. Comparing with the previous level catches a
// crossing of zero whether it came from burning or from SetNitroLevel.
void EngineSimulator::NitroStep(float aDT)
{
    if (mUsingNitro)
        mNitroLevel -= 10.0f * aDT;
    if (mNitroLevel > 0.0f && mOldNitroLevel <= 0.0f)
        OnNitroAvailableEvent.Invoke(true);
    else if (mOldNitroLevel > 0.0f && mNitroLevel <= 0.0f)
        OnNitroAvailableEvent.Invoke(false);
    mOldNitroLevel = mNitroLevel;
}

float EngineSimulator::SoundBase() const
{
    return mSoundEffectVolume * EnvManager::Instance().GetSmoothSoundLevel();
}

// The sound ramps advance by one frame's time per call, so a burn needs a call each frame. With
// the level used up, even a true aUse takes the switch-off path. Listeners of OnNitroEvent get
// true on each burning call.
void EngineSimulator::UseNitro(bool aUse)
{
    VehicleAudioSource* start = NitrousStartSound.Get();
    VehicleAudioSource* middle = NitrousMiddleSound.Get();
    VehicleAudioSource* end = NitrousEndSound.Get();
    if (mNitroLevel > 0.0f && aUse)
    {
        OnNitroEvent.Invoke(true);
        mUsingNitro = true;
        if (start && middle)
        {
            const float v = SoundBase();
            if (!start->IsPlaying() && !middle->IsPlaying())
            {
                start->SetVolume(v * NitrousStartSoundVolume);
                start->Play();
            }
            // The middle sound joins once the start sound is 0.2 s along. Its pitch climbs 0.3 at
            // 0.0625 per second, taking 4.8 s.
            if (start->Time() > 0.2f || middle->IsPlaying())
            {
                const float dt = Time::DeltaTime();
                middle->SetVolume(Mathf::MoveTowards(middle->Volume(), v * NitrousMiddleSoundVolume, dt));
                middle->SetPitch(
                    Mathf::MoveTowards(middle->Pitch(), mNitriousMiddlePitchStart + 0.3f, 0.0625f * dt));
                if (!middle->IsPlaying())
                    middle->Play();
            }
        }
        return;
    }
    if (mUsingNitro)
        OnNitroEvent.Invoke(false);
    mUsingNitro = false;
    if (end && start && middle && middle->IsPlaying())
    {
        middle->SetPitch(mNitriousMiddlePitchStart);
        middle->SetVolume(0.0f);
        start->Stop();
        middle->Stop();
        if (!end->IsPlaying())
        {
            end->SetVolume(SoundBase() * NitrousEndSoundVolume);
            end->Play();
        }
    }
}

void EngineSimulator::RecomputePeakFigures()
{
    float peakTorque = 0.0f;
    float peakPowerProduct = 0.0f;
    int peakIndex = 0;
    // Power grows with sample * i, so that product is enough to find the peak. Samples 0, 300,
    // 400, 350 at 1000 rpm steps give 300, 800 and 1050: index 3, power 1050 * 1000 / 7120.48,
    // rounded to 147, and torque 400.
    for (int i = 1; i < static_cast<int>(EngineTorqueCurve.size()); ++i)
    {
        const float sample = EngineTorqueCurve[static_cast<std::size_t>(i)];
        peakTorque = std::max(peakTorque, sample);
        if (sample * static_cast<float>(i) > peakPowerProduct)
        {
            peakPowerProduct = sample * static_cast<float>(i);
            peakIndex = i;
        }
    }
    mMaxStandartPower = RoundHalfEven(peakPowerProduct * CurveStep() / HP_FACTOR);
    mMaxStandartTorque = RoundHalfEven(peakTorque);
    mMaxStandartPowerRPMIndex = peakIndex;
}

void EngineSimulator::ApplyAdditionalPower(float aPower)
{
    AdditionalPower = aPower;
    // Must run first, as it finds the peak index used below. With index 3, 1000 rpm steps and 50
    // extra power, the added torque is 50 * 7120.48 / 3000, about 119.
    RecomputePeakFigures();
    // A curve with no sample past the first has no peak rpm to spread the power over.
    AdditionalTorque =
        mMaxStandartPowerRPMIndex > 0
            ? aPower * HP_FACTOR / (static_cast<float>(mMaxStandartPowerRPMIndex) * CurveStep())
            : 0.0f;
}

EngineSimulator::Snapshot EngineSimulator::TakeSnapshot() const
{
    // The values are matched by position, so this list must keep the order of the fields in
    // Snapshot.
    return {mCurrentGear,
            mCurrentGearStr,
            mAutomaticTransmission,
            mInputThrottle,
            mMotorInput,
            mForceMotorInputToZero,
            mForceMotorInputToOne,
            mCurrentEngineRPM,
            mPreviousEngineRPM,
            mRpmForInternalUsage,
            mGearboxRpm,
            mClutchEffect,
            mClutchRpmSmooth,
            mGearChangeLerp,
            mFirstShot,
            mGearChange,
            mAutoGearChangeTime,
            mSimulationTime,
            mSimulateOnly,
            mCurrentEnginePureTorque,
            mEngineDampingTorque,
            mEngineInertialTorque,
            mEngineProducedTorque,
            mEngineEngineRadDiff,
            mVal,
            mEngineCutOff,
            mEngineCutOffTimer,
            mNitroLevel,
            mOldNitroLevel,
            mUsingNitro,
            GearChangeTime};
}

// Writes the fields directly instead of calling SetGear or SetNitroLevel, so restoring sets off no
// events, sounds or shift timers.
void EngineSimulator::RestoreSnapshot(const Snapshot& aSnapshot)
{
    mCurrentGear = aSnapshot.CurrentGear;
    mCurrentGearStr = aSnapshot.CurrentGearStr;
    mAutomaticTransmission = aSnapshot.AutomaticTransmission;
    mInputThrottle = aSnapshot.InputThrottle;
    mMotorInput = aSnapshot.MotorInput;
    mForceMotorInputToZero = aSnapshot.ForceZero;
    mForceMotorInputToOne = aSnapshot.ForceOne;
    mCurrentEngineRPM = aSnapshot.CurrentEngineRPM;
    mPreviousEngineRPM = aSnapshot.PreviousEngineRPM;
    mRpmForInternalUsage = aSnapshot.RpmForInternalUsage;
    mGearboxRpm = aSnapshot.GearboxRpm;
    mClutchEffect = aSnapshot.ClutchEffect;
    mClutchRpmSmooth = aSnapshot.ClutchRpmSmooth;
    mGearChangeLerp = aSnapshot.GearChangeLerp;
    mFirstShot = aSnapshot.FirstShot;
    mGearChange = aSnapshot.GearChange;
    mAutoGearChangeTime = aSnapshot.AutoGearChangeTime;
    mSimulationTime = aSnapshot.SimulationTime;
    mSimulateOnly = aSnapshot.SimulateOnly;
    mCurrentEnginePureTorque = aSnapshot.PureTorque;
    mEngineDampingTorque = aSnapshot.DampingTorque;
    mEngineInertialTorque = aSnapshot.InertialTorque;
    mEngineProducedTorque = aSnapshot.ProducedTorque;
    mEngineEngineRadDiff = aSnapshot.RadDiff;
    mVal = aSnapshot.Val;
    mEngineCutOff = aSnapshot.EngineCutOff;
    mEngineCutOffTimer = aSnapshot.EngineCutOffTimer;
    mNitroLevel = aSnapshot.NitroLevel;
    mOldNitroLevel = aSnapshot.OldNitroLevel;
    mUsingNitro = aSnapshot.UsingNitro;
    GearChangeTime = aSnapshot.GearChangeTime;
}

} // namespace vel
