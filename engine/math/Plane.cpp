/*
 * Builds a plane from three points and intersects it with a ray's line.
 */
#include "engine/math/Plane.h"

namespace vel
{

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a))
{
}

bool Plane::Raycast(const Ray& aRay, float& aEnter) const
{
    const float along = Vector3::Dot(aRay.direction, normal);
    const float toPlane = -Vector3::Dot(aRay.origin, normal) - distance;
    // The division below needs a non-zero slope, so a parallel ray misses even when it lies in the
    // plane.
    if (Mathf::Approximately(along, 0.0f))
    {
        aEnter = 0.0f;
        return false;
    }
    aEnter = toPlane / along;
    return aEnter > 0.0f;
}

} // namespace vel
