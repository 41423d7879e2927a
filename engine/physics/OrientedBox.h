#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vel
{

// A box in world space: centre, three unit axes and the half size along each.
struct OrientedBox
{
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 extents;

    static OrientedBox FromRotation(const Vector3& aCenter, const Vector3& aExtents,
                                    const Quaternion& aRotation);

    Bounds AxisAlignedBounds() const;
    bool Contains(const Vector3& aPoint) const;
    // The entry point of a ray (aDirection of unit length) within aMaxDistance. A ray that
    // starts inside the box does not hit it. aNormal is the outward normal of the face entered.
    bool IntersectRay(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, float& aDistance,
                      Vector3& aNormal) const;
    // Separating-axis test; touching boxes overlap.
    bool Overlaps(const OrientedBox& aOther) const;
};

} // namespace vel
