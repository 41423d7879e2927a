#include "engine/math/Vector3.h"

namespace vel
{

Vector3 Vector3::SmoothDamp(const Vector3& aCurrent, Vector3 aTarget, Vector3& aCurrentVelocity,
                            float aSmoothTime, float aMaxSpeed, float aDeltaTime)
{
    aSmoothTime = Mathf::Max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = aCurrent - aTarget;
    const Vector3 originalTarget = aTarget;
    const float maxChange = aMaxSpeed * aSmoothTime;
    const float sqrMag = change.SqrMagnitude();
    if (sqrMag > maxChange * maxChange)
        change = change / std::sqrt(sqrMag) * maxChange;
    aTarget = aCurrent - change;
    const Vector3 temp = (aCurrentVelocity + change * omega) * aDeltaTime;
    aCurrentVelocity = (aCurrentVelocity - temp * omega) * exp;
    Vector3 output = aTarget + (change + temp) * exp;
    if (Dot(originalTarget - aCurrent, output - originalTarget) > 0.0f)
    {
        output = originalTarget;
        aCurrentVelocity = aDeltaTime != 0.0f ? (output - originalTarget) / aDeltaTime : Zero();
    }
    return output;
}

} // namespace vel
