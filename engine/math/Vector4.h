/*
 * Value type for four-float arithmetic in which each component, w included, takes part in the
 * lengths, dot products and comparisons. The length-based helpers build on SqrMagnitude and Dot,
 * and most of them compare squared values first so that a square root is taken only when needed.
 * Those that divide by a length or a squared length test for a tiny or zero value beforehand,
 * except the plain division operators, which leave a zero divisor to the caller. The static
 * functions return new values; Normalize, Set, the one-argument Scale and the compound operators
 * change the object in place.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cassert>
#include <cmath>

namespace vel
{

// A 4D vector (homogeneous points, plane equations, shader parameters). operator== is
// approximate: equal when the squared distance is below 1e-10. The direction statics have w = 0.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}
    constexpr Vector4(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ), w(0.0f) {}
    // Implicit, as in the common engine convention: w becomes 0 (or aW).
    constexpr Vector4(const Vector3& aV, float aW = 0.0f) : x(aV.x), y(aV.y), z(aV.z), w(aW) {}
    // Drops w without dividing by it, so a projected homogeneous point must be divided by w before
    // it is converted.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 Up() { return {0.0f, 1.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 Down() { return {0.0f, -1.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 Forward() { return {0.0f, 0.0f, 1.0f, 0.0f}; }
    static constexpr Vector4 Back() { return {0.0f, 0.0f, -1.0f, 0.0f}; }
    static constexpr Vector4 Right() { return {1.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 Left() { return {-1.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int aIndex)
    {
        assert(aIndex >= 0 && aIndex < 4);
        // Where assert is compiled out, any index other than 0, 1 or 2 selects w.
        return aIndex == 0 ? x : (aIndex == 1 ? y : (aIndex == 2 ? z : w));
    }
    float operator[](int aIndex) const
    {
        assert(aIndex >= 0 && aIndex < 4);
        return aIndex == 0 ? x : (aIndex == 1 ? y : (aIndex == 2 ? z : w));
    }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero when the magnitude is at most 1e-5.
    Vector4 Normalized() const
    {
        const float mag = Magnitude();
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float aX, float aY, float aZ, float aW) { x = aX, y = aY, z = aZ, w = aW; }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    Vector4& operator/=(float s) { return *this = *this / s; }
    // The squared bound means a distance of about 1e-5. Such equality is not transitive, so it
    // does not suit hash keys or ordered lookups, and a vector holding NaN is unequal even to
    // itself.
    bool operator==(const Vector4& b) const { return (*this - b).SqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector4& b) const { return !(*this == b); }

    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    void Scale(const Vector4& b) { *this = Scale(*this, b); }
    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t)
    {
        // A t outside [0, 1] extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& aCurrent, const Vector4& aTarget, float aMaxDistanceDelta)
    {
        const Vector4 to = aTarget - aCurrent;
        const float sqrDist = to.SqrMagnitude();
        // The zero test prevents a division by zero below. The sign test matters because squaring
        // hides a negative delta, which is meant to move away from the target: from x = 0 towards
        // x = 10, a delta of 3 gives 3, 12 gives 10 and -2 gives -2.
        if (sqrDist == 0.0f ||
            (aMaxDistanceDelta >= 0.0f && sqrDist <= aMaxDistanceDelta * aMaxDistanceDelta))
            return aTarget;
        return aCurrent + to / std::sqrt(sqrDist) * aMaxDistanceDelta;
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (near) zero.
    static float Angle(const Vector4& aFrom, const Vector4& aTo)
    {
        const float denominator = std::sqrt(aFrom.SqrMagnitude() * aTo.SqrMagnitude());
        if (denominator < 1e-15f)
            return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        const float dot = Mathf::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    static Vector4 Project(const Vector4& aVector, const Vector4& aOnNormal)
    {
        // Dividing by the squared length means the normal need not be unit length: (3, 4, 0, 0) on
        // (2, 0, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0, 0).
        const float sqrMag = Dot(aOnNormal, aOnNormal);
        if (sqrMag < 1.17549435e-38f)
            return Zero();
        return aOnNormal * (Dot(aVector, aOnNormal) / sqrMag);
    }
    static Vector4 ProjectOnPlane(const Vector4& aVector, const Vector4& aPlaneNormal)
    {
        // With a zero normal the projection is zero, so the vector comes back unchanged.
        return aVector - Project(aVector, aPlaneNormal);
    }
    static constexpr Vector4 Reflect(const Vector4& aInDirection, const Vector4& aNormal)
    {
        // The normal must have unit length, since nothing here divides by it. For (1, -1, 0, 0)
        // and normal (0, 1, 0, 0) the dot is -1, the factor 2 and the result (1, 1, 0, 0).
        return aNormal * (-2.0f * Dot(aNormal, aInDirection)) + aInDirection;
    }
    static Vector4 ClampMagnitude(const Vector4& aVector, float aMaxLength)
    {
        const float sqrMag = aVector.SqrMagnitude();
        // (3, 4, 0, 0) with a limit of 2 compares 25 with 4 and becomes (1.2, 1.6, 0, 0).
        if (sqrMag > aMaxLength * aMaxLength)
            return aVector / std::sqrt(sqrMag) * aMaxLength;
        return aVector;
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
};

constexpr Vector4 operator*(float s, const Vector4& v)
{
    return v * s;
}

} // namespace vel
