#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace vel
{

// The plane Dot(normal, p) + distance == 0, with a unit normal. The positive side is the one the
// normal points to.
struct Plane
{
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    Plane() = default;
    // aNormal is normalised.
    Plane(const Vector3& aNormal, float aDistance) : normal(aNormal.Normalized()), distance(aDistance) {}
    Plane(const Vector3& aNormal, const Vector3& aPoint)
        : normal(aNormal.Normalized()), distance(-Vector3::Dot(normal, aPoint))
    {
    }
    // Through three points; the normal follows Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    float GetDistanceToPoint(const Vector3& aPoint) const { return Vector3::Dot(normal, aPoint) + distance; }
    // True when aPoint is strictly on the positive side.
    bool GetSide(const Vector3& aPoint) const { return GetDistanceToPoint(aPoint) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& aPoint) const
    {
        return aPoint - normal * GetDistanceToPoint(aPoint);
    }
    Plane Flipped() const { return Plane(-normal, -distance); }

    // Intersects the ray's line with the plane. aEnter is the signed distance along the ray (0 when
    // the ray is parallel). True only for a hit in front of the origin (aEnter > 0).
    bool Raycast(const Ray& aRay, float& aEnter) const;
};

} // namespace vel
