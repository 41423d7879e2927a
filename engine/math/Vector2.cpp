#include "engine/math/Vector2.h"

namespace vel
{

Vector2 Vector2::SmoothDamp(const Vector2& aCurrent, Vector2 aTarget, Vector2& aCurrentVelocity,
                            float aSmoothTime, float aMaxSpeed, float aDeltaTime)
{
    aSmoothTime = Mathf::Max(0.0001f, aSmoothTime);
    const float omega = 2.0f / aSmoothTime;
    const float x = omega * aDeltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = aCurrent - aTarget;
    const Vector2 originalTarget = aTarget;
    const float maxChange = aMaxSpeed * aSmoothTime;
    const float sqrMag = change.SqrMagnitude();
    if (sqrMag > maxChange * maxChange)
        change = change / std::sqrt(sqrMag) * maxChange;
    aTarget = aCurrent - change;
    const Vector2 temp = (aCurrentVelocity + change * omega) * aDeltaTime;
    aCurrentVelocity = (aCurrentVelocity - temp * omega) * exp;
    Vector2 output = aTarget + (change + temp) * exp;
    if (Dot(originalTarget - aCurrent, output - originalTarget) > 0.0f)
    {
        output = originalTarget;
        aCurrentVelocity = aDeltaTime != 0.0f ? (output - originalTarget) / aDeltaTime : Zero();
    }
    return output;
}

} // namespace vel
