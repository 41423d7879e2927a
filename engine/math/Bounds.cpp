/*
 * Answers containment, overlap and ray queries on an axis-aligned box. Each query derives the two
 * corners from center and extents through Min() and Max() and works axis by axis, so failing on
 * one axis settles the answer.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace vel
{

bool Bounds::Contains(const Vector3& aPoint) const
{
    const Vector3 lo = Min(), hi = Max();
    return aPoint.x >= lo.x && aPoint.x <= hi.x && aPoint.y >= lo.y && aPoint.y <= hi.y && aPoint.z >= lo.z &&
           aPoint.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& aOther) const
{
    const Vector3 lo = Min(), hi = Max(), oLo = aOther.Min(), oHi = aOther.Max();
    return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z && hi.z >= oLo.z;
}

bool Bounds::IntersectRay(const Ray& aRay, float& aDistance) const
{
    // Slab test over the whole line, then keep the part in front of the origin.
    const Vector3 lo = Min(), hi = Max();
    float tMin = -Mathf::Infinity;
    float tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = aRay.origin[axis];
        const float d = aRay.direction[axis];
        // The line runs parallel to this slab, so dividing by d gives no usable distances; the
        // origin alone decides.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < lo[axis] || o > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        // The line is in the box only where the slab intervals overlap: [1, 4] and [2, 6] leave
        // [2, 4].
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
        if (tMin > tMax)
            return false;
    }
    if (tMax < 0.0f)
        return false;
    aDistance = tMin;
    return true;
}

} // namespace vel
