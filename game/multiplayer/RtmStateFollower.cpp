/*
 * Turns sparse position samples into a smooth path. Initialise sets the starting point, Apply
 * begins a new interpolation with each sample, and Step advances it every frame. Across the road
 * the smoothed position copies the interpolated one, while along the road it moves at the car's
 * speed times a correction factor that steers it towards the interpolated position.
 */
#include "game/multiplayer/RtmStateFollower.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace vel
{

void RtmStateFollower::Initialise(const Vector3& aPosition)
{
    mReceivedPosition = aPosition;
    mCurrentPositionOnReceived = aPosition;
    mSmoothetPosition = aPosition;
    mInterpolatedPosition = aPosition;
}

void RtmStateFollower::Apply(const RtmMessages::PlayerState& aState, bool aStarted,
                             const Vector3& aShownStart)
{
    mCurrentPositionOnReceived = aStarted ? aShownStart : mReceivedPosition;
    // Height is left out here; it travels as LateralPositionY and is applied to a pivot by the
    // synchroniser.
    mReceivedPosition = Vector3(aState.PositionX, 0.0f, aState.PositionZ);
    mInterploationFraction = 0.0f;
}

void RtmStateFollower::Step(float aDeltaTime, float aSpeed, float aLateralSpeed,
                            const Vector3& aCollisionOffset)
{
    // At a rate of 7 per second the fraction reaches 1 after about 0.143 s. A sample that follows
    // 0.1 s after the last finds it near 0.7, which leaves some slack before extrapolation begins.
    const float fraction = mInterploationFraction + INTERPOLATION_RATE * aDeltaTime;
    mInterploationFraction = fraction;
    if (fraction <= 1.0f)
    {
        mInterpolatedPosition = Vector3::Lerp(mCurrentPositionOnReceived, mReceivedPosition, fraction);
        mdTSum = 0.0f;
    }
    else
    {
        // Caps only the counter; extrapolation continues through mdTSum.
        if (fraction > MAX_FRACTION)
            mInterploationFraction = MAX_FRACTION;
        mdTSum += aDeltaTime;
        mInterpolatedPosition = mReceivedPosition + Vector3(aLateralSpeed, 0.0f, aSpeed) * mdTSum;
    }
    const float predicted =
        mSmoothetPosition.z - aCollisionOffset.z + aDeltaTime * aSpeed * mPredictionCorrection;
    // Positive when the smoothed car lags behind, which raises the speed factor. An error of 10
    // adds 0.02 to it through KP.
    const float error = mInterpolatedPosition.z - predicted;
    const float previous = mOldError;
    mOldError = error;
    mErrorSum += error;
    float correction = mPredictionCorrection + KP * error;
    // Very short frames skip the terms that depend on frame time, since dividing by a tiny or zero
    // dt would make the derivative explode.
    if (aDeltaTime > 0.005f)
        correction += KD * (error - previous) / aDeltaTime + KI * aDeltaTime * mErrorSum;
    // At 30 m/s the car is therefore predicted at 25.5 to 34.5 m/s, however large the error.
    mPredictionCorrection = Mathf::Clamp(correction, MIN_CORRECTION, MAX_CORRECTION);
    mSmoothetPosition = Vector3(mInterpolatedPosition.x, 0.0f, predicted);
}

bool RtmStateFollower::SameState(const RtmMessages::PlayerState& aLeft,
                                 const RtmMessages::PlayerState& aRight)
{
    const auto near = [](float aA, float aB) { return std::fabs(aA - aB) < SAME_STATE_TOLERANCE; };
    return near(aLeft.PositionX, aRight.PositionX) && near(aLeft.LateralPositionY, aRight.LateralPositionY) &&
           near(aLeft.PositionZ, aRight.PositionZ) &&
           near(aLeft.LongitudalRotationX, aRight.LongitudalRotationX) &&
           near(aLeft.SteeringRotationY, aRight.SteeringRotationY) &&
           near(aLeft.LateralRotationZ, aRight.LateralRotationZ) && near(aLeft.SpeedMs, aRight.SpeedMs) &&
           aLeft._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode ==
               aRight._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode;
}

Vector3 RtmStateFollower::PushOutTarget(const Bounds& aShown, const Bounds& aLocal)
{
    if (!aShown.Intersects(aLocal))
        return Vector3();
    const Vector3 a0 = aShown.Min();
    const Vector3 a1 = aShown.Max();
    const Vector3 b0 = aLocal.Min();
    const Vector3 b1 = aLocal.Max();
    // The caller subtracts the result from the position, so a positive dx pushes towards negative
    // x. A shown box at x 1 to 3 against a local one at 2 to 4 gives 1; at 3 to 5 it gives -1.
    float dx = 0.0f;
    if (b0.x < a1.x && a1.x < b1.x)
        dx = a1.x - b0.x;
    else if (a0.x < b1.x)
        dx = a0.x - b1.x;
    const float dz = a1.z > b0.z ? a1.z - b0.z + 0.2f : 0.0f;
    return std::fabs(dx) > std::fabs(dz) ? Vector3(0.0f, 0.0f, dz) : Vector3(dx, 0.0f, 0.0f);
}

} // namespace vel
