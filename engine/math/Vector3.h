#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cassert>
#include <cmath>

namespace vel
{

// A 3D vector or point. World frame: left-handed, +x right, +y up, +z forward.
// operator== is approximate: equal when the squared distance is below 1e-10.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ) {}
    constexpr Vector3(float aX, float aY) : x(aX), y(aY), z(0.0f) {}
    // Implicit, as in the common engine convention: z becomes 0 (or aZ).
    constexpr Vector3(const Vector2& aV, float aZ = 0.0f) : x(aV.x), y(aV.y), z(aZ) {}
    // Drops z.
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    float& operator[](int aIndex)
    {
        assert(aIndex >= 0 && aIndex < 3);
        return aIndex == 0 ? x : (aIndex == 1 ? y : z);
    }
    float operator[](int aIndex) const
    {
        assert(aIndex >= 0 && aIndex < 3);
        return aIndex == 0 ? x : (aIndex == 1 ? y : z);
    }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero when the magnitude is at most 1e-5.
    Vector3 Normalized() const
    {
        const float mag = Magnitude();
        return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float aX, float aY, float aZ) { x = aX, y = aY, z = aZ; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    bool operator==(const Vector3& b) const { return (*this - b).SqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector3& b) const { return !(*this == b); }

    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    void Scale(const Vector3& b) { *this = Scale(*this, b); }
    static constexpr float Dot(const Vector3& a, const Vector3& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual cross product; in the left-handed frame Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& aCurrent, const Vector3& aTarget, float aMaxDistanceDelta)
    {
        const Vector3 to = aTarget - aCurrent;
        const float sqrDist = to.SqrMagnitude();
        if (sqrDist == 0.0f ||
            (aMaxDistanceDelta >= 0.0f && sqrDist <= aMaxDistanceDelta * aMaxDistanceDelta))
            return aTarget;
        return aCurrent + to / std::sqrt(sqrDist) * aMaxDistanceDelta;
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (near) zero.
    static float Angle(const Vector3& aFrom, const Vector3& aTo)
    {
        const float denominator = std::sqrt(aFrom.SqrMagnitude() * aTo.SqrMagnitude());
        if (denominator < 1e-15f)
            return 0.0f;
        const float dot = Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when turning aFrom to aTo is a positive rotation about aAxis
    // (about +y: +z towards +x).
    static float SignedAngle(const Vector3& aFrom, const Vector3& aTo, const Vector3& aAxis)
    {
        const float angle = Angle(aFrom, aTo);
        return Dot(aAxis, Cross(aFrom, aTo)) < 0.0f ? -angle : angle;
    }
    static Vector3 Project(const Vector3& aVector, const Vector3& aOnNormal)
    {
        const float sqrMag = Dot(aOnNormal, aOnNormal);
        if (sqrMag < 1.17549435e-38f)
            return Zero();
        return aOnNormal * (Dot(aVector, aOnNormal) / sqrMag);
    }
    static Vector3 ProjectOnPlane(const Vector3& aVector, const Vector3& aPlaneNormal)
    {
        return aVector - Project(aVector, aPlaneNormal);
    }
    // Reflects aInDirection off the plane whose (unit) normal is aNormal.
    static constexpr Vector3 Reflect(const Vector3& aInDirection, const Vector3& aNormal)
    {
        return aNormal * (-2.0f * Dot(aNormal, aInDirection)) + aInDirection;
    }
    static Vector3 ClampMagnitude(const Vector3& aVector, float aMaxLength)
    {
        const float sqrMag = aVector.SqrMagnitude();
        if (sqrMag > aMaxLength * aMaxLength)
            return aVector / std::sqrt(sqrMag) * aMaxLength;
        return aVector;
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // One critically damped step towards aTarget (Mathf::SmoothDamp on the vector): the change
    // is clamped to aMaxSpeed * aSmoothTime by length, and the step never passes aTarget.
    static Vector3 SmoothDamp(const Vector3& aCurrent, Vector3 aTarget, Vector3& aCurrentVelocity,
                              float aSmoothTime, float aMaxSpeed, float aDeltaTime);
};

constexpr Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}

} // namespace vel
