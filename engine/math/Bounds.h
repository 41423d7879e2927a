#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace vel
{

// An axis-aligned box: center and extents (half the size). Containment and intersection tests
// include the boundary.
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // aSize is the full size.
    Bounds(const Vector3& aCenter, const Vector3& aSize) : center(aCenter), extents(aSize * 0.5f) {}

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(const Vector3& aSize) { extents = aSize * 0.5f; }
    void SetMinMax(const Vector3& aMin, const Vector3& aMax)
    {
        extents = (aMax - aMin) * 0.5f;
        center = aMin + extents;
    }

    bool Contains(const Vector3& aPoint) const;
    // Grows to include aPoint / aOther.
    void Encapsulate(const Vector3& aPoint)
    {
        SetMinMax(Vector3::Min(Min(), aPoint), Vector3::Max(Max(), aPoint));
    }
    void Encapsulate(const Bounds& aOther)
    {
        Encapsulate(aOther.center - aOther.extents);
        Encapsulate(aOther.center + aOther.extents);
    }
    // Grows the size by aAmount on every axis (the extents by half of it).
    void Expand(float aAmount) { extents += Vector3(aAmount, aAmount, aAmount) * 0.5f; }
    void Expand(const Vector3& aAmount) { extents += aAmount * 0.5f; }
    bool Intersects(const Bounds& aOther) const;
    // True when the ray's half-line meets the box. aDistance is the distance along the ray to
    // where it enters; when the origin is inside, the entry lies behind it and aDistance is
    // negative or zero (so aDistance <= 0 means "started inside"). Untouched on a miss.
    bool IntersectRay(const Ray& aRay, float& aDistance) const;
    bool IntersectRay(const Ray& aRay) const
    {
        float distance;
        return IntersectRay(aRay, distance);
    }
    // The point of the box nearest aPoint (aPoint itself when inside).
    Vector3 ClosestPoint(const Vector3& aPoint) const
    {
        return Vector3::Max(Min(), Vector3::Min(Max(), aPoint));
    }
    float SqrDistance(const Vector3& aPoint) const { return (ClosestPoint(aPoint) - aPoint).SqrMagnitude(); }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

} // namespace vel
