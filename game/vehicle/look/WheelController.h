/*
 * Keeps one car's wheel state: rpm, rotation, skid flags and the last mark index of each wheel.
 * Simulate and HandleWheelSkidmarks2 are the two entry points that take a time step and the car's
 * speed, while the const getters let other code read the results without changing them.
 * TakeSnapshot and RestoreSnapshot form a pair that carries just rpm and rotation from one moment
 * to another.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicle/VehicleAudioSource.h"

namespace vel
{

// Turns the car's speed into wheel rpm for the engine, spins and steers the visible wheels,
// decides which wheels leave rubber on the road and plays the tyre squeal.
class WheelController : public Behaviour
{
public:
    bool fwd = true;
    bool rwd = false;
    Ref<Transform> FrontLeftAxis, FrontRightAxis, RearLeftAxis, RearRightAxis;
    Ref<VehicleAudioSource> WheelSKidSoundSource;
    float WheelSkidSoundLevel = 1.0f;
    Ref<Transform> FrontLeftSkidPosition, FrontRightSkidPosition, RearLeftSkidPosition, RearRightSkidPosition;

    void Awake() override;

    void Simulate(float aDT, float aSpeedMs, float aSteerAngle, bool aSimulateOnly);
    void HandleWheelSkidmarks2(float aDT, float aSpeedMs, float aThrottle, float aBrake, float aSteering,
                               float aAcceleration, bool aGearChange);

    float WheelRadius() const { return mWheelRadius; }
    // Changes the radius alone; the rpm and rotation already stored keep their values.
    void SetWheelRadius(float aRadius) { mWheelRadius = aRadius; }
    float WheelRPM() const { return mWheelRPM; }
    float WheelRotation() const { return mWheelRotation; }
    bool Spinning() const { return mSpinning; }
    float PowerSpinAccThreshold() const { return mPowerSpinAccThreshold; }
    int LastSkidmarkFL() const { return mLastSkidmarkFL; }
    int LastSkidmarkFR() const { return mLastSkidmarkFR; }
    int LastSkidmarkRL() const { return mLastSkidmarkRL; }
    int LastSkidmarkRR() const { return mLastSkidmarkRR; }

    struct Snapshot
    {
        float WheelRPM, WheelRotation;
    };
    Snapshot TakeSnapshot() const { return {mWheelRPM, mWheelRotation}; }
    // Puts back rpm and rotation only. The spinning flag, the gear-change timer, the sound level
    // and the four mark indices are not part of the snapshot, so they carry on from their present
    // values after a restore.
    void RestoreSnapshot(const Snapshot& aSnapshot)
    {
        mWheelRPM = aSnapshot.WheelRPM;
        mWheelRotation = aSnapshot.WheelRotation;
    }

private:
    int AddMark(const Ref<Transform>& aNode, float aIntensity, int aLastIndex);

    float mWheelRadius = 0.32f;
    float mWheelRPM = 0.0f;
    float mWheelRotation = 0.0f;
    float mPowerSpinAccThreshold = 4.2f;
    float mGearChangeSpinAccThreshold = 2.3f;
    float mSkidSoundLevel = 0.0f;
    bool mSpinning = false;
    float mGearChangeSpinTimer = 0.0f;
    // Each wheel keeps its own index, starting at -1, so the marks of one wheel are tracked apart
    // from those of the others.
    int mLastSkidmarkFL = -1;
    int mLastSkidmarkFR = -1;
    int mLastSkidmarkRL = -1;
    int mLastSkidmarkRR = -1;
};

} // namespace vel
