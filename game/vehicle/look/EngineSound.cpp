/*
 * Drives three audio sources from the simulated engine. Awake fixes the scene mode and the sound
 * level, and each Step then either switches the component off in the garage or, with sound
 * enabled, runs Mix. Mix smooths noisy revs and the motor input over frames, so its results build
 * on the values left by the previous run.
 */
#include "game/vehicle/look/EngineSound.h"

#include "engine/math/Random.h"
#include "game/data/Config.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

void EngineSound::Awake()
{
    mEngineSimulator = GetComponent<EngineSimulator>();
    mGarageMode = Config::GameUtils::IsGarageScene();
    mEngineSoundLevel = PlayerData::Instance().SoundLevel();
    mEngineSoundEnabled = mEngineSoundLevel >= 0.05f;
}

void EngineSound::OnEnable()
{
    // The first enabling mixes at once, without waiting for Update; later ones leave it to Update.
    if (!mFirstEnable)
        return;
    mFirstEnable = false;
    Step();
}

void EngineSound::Update()
{
    Step();
}

void EngineSound::Step()
{
    if (mGarageMode)
    {
        SetEnabled(false);
        return;
    }
    if (mEngineSoundEnabled)
        Mix();
}

float EngineSound::EngineRPM() const
{
    return mEngineSimulator ? mEngineSimulator->GetRPM() : 0.0f;
}

void EngineSound::Mix()
{
    EngineSimulator* engine = mEngineSimulator.Get();
    VehicleAudioSource* throttle = EngineThrottleSource.Get();
    VehicleAudioSource* low = EngineLowRPMSource.Get();
    VehicleAudioSource* high = EngineHighRPMSource.Get();
    if (!engine || !throttle || !low || !high)
        return;
    const float rmin = engine->MinEngineRPM;
    const float range = engine->MaxEngineRPM - rmin;
    if (range <= 0.0f)
        return;
    const float volume = mEngineSoundLevel * EnvManager::Instance().GetSmoothSoundLevel();
    Random& random = Random::Shared();
    const float a = engine->GetRPM() + random.Range(-RPMNoise / 5.0f, RPMNoise / 5.0f);
    const float b = a + random.Range(-5.0f * RPMNoise, 5.0f * RPMNoise);
    // Averaging with the last result halves the gap on each call: steady revs of 4000, from 0,
    // read 2000, 3000, 3500. It also softens the noise, which by default is up to 2 for a and a
    // further 50 for b.
    mOnRpm = (mOnRpm + a) / 2.0f;
    mEngineRPM = (b + mEngineRPM) / 2.0f;
    mMotorInput = mMotorInputDamp.SmoothDamp(mMotorInput, engine->GetMotorInput(), 0.2f);
    const float tE = (mEngineRPM - rmin) / range;
    const float tO = (mOnRpm - rmin) / range;

    // At tE 0.5 the defaults give the high layer pitch 1.2 and volume factor 0.425, the low layer
    // 1.1 and 0.35.
    high->SetPitch(EngineHighRPMMinPitch + (EngineHighRPMMaxPitch - EngineHighRPMMinPitch) * tE);
    low->SetPitch(EngineLowRPMMinPitch + (EngineLowRPMMaxPitch - EngineLowRPMMinPitch) * tE);
    high->SetVolume(volume * (EngineHighRPMMinVol + (EngineHighRPMMaxVol - EngineHighRPMMinVol) * tE));
    low->SetVolume(volume * (EngineLowRPMMaxVol - (EngineLowRPMMaxVol - EngineLowRPMMinVol) * tE));
    throttle->SetPitch(EngineThrottleMinPitch + (EngineThrottleMaxPitch - EngineThrottleMinPitch) * tO);
    throttle->SetVolume((EngineThrottleMinVol + (EngineThrottleMaxVol - EngineThrottleMinVol) * tO) * volume *
                        mMotorInput);
    // Started last, so a source begins with this frame's pitch and volume.
    if (!throttle->IsPlaying())
        throttle->Play();
    if (!high->IsPlaying())
        high->Play();
    if (!low->IsPlaying())
        low->Play();
}

} // namespace vel
