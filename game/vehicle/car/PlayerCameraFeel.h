#pragma once

#include "engine/math/Vector3.h"
#include "game/data/ECameraMode.h"
#include "game/vehicle/controls/CameraFollowData.h"

namespace vel
{

// The player car's camera feel: the smoothed and shaken acceleration the race camera sways
// with, and the per-view offsets it reads every frame. The car owns it and feeds it its frame.
class PlayerCameraFeel
{
public:
    // What the car's frame hands over.
    struct Inputs
    {
        float SpeedKmh = 0.0f;
        float SpeedMs = 0.0f;
        float LateralSpeed = 0.0f;
        float Throttle = 0.0f;
        float Brake = 0.0f;
        float SmallCrashMagnitude = 0.0f;
        bool CrashSlideCamera = false;
        bool Nitro = false;
        // The gear index the engine is really in (1 neutral, 2 first gear).
        int Gear = 1;
        ECameraMode View = ECameraMode::Overhead;
    };

    void CalculateAcceleratioDatas(float aDT, float aLongitudalAcc, float aLateralAcc, const Inputs& aInputs);

    Vector3 TotalAcceleration() const { return mTotalAcceleration; }
    CameraFollowData& FollowData() { return mCameraFollowData; }
    const CameraFollowData& FollowData() const { return mCameraFollowData; }

private:
    Vector3 mTotalSmoothAcceleration{0.0f, 0.0f, 1.0f};
    Vector3 mTotalNoiseAcceleration;
    Vector3 mTotalAcceleration;
    float mLonAccData = 0.0f;
    CameraFollowData mCameraFollowData;
};

} // namespace vel
