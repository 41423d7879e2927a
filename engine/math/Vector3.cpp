/*
 * Runs the shared damping step for Vector3 in a source file, which keeps the template out of
 * Vector3.h.
 */
#include "engine/math/Vector3.h"

#include "engine/math/SmoothDampVector.h"

namespace vel
{

Vector3 Vector3::SmoothDamp(const Vector3& aCurrent, Vector3 aTarget, Vector3& aCurrentVelocity,
                            float aSmoothTime, float aMaxSpeed, float aDeltaTime)
{
    return SmoothDampVector(aCurrent, aTarget, aCurrentVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
}

} // namespace vel
