/*
 * Keeps a simple driving state behind the vehicle interface, so race, camera and display code can
 * ask it the same questions as a full car. Speed is held in km/h, and the metres-per-second
 * accessors convert by 3.6 on the way in and out. Gear and revs have no field of their own: they
 * are worked out on request, while distance, nitro and the timers are stored totals that the
 * getters hand back. A new car begins paused and not started, at the minimum speed.
 */
#pragma once

#include "game/scenes/StandInVehicleControl.h"
#include "game/vehicle/car/IVehicleInterface.h"

namespace vel
{

// The player car of a track scene until the car model lands: drives itself up to a cruising
// speed (the down arrow brakes), changes lanes on the left and right arrows, counts time in
// the oncoming lane of a two-way road, and reads out speed, gear and revs for the display.
class StandInRaceCar : public StandInVehicleControl, public IVehicleInterface
{
public:
    // In km/h, like the two speeds below; a new car begins at this one, about 11.1 m/s.
    static constexpr float MIN_SPEED = 40.0f;
    static constexpr float CRUISE_SPEED = 130.0f;
    static constexpr float TOP_SPEED = 180.0f;

    static void RegisterTemplate();

    void Update() override;

    float CurrentSpeedMs() const override { return mSpeed / 3.6f; }
    // Takes the value as given, with no clamp to the speed limits above: 10 m/s is stored as 36
    // km/h.
    void SetCurrentSpeedMs(float aSpeedMs) override { mSpeed = aSpeedMs * 3.6f; }
    float Mass() const override { return 1300.0f; }

    void StartRace(bool aResetDistanceMeter) override;
    void PauseRace(bool aApplyMinimumSpeed) override;
    void ResetVehicle(bool aResetSpeed) override;
    void InitVehicle(bool aResetSpeed) override { ResetVehicle(aResetSpeed); }
    void SetDeltaTransform(const Vector3& aDelta) override;
    float GetSpeed() const override { return mSpeed; }
    float GetSpeedMs() const override { return mSpeed / 3.6f; }
    float GetMaxReachedSpeed() const override { return mMaxSpeed; }
    float GetRPM() const override;
    int GetGear() const override;
    // Built from GetGear on each call, so the text and the number cannot disagree.
    std::string GetGearStr() const override { return std::to_string(GetGear()); }
    float GetMaxRPM() const override { return 7000.0f; }
    float GetRedLineRPM() const override { return 6500.0f; }
    float GetGaugeMaxRPM() const override { return 8000.0f; }
    // The cast drops the fraction: 999.9 reads as 999.
    int GetDistanceMeters() const override { return static_cast<int>(mDistance); }
    float GetInstantReverseLineSeconds() const override { return mReverseLine; }
    float GetTotalReverseLineSeconds() const override { return mTotalReverseLine; }
    float GetTotalHighSpeedSeconds() const override { return mTotalHighSpeed; }
    // Clamped to 0-100, so a refill past full stays at 100 and a drain below empty stays at 0.
    void SetNitroLevel(float aLevel) override { mNitro = aLevel < 0.0f ? 0.0f : (aLevel > 100.0f ? 100.0f : aLevel); }
    float GetNitroLevel() const override { return mNitro; }
    void SetAutomaticTransmission(bool aAutomatic) override { mAutomatic = aAutomatic; }
    bool IsAutomaticTransmission() const override { return mAutomatic; }
    int CameraMode() const override { return mCameraMode; }
    void SetCameraMode(int aMode) override { mCameraMode = aMode; }
    bool Crashed() const override { return false; }
    // This and the four camera mounts below give the car's own transform, so a view told apart
    // only by its mount sits at the same point.
    Transform* GetTrasnform() const override { return GetTransform(); }
    Transform* GetTopCamTransform() const override { return GetTransform(); }
    Transform* GetDriverTransform() const override { return GetTransform(); }
    Transform* GetHoodTransform() const override { return GetTransform(); }
    Transform* GetBackTransform() const override { return GetTransform(); }

private:
    float mSpeed = MIN_SPEED;
    float mMaxSpeed = 0.0f;
    float mNitro = 0.0f;
    float mReverseLine = 0.0f;
    float mTotalReverseLine = 0.0f;
    float mTotalHighSpeed = 0.0f;
    // A double, because a float would round small steps away once the total is large.
    double mDistance = 0.0;
    double mOriginZ = 0.0;
    bool mOriginSet = false;
    int mTargetLane = 2;
    bool mStarted = false;
    bool mPaused = true;
    bool mAutomatic = true;
    int mCameraMode = 1;
};

} // namespace vel
