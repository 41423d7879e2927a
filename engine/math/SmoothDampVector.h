/*
 * Moves a vector one damped step towards a target and updates the velocity, which the caller keeps
 * for the next step.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <cmath>

namespace vel
{

// The critically damped spring of Vector2::SmoothDamp and Vector3::SmoothDamp, written once
// for any vector type with SqrMagnitude, Dot and Zero.
template <class V>
V SmoothDampVector(const V& aCurrent, V aTarget, V& aCurrentVelocity, float aSmoothTime, float aMaxSpeed,
                   float aDeltaTime)
{
    aSmoothTime = Mathf::Max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    // Approximates e^-x, the decay over this step, without calling the exponential function.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = aCurrent - aTarget;
    const V originalTarget = aTarget;
    const float maxChange = aMaxSpeed * aSmoothTime;
    const float sqrMag = change.SqrMagnitude();
    if (sqrMag > maxChange * maxChange)
        change = change / std::sqrt(sqrMag) * maxChange;
    // Shifts the working target to match the clamped change; originalTarget keeps the real one for
    // the overshoot test.
    aTarget = aCurrent - change;
    const V temp = (aCurrentVelocity + change * omega) * aDeltaTime;
    aCurrentVelocity = (aCurrentVelocity - temp * omega) * exp;
    V output = aTarget + (change + temp) * exp;
    // A positive dot product means output lies beyond the target as seen from aCurrent, so it
    // snaps there and the velocity becomes zero.
    if (V::Dot(originalTarget - aCurrent, output - originalTarget) > 0.0f)
    {
        output = originalTarget;
        aCurrentVelocity = aDeltaTime != 0.0f ? (output - originalTarget) / aDeltaTime : V::Zero();
    }
    return output;
}

} // namespace vel
