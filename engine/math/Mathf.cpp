/*
 * Moves a value smoothly towards a target over repeated calls, with the caller's velocity variable
 * carrying the state from one call to the next. The angle form only re-expresses the target and
 * then uses the scalar form.
 */
#include "engine/math/Mathf.h"

namespace vel
{

float Mathf::SmoothDamp(float aCurrent, float aTarget, float& aCurrentVelocity, float aSmoothTime,
                        float aMaxSpeed, float aDeltaTime)
{
    aSmoothTime = Max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    // A rational approximation of e^-x, the spring's decay over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = aCurrent - aTarget;
    const float originalTarget = aTarget;
    const float maxChange = aMaxSpeed * aSmoothTime;
    change = Clamp(change, -maxChange, maxChange);
    aTarget = aCurrent - change;
    const float temp = (aCurrentVelocity + omega * change) * aDeltaTime;
    aCurrentVelocity = (aCurrentVelocity - omega * temp) * exp;
    float output = aTarget + (change + temp) * exp;
    // True when the step has passed the target from either side; the value then lands on it and
    // the velocity becomes zero.
    if ((originalTarget - aCurrent > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        aCurrentVelocity = aDeltaTime != 0.0f ? (output - originalTarget) / aDeltaTime : 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float aCurrent, float aTarget, float& aCurrentVelocity, float aSmoothTime,
                             float aMaxSpeed, float aDeltaTime)
{
    // From 350 to 10 the target becomes 370, so results can leave [0, 360).
    aTarget = aCurrent + DeltaAngle(aCurrent, aTarget);
    return SmoothDamp(aCurrent, aTarget, aCurrentVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
}

} // namespace vel
