/*
 * Stands in for the player's car in race tests, with plain public fields as its state. A test
 * writes Speed, ReverseLineSeconds or Travelled, the race reads them back through the interface
 * getters, and Update moves the transform along z. StartRace and PauseRace gate that movement, and
 * the counters record how often the race called in. Speed is in km/h; the metre-per-second
 * accessors convert by 3.6.
 */
#pragma once

#include "game/interfaces/IVehicleInterface.h"
#include "game/race/GameManager.h"
#include "tests/game/race/VehicleControlStub.h"

namespace vel::test
{

// A player car driven by its test: it holds the speed and oncoming-lane time it is given and
// drives forward by the race frame time while started and not paused.
class ScriptedCar : public VehicleControlStub, public IVehicleInterface
{
public:
    float Speed = 40.0f;
    float ReverseLineSeconds = 0.0f;
    float Nitro = 0.0f;
    bool Started = false;
    bool Paused = false;
    int StartCount = 0;
    int PauseCount = 0;
    int ResetCount = 0;
    int CameraModeValue = 0;
    // Stays -1 until the race first sets a parts state.
    int PartsState = -1;
    bool Automatic = true;
    double DistanceOrigin = 0.0;
    // Metres driven, kept apart from the transform so that moving the car back does not shorten
    // its distance. Tests may also set it directly to jump ahead.
    double Travelled = 0.0;
    Vector3 Acceleration = Vector3::Zero();

    void Update() override
    {
        if (!Started || Paused)
            return;
        // Uses the race's own frame time: 120 km/h is 33.3 m/s, so a frame of 1/60 s moves the car
        // about 0.56 m.
        const float step = Speed / 3.6f * GameManager::DeltaTime;
        Travelled += step;
        GetTransform()->SetPosition(GetTransform()->Position() + Vector3(0.0f, 0.0f, step));
    }

    // IVehicleInterface.
    float CurrentSpeedMs() const override { return Speed / 3.6f; }
    void SetCurrentSpeedMs(float aSpeedMs) override { Speed = aSpeedMs * 3.6f; }
    float Mass() const override { return 1200.0f; }

    // What the race reads and drives.
    void StartRace(bool /*aResetDistanceMeter*/) override
    {
        // Also serves as resume, because it clears Paused. The distance flag is ignored, so
        // Travelled carries on.
        Started = true;
        Paused = false;
        ++StartCount;
    }
    void PauseRace(bool /*aApplyMinimumSpeed*/) override
    {
        Paused = true;
        ++PauseCount;
    }
    void ResetVehicle(bool aResetSpeed) override
    {
        ++ResetCount;
        // Position, Travelled and the started and paused flags survive a reset.
        if (aResetSpeed)
            Speed = 40.0f;
    }
    void SetDeltaTransform(const Vector3& aDelta) override
    {
        // Moves the car without touching Travelled.
        GetTransform()->SetPosition(GetTransform()->Position() + aDelta);
    }
    float GetSpeed() const override { return Speed; }
    float GetSpeedMs() const override { return Speed / 3.6f; }
    float GetInstantReverseLineSeconds() const override { return ReverseLineSeconds; }
    int GetDistanceMeters() const override { return static_cast<int>(Travelled); }
    void SetNitroLevel(float aLevel) override { Nitro = aLevel; }
    float GetNitroLevel() const override { return Nitro; }
    void SetAutomaticTransmission(bool aAutomatic) override { Automatic = aAutomatic; }
    bool IsAutomaticTransmission() const override { return Automatic; }
    int CameraMode() const override { return CameraModeValue; }
    void SetCameraMode(int aMode) override { CameraModeValue = aMode; }
    void SetPartsEnabledState(int aType) override { PartsState = aType; }
    Vector3 GetAcceleration() const override { return Acceleration; }
    Transform* GetTrasnform() const override { return GetTransform(); }
    VehiclePerformanceData PerformanceSimulation(float /*aDT*/, float /*aMaxSeconds*/) override { return {}; }

    // Raise the car's events as its sensors would.
    void Overtake(bool aIsRight) { mOnOverTakeEvent.Invoke(aIsRight); }
    // Only raises the event, with a fixed impact vector; the car keeps its speed until something
    // else stops it.
    void Crash(bool aHeavy) { mOnCrashEvent.Invoke(Vector3(0.0f, 0.0f, 1.0f), aHeavy); }
};

} // namespace vel::test
