#pragma once

#include "engine/math/Vector3.h"

namespace vel
{

// A half-line from origin along a unit direction (normalised on construction and by SetDirection).
struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(const Vector3& aOrigin, const Vector3& aDirection);

    void SetDirection(const Vector3& aDirection) { direction = aDirection.Normalized(); }
    Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};

} // namespace vel
