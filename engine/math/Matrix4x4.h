#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace vel
{

// A 4x4 matrix, column-major: m[col * 4 + row], so m can be uploaded to OpenGL as is.
// (row, col) reads an element. Matrices act on column vectors: M * v, and (A * B) * v == A * (B * v).
//
// Projection convention: view space is left-handed like the world (+x right, +y up) and the
// camera looks down +z. Perspective and Ortho map it to OpenGL clip space: the near plane goes
// to NDC z = -1, the far plane to +1, and clip w = +z_view for Perspective.
// A camera's view matrix is the inverse of its (rigid) transform: LookAt(eye, target, up).Inverse().
struct Matrix4x4
{
    float m[16] = {0.0f};

    constexpr Matrix4x4() = default;
    // Four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w}
    {
    }

    float& operator()(int aRow, int aCol) { return m[aCol * 4 + aRow]; }
    float operator()(int aRow, int aCol) const { return m[aCol * 4 + aRow]; }

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity()
    {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& aPosition, const Quaternion& aRotation, const Vector3& aScale);
    static Matrix4x4 Translate(const Vector3& aOffset);
    static Matrix4x4 Rotate(const Quaternion& aRotation);
    static Matrix4x4 Scale(const Vector3& aScale);
    // Vertical field of view in degrees; see the projection convention above.
    static Matrix4x4 Perspective(float aFovYDegrees, float aAspect, float aNear, float aFar);
    // x in [left, right] and y in [bottom, top] to [-1, 1]; z in [near, far] to [-1, 1].
    static Matrix4x4 Ortho(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar);
    // The transform of an object at aFrom whose +z looks at aTo (object to world, not a view
    // matrix): TRS(aFrom, Quaternion::LookRotation(aTo - aFrom, aUp), One).
    static Matrix4x4 LookAt(const Vector3& aFrom, const Vector3& aTo, const Vector3& aUp = Vector3::Up());

    // The general inverse; Zero when the matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsIdentity() const { return *this == Identity(); }

    Vector4 GetColumn(int aIndex) const
    {
        return {m[aIndex * 4], m[aIndex * 4 + 1], m[aIndex * 4 + 2], m[aIndex * 4 + 3]};
    }
    Vector4 GetRow(int aIndex) const { return {m[aIndex], m[4 + aIndex], m[8 + aIndex], m[12 + aIndex]}; }
    void SetColumn(int aIndex, const Vector4& aColumn)
    {
        m[aIndex * 4] = aColumn.x, m[aIndex * 4 + 1] = aColumn.y, m[aIndex * 4 + 2] = aColumn.z,
                   m[aIndex * 4 + 3] = aColumn.w;
    }
    void SetRow(int aIndex, const Vector4& aRow)
    {
        m[aIndex] = aRow.x, m[4 + aIndex] = aRow.y, m[8 + aIndex] = aRow.z, m[12 + aIndex] = aRow.w;
    }

    // Full transform with the perspective divide (w == 0 leaves the divide out).
    Vector3 MultiplyPoint(const Vector3& p) const
    {
        const Vector4 r = *this * Vector4(p, 1.0f);
        if (r.w == 0.0f)
            return {r.x, r.y, r.z};
        return Vector3(r.x, r.y, r.z) / r.w;
    }
    // Affine transform (the bottom row is ignored).
    Vector3 MultiplyPoint3x4(const Vector3& p) const
    {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // The translation (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation part of a TRS matrix (scale removed); Identity when degenerate.
    Quaternion Rotation() const;
    // The length of each basis column; x is negated when the matrix mirrors (determinant < 0),
    // so that TRS(GetPosition(), Rotation(), LossyScale()) rebuilds a TRS matrix.
    Vector3 LossyScale() const;

    Matrix4x4 operator*(const Matrix4x4& b) const
    {
        Matrix4x4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                r.m[col * 4 + row] = m[row] * b.m[col * 4] + m[4 + row] * b.m[col * 4 + 1] +
                                     m[8 + row] * b.m[col * 4 + 2] + m[12 + row] * b.m[col * 4 + 3];
        return r;
    }
    Vector4 operator*(const Vector4& v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // Exact, element by element.
    bool operator==(const Matrix4x4& b) const
    {
        for (int i = 0; i < 16; ++i)
            if (m[i] != b.m[i])
                return false;
        return true;
    }
    bool operator!=(const Matrix4x4& b) const { return !(*this == b); }
};

} // namespace vel
