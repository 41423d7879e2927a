/*
 * Runs the shared damping step for Vector2 in a source file, which keeps the template out of
 * Vector2.h.
 */
#include "engine/math/Vector2.h"

#include "engine/math/SmoothDampVector.h"

namespace vel
{

Vector2 Vector2::SmoothDamp(const Vector2& aCurrent, Vector2 aTarget, Vector2& aCurrentVelocity,
                            float aSmoothTime, float aMaxSpeed, float aDeltaTime)
{
    return SmoothDampVector(aCurrent, aTarget, aCurrentVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
}

} // namespace vel
