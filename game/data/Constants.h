/*
 * Compile-time direction vectors and rotation factors, shared without any object being made.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vel
{

// Shared vectors and unit factors.
struct Constants
{
    static constexpr Vector2 Vec2Up{0.0f, 1.0f};
    static constexpr Vector2 Vec2Right{1.0f, 0.0f};
    static constexpr Vector3 Vec3Zero{0.0f, 0.0f, 0.0f};
    static constexpr Vector3 Vec3Left{-1.0f, 0.0f, 0.0f};
    static constexpr Vector3 Vec3Forward{0.0f, 0.0f, 1.0f};
    static constexpr Vector3 Vec3Up{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 Vec3Down{0.0f, -1.0f, 0.0f};
    // 60 / (2 * pi): 100 radians per second are about 954.93 turns per minute. RPM2RDS is the
    // inverse.
    static constexpr float RDS2RPM = 9.5493f;
    static constexpr float RPM2RDS = 0.1047197f;
    // 360 degrees over 60 seconds.
    static constexpr float RPM2DEGSEC = 6.0f;
};

} // namespace vel
