/*
 * Builds a rotated box and answers bounds, containment, ray and overlap questions about it. The
 * last three project onto the box's axes with dot products, which turns the rotated problem into
 * plain comparisons against the half sizes. This holds while the axes are unit length and at right
 * angles and the extents are not negative, so callers must keep them that way.
 */
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vel
{

OrientedBox OrientedBox::FromRotation(const Vector3& aCenter, const Vector3& aExtents,
                                      const Quaternion& aRotation)
{
    OrientedBox box;
    box.center = aCenter;
    box.extents = aExtents;
    box.axis[0] = aRotation * Vector3::Right();
    box.axis[1] = aRotation * Vector3::Up();
    box.axis[2] = aRotation * Vector3::Forward();
    return box;
}

Bounds OrientedBox::AxisAlignedBounds() const
{
    Vector3 half;
    // The half size on world axis i is the summed reach of the three box axes along it. Extents
    // (1, 1, 1) turned 45 degrees about y give 0.707 + 0 + 0.707 = 1.414 on x.
    for (int i = 0; i < 3; ++i)
        half[i] = std::fabs(axis[0][i]) * extents.x + std::fabs(axis[1][i]) * extents.y +
                  std::fabs(axis[2][i]) * extents.z;
    return Bounds(center, half * 2.0f);
}

bool OrientedBox::Contains(const Vector3& aPoint) const
{
    const Vector3 d = aPoint - center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Vector3::Dot(d, axis[i])) > extents[i])
            return false;
    return true;
}

bool OrientedBox::IntersectRay(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                               float& aDistance, Vector3& aNormal) const
{
    const Vector3 p = aOrigin - center;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float o = Vector3::Dot(p, axis[i]);
        const float d = Vector3::Dot(aDirection, axis[i]);
        const float h = extents[i];
        // A ray parallel to this pair of faces never crosses them, so it is between them for its
        // whole length or not at all. This also keeps the divisions below away from a near-zero d.
        if (std::fabs(d) < 1e-8f)
        {
            if (std::fabs(o) > h)
                return false;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        // Entering through the face that faces against the direction.
        const float sign = d > 0.0f ? -1.0f : 1.0f;
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter)
        {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit)
            return false;
    }
    // With half size 1, origin -3 and direction +1 on an axis, enter is 2 and exit 4. From origin
    // 0, enter is -1, which is rejected, as is a box behind the ray.
    if (enterAxis < 0 || enter < 0.0f || enter > aMaxDistance)
        return false;
    aDistance = enter;
    aNormal = axis[enterAxis] * enterSign;
    return true;
}

bool OrientedBox::Overlaps(const OrientedBox& aOther) const
{
    // Gottschalk's 15-axis test, in this box's frame.
    constexpr float EPSILON = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            r[i][j] = Vector3::Dot(axis[i], aOther.axis[j]);
            // When two edges are nearly parallel their cross product is close to zero, and
            // rounding alone could look like a gap. The margin tips such cases towards overlap.
            absR[i][j] = std::fabs(r[i][j]) + EPSILON;
        }
    const Vector3 d = aOther.center - center;
    const float t[3] = {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
    const Vector3& a = extents;
    const Vector3& b = aOther.extents;

    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > a[i] + b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2])
            return false;
    for (int j = 0; j < 3; ++j)
    {
        const float projected = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(projected) > b[j] + a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j])
            return false;
    }
    // The cross products of one edge from each box catch the gaps that no face axis shows.
    for (int i = 0; i < 3; ++i)
    {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb)
                return false;
        }
    }
    return true;
}

} // namespace vel
