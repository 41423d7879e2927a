#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace vel
{

// A rotation as a unit quaternion (x, y, z, w). Frame: left-handed, +x right, +y up, +z forward;
// angles in degrees. A positive rotation about +y turns +z towards +x; about +x it turns +y
// towards +z (so +z tips down); about +z it turns +x towards +y.
// Euler angles apply z, then x, then y: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right)
// * AngleAxis(z, Forward). a * b applies b first, then a. q * v rotates v.
// operator== is approximate: Dot(a, b) > 1 - 1e-6 (so q and -q compare different, as in the
// common engine convention; Angle(a, b) treats them as the same rotation).
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; z applied first, then x, then y.
    static Quaternion Euler(float aX, float aY, float aZ);
    static Quaternion Euler(const Vector3& aDegrees) { return Euler(aDegrees.x, aDegrees.y, aDegrees.z); }
    // Angles (x, y, z) in degrees, each in [0, 360), such that Euler(EulerAngles()) is this
    // rotation. x is in [0, 90] or [270, 360). At gimbal lock (x = +-90) z is 0 and y carries it all.
    Vector3 EulerAngles() const;

    // Rotation of aDegrees about aAxis (need not be unit; a zero axis gives Identity).
    static Quaternion AngleAxis(float aDegrees, const Vector3& aAxis);
    // aDegrees in [0, 360] and a unit axis; Identity gives 0 and +x.
    void ToAngleAxis(float& aDegrees, Vector3& aAxis) const;
    // The rotation whose +z is aForward and whose +y is as close to aUp as possible. A zero
    // aForward gives Identity; aUp parallel to aForward falls back to FromToRotation(Forward, aForward).
    static Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp = Vector3::Up());
    // The shortest rotation taking the direction aFrom to the direction aTo.
    static Quaternion FromToRotation(const Vector3& aFrom, const Vector3& aTo);

    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shortest arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shortest arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Rotates aFrom towards aTo by at most aMaxDegrees (a negative value turns away).
    static Quaternion RotateTowards(const Quaternion& aFrom, const Quaternion& aTo, float aMaxDegrees);
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

    // Unit length; Identity when the length is (near) zero.
    Quaternion Normalized() const
    {
        const float mag = std::sqrt(Dot(*this, *this));
        if (mag < 1.17549435e-38f)
            return Identity();
        return {x / mag, y / mag, z / mag, w / mag};
    }
    void Normalize() { *this = Normalized(); }

    constexpr Quaternion operator*(const Quaternion& b) const
    {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    constexpr Vector3 operator*(const Vector3& v) const
    {
        const float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
        const float xx = x * x2, yy = y * y2, zz = z * z2;
        const float xy = x * y2, xz = x * z2, yz = y * z2;
        const float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    bool operator==(const Quaternion& b) const { return Dot(*this, b) > 0.999999f; }
    bool operator!=(const Quaternion& b) const { return !(*this == b); }
};

} // namespace vel
