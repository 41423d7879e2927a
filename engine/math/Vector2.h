/*
 * Provides 2D vector arithmetic on a plain pair of floats. Operators and static helpers return new
 * values, while the compound assignments, Normalize and the one-argument Scale compute such a
 * value and store it back into the object. Normalized, Angle and Project test for a near-zero
 * length before dividing. Damping is the one operation defined outside the header.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <cassert>
#include <cmath>

namespace vel
{

// A 2D vector or point (+x right, +y up). operator== is approximate: equal when the squared
// distance is below 1e-10.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float aX, float aY) : x(aX), y(aY) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    float& operator[](int aIndex)
    {
        // The assert is gone in builds with NDEBUG, where every index other than 0 then selects y.
        assert(aIndex >= 0 && aIndex < 2);
        return aIndex == 0 ? x : y;
    }
    float operator[](int aIndex) const
    {
        assert(aIndex >= 0 && aIndex < 2);
        return aIndex == 0 ? x : y;
    }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero when the magnitude is at most 1e-5.
    Vector2 Normalized() const
    {
        const float mag = Magnitude();
        // The threshold keeps a tiny vector from being scaled up into a direction made mostly of
        // rounding error.
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float aX, float aY) { x = aX, y = aY; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // The tolerance makes equality non-transitive: points 0.000008 apart are equal, but two such
    // steps in a line are not.
    bool operator==(const Vector2& b) const { return (*this - b).SqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector2& b) const { return !(*this == b); }

    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    void Scale(const Vector2& b) { *this = Scale(*this, b); }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t)
    {
        // A t outside [0, 1] extrapolates: between 0 and 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& aCurrent, const Vector2& aTarget, float aMaxDistanceDelta)
    {
        const Vector2 to = aTarget - aCurrent;
        const float sqrDist = to.SqrMagnitude();
        // Returning aTarget itself avoids a division by zero and makes arrival exact. A negative
        // delta skips the distance test and moves away from the target. From (0, 0) to (3, 4) with
        // a delta of 2, the distance is 5 and the result is about (1.2, 1.6).
        if (sqrDist == 0.0f ||
            (aMaxDistanceDelta >= 0.0f && sqrDist <= aMaxDistanceDelta * aMaxDistanceDelta))
            return aTarget;
        return aCurrent + to / std::sqrt(sqrDist) * aMaxDistanceDelta;
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (near) zero.
    static float Angle(const Vector2& aFrom, const Vector2& aTo)
    {
        const float denominator = std::sqrt(aFrom.SqrMagnitude() * aTo.SqrMagnitude());
        if (denominator < 1e-15f)
            return 0.0f;
        // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN.
        const float dot = Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    static Vector2 Project(const Vector2& aVector, const Vector2& aOnNormal)
    {
        // Dividing by the squared length means aOnNormal need not be unit: (2, 3) onto (2, 0)
        // gives 4 / 4 = 1, hence (2, 0).
        const float sqrMag = Dot(aOnNormal, aOnNormal);
        if (sqrMag < 1.17549435e-38f)
            return Zero();
        return aOnNormal * (Dot(aVector, aOnNormal) / sqrMag);
    }
    static Vector2 ProjectOnPlane(const Vector2& aVector, const Vector2& aPlaneNormal)
    {
        // Removes the part along the normal, so (2, 3) against (2, 0) leaves (0, 3). A zero normal
        // returns aVector unchanged.
        return aVector - Project(aVector, aPlaneNormal);
    }
    static constexpr Vector2 Reflect(const Vector2& aInDirection, const Vector2& aNormal)
    {
        // Holds for a unit aNormal: (1, -1) off (0, 1) has dot -1, so (0, 2) is added and the
        // result is (1, 1).
        return aNormal * (-2.0f * Dot(aNormal, aInDirection)) + aInDirection;
    }
    static Vector2 ClampMagnitude(const Vector2& aVector, float aMaxLength)
    {
        const float sqrMag = aVector.SqrMagnitude();
        // Comparing squares saves the root for vectors already short enough, and a zero vector
        // cannot reach the division.
        if (sqrMag > aMaxLength * aMaxLength)
            return aVector / std::sqrt(sqrMag) * aMaxLength;
        return aVector;
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b)
    {
        // Works per component, so the result may be neither input: (1, 4) and (3, 2) give (1, 2).
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // As Vector3::SmoothDamp.
    static Vector2 SmoothDamp(const Vector2& aCurrent, Vector2 aTarget, Vector2& aCurrentVelocity,
                              float aSmoothTime, float aMaxSpeed, float aDeltaTime);
};

// Lets the scalar stand on the left, which the member operator cannot accept.
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}

} // namespace vel
