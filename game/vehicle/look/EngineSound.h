#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/animation/ZQVSmoothDamp.h"
#include "game/vehicle/VehicleAudioSource.h"

namespace vel
{

class EngineSimulator;

// The engine's audio: a throttle layer by load, a low-rpm layer fading out and a high-rpm layer
// fading in as the revs rise, all pitched by the engine speed with a little jitter.
class EngineSound : public Behaviour
{
public:
    Ref<VehicleAudioSource> EngineThrottleSource;
    float EngineThrottleMaxPitch = 2.0f, EngineThrottleMinPitch = 0.6f;
    float EngineThrottleMaxVol = 0.9f, EngineThrottleMinVol = 0.4f;
    Ref<VehicleAudioSource> EngineLowRPMSource;
    float EngineLowRPMMaxPitch = 1.6f, EngineLowRPMMinPitch = 0.6f;
    float EngineLowRPMMaxVol = 0.7f, EngineLowRPMMinVol = 0.0f;
    Ref<VehicleAudioSource> EngineHighRPMSource;
    float EngineHighRPMMaxPitch = 1.7f, EngineHighRPMMinPitch = 0.7f;
    float EngineHighRPMMaxVol = 0.8f, EngineHighRPMMinVol = 0.05f;
    float RPMNoise = 10.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float EngineRPM() const;
    float MotorInput() const { return mMotorInput; }

private:
    void Step();
    void Mix();

    float mMotorInput = 0.0f;
    ZQVSmoothDamp mMotorInputDamp;
    Ref<EngineSimulator> mEngineSimulator;
    bool mGarageMode = false;
    float mEngineSoundLevel = 0.0f;
    bool mEngineSoundEnabled = false;
    bool mFirstEnable = true;
    float mOnRpm = 0.0f;
    float mEngineRPM = 0.0f;
};

} // namespace vel
