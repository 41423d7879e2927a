/*
 * Offers clock readings packed as numbers, easing functions, and Smoothing, which moves a value to
 * a target with limited speed and acceleration. Each Smooth call takes the current position and
 * returns the next. Between calls it keeps the speed, the direction and the distance used for
 * speeding up, from which it chooses to accelerate, cruise or brake. Every result passes through
 * Arrive, which stops exactly on the target and clears the move.
 */
#include "game/shell/utils/Common.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace vel
{
namespace
{
constexpr std::time_t EPOCH_2015 = 1420070400;

bool LocalNow(std::tm& aOut)
{
    const std::time_t now = std::time(nullptr);
    return localtime_r(&now, &aOut) != nullptr;
}
} // namespace

int64_t Common::GetTimeSeconds() { return static_cast<int64_t>(std::time(nullptr) - EPOCH_2015); }

int64_t Common::GetDateWithSeconds()
{
    std::tm local{};
    if (!LocalNow(local))
        return 0;
    // Two digits per field after the year, so 5 March at 07:08:09 ends in 0305070809. The LL
    // factors keep the product out of 32-bit arithmetic.
    return (local.tm_year + 1900) * 10000000000LL + (local.tm_mon + 1) * 100000000LL + local.tm_mday * 1000000LL +
           local.tm_hour * 10000LL + local.tm_min * 100LL + local.tm_sec;
}

int32_t Common::GetDate()
{
    std::tm local{};
    if (!LocalNow(local))
        return 0;
    const int64_t date =
        (local.tm_year + 1900) * 1000000LL + (local.tm_mon + 1) * 10000LL + local.tm_mday * 100LL + local.tm_hour;
    // Year, month, day and hour fit in 32 bits through the year 2147; from 2148 on the answer is
    // 0.
    return date > INT32_MAX ? 0 : static_cast<int32_t>(date);
}

bool Common::IsAppInstalled(std::string_view) { return true; }

float Common::SmoothStep(float aFrom, float aTo, float aT)
{
    const float t = std::clamp(aT, 0.0f, 1.0f);
    // Flat at both ends: t of 0.25 gives 0.15625, so 0 to 10 yields 1.5625.
    const float u = 3.0f * t * t - 2.0f * t * t * t;
    return aFrom + (aTo - aFrom) * u;
}

float Common::InertialDamp(float aPreviousValue, float aTargetValue, float aSmoothTime, float aDT)
{
    if (aSmoothTime == 0.0f)
        return aTargetValue;
    const float d = aPreviousValue - aTargetValue;
    // Removes the share aDT / aSmoothTime of the gap: from 10 towards 0 with smooth time 0.5 and
    // step 0.1 the result is 8.
    return d + d * (-1.0f / aSmoothTime) * aDT + aTargetValue;
}

float Common::Smoothing::Smooth(float aDt, float aCurrent, float aTarget, float aSpeed, float aAcc)
{
    float speed = std::fabs(aSpeed);
    float acc = std::fabs(aAcc);
    // A total distance of 0 marks that no move is under way, so the next call measures a new one
    // even for the same target.
    if (aTarget != mTarget || mTotalDistanceABS == 0.0f)
    {
        mTarget = aTarget;
        mTotalDistance = aTarget - aCurrent;
        mTotalDistanceABS = std::fabs(mTotalDistance);
        const bool negative = aTarget < aCurrent;
        if (mAccDistance != 0.0f && negative != mNegative)
            mCanMergeEarly = true;
        mMerging = false;
        mNegative = negative;
    }
    if (mNegative)
    {
        speed = -speed;
        acc = -acc;
    }
    if (mTotalDistanceABS <= 0.0f)
        return Arrive(aCurrent, aTarget, false);

    const float step = mCurrentSpeed * aDt;
    if (acc == 0.0f)
        return Arrive(aCurrent + step, aTarget, false);

    const float halfAccStep = 0.5f * acc * aDt * aDt;
    if (!mMerging && std::fabs(mCurrentSpeed) < std::fabs(speed))
    {
        float displacement;
        // Speeding up may use half of the way, since braking needs as much again: in a move of 10
        // it ends once more than 5 is covered.
        if (std::fabs(2.0f * mAccDistance) <= mTotalDistanceABS)
        {
            displacement = step + halfAccStep;
            mCurrentSpeed += acc * aDt;
            mAccDistance += displacement;
        }
        else if (mCanMergeEarly)
        {
            displacement = step + halfAccStep;
            mCurrentSpeed += acc * aDt;
        }
        else
            return Brake(aCurrent + step - halfAccStep, aTarget, acc * aDt);
        return Arrive(aCurrent + displacement, aTarget, true);
    }
    if (std::fabs(aTarget - aCurrent) >= std::fabs(mAccDistance))
    {
        mCurrentSpeed = speed;
        return Arrive(aCurrent + step, aTarget, false);
    }
    // Braking takes the speed below the limit; without this flag the next call could enter the
    // speeding-up branch again.
    mMerging = true;
    return Brake(aCurrent + step - halfAccStep, aTarget, acc * aDt);
}

// In single precision the braking can stop short of the target and reverse, which made
// the follower swing around it for ever: a brake that would stop the motion ends the move.
float Common::Smoothing::Brake(float aPosition, float aTarget, float aSpeedLoss)
{
    mCurrentSpeed -= aSpeedLoss;
    const bool stopped = mNegative ? mCurrentSpeed >= 0.0f : mCurrentSpeed <= 0.0f;
    return Arrive(stopped ? aTarget : aPosition, aTarget, true);
}

float Common::Smoothing::Arrive(float aPosition, float aTarget, bool aClearMergeEarly)
{
    // Reaching or passing the target counts, judged by the direction of travel, so an overshoot is
    // pulled back onto it.
    const bool arrived = mNegative ? aPosition <= aTarget : aPosition >= aTarget;
    if (!arrived)
        return aPosition;
    mTotalDistanceABS = 0.0f;
    mCurrentSpeed = 0.0f;
    mAccDistance = 0.0f;
    if (aClearMergeEarly)
        mCanMergeEarly = false;
    return aTarget;
}

bool Common::Smoothing::IsMergered(float aCurrent, float aTarget) const
{
    // Uses the direction stored by the latest Smooth call that began a move.
    return mNegative ? aCurrent <= aTarget : aCurrent >= aTarget;
}

} // namespace vel
