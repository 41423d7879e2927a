/*
 * Builds a ray, storing a near-zero direction as the zero vector.
 */
#include "engine/math/Ray.h"

namespace vel
{

Ray::Ray(const Vector3& aOrigin, const Vector3& aDirection)
    : origin(aOrigin), direction(aDirection.Normalized())
{
}

} // namespace vel
