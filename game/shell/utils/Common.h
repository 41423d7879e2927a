#pragma once

#include <cstdint>
#include <string_view>

namespace vel
{

// Clock numbers, the installed-application query and small smoothing functions.
class Common
{
public:
    static constexpr float RAD2DEG = 57.29578f;
    static constexpr float DEG2RAD = 0.017453292f;

    // Whole UTC seconds since 2015-01-01 00:00:00.
    static int64_t GetTimeSeconds();
    // Local "yyyyMMddHHmmss" as a number; 0 when it cannot be read.
    static int64_t GetDateWithSeconds();
    // Local "yyyyMMddHH" as a number; 0 when it cannot be read.
    static int32_t GetDate();

    // No installed-application query exists off Android: every other platform answers true.
    static bool IsAppInstalled(std::string_view aBundleID);

    static float SmoothStep(float aFrom, float aTo, float aT);
    // A zero smooth time gives the target instead of a division by zero.
    static float InertialDamp(float aPreviousValue, float aTargetValue, float aSmoothTime, float aDT);

    // Moves a value toward a target: speed up, cruise at a speed, brake, never passing the target.
    class Smoothing
    {
    public:
        float Smooth(float aDt, float aCurrent, float aTarget, float aSpeed, float aAcc);
        bool IsMergered(float aCurrent, float aTarget) const;

    private:
        float Arrive(float aPosition, float aTarget, bool aClearMergeEarly);
        float Brake(float aPosition, float aTarget, float aSpeedLoss);

        float mCurrentSpeed = 0.0f;
        float mAccDistance = 0.0f;
        float mTarget = 0.0f;
        float mTotalDistanceABS = 0.0f;
        float mTotalDistance = 0.0f;
        bool mNegative = false;
        bool mMerging = false;
        bool mCanMergeEarly = false;
    };
};

} // namespace vel
