/*
 * Builds transform and projection matrices, inverts them, and takes a transform apart again into
 * rotation and scale. Everything relies on the column-major layout: elements 0-2, 4-6 and 8-10
 * hold the images of the x, y and z axes, and 12-14 hold the translation. Rotate and LookAt are
 * special cases of TRS. Rotation and LossyScale must be changed together, because they share one
 * convention about which axis carries a mirror.
 */
#include "engine/math/Matrix4x4.h"

namespace vel
{

Matrix4x4 Matrix4x4::TRS(const Vector3& aPosition, const Quaternion& aRotation, const Vector3& aScale)
{
    // Each column is where the matrix sends a unit axis: the axis is rotated, then stretched by
    // its own scale factor. This yields the same matrix as multiplying translation, rotation and
    // scale, without the two products.
    const Vector3 right = aRotation * Vector3::Right() * aScale.x;
    const Vector3 up = aRotation * Vector3::Up() * aScale.y;
    const Vector3 forward = aRotation * Vector3::Forward() * aScale.z;
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(aPosition, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& aOffset)
{
    Matrix4x4 r = Identity();
    r.m[12] = aOffset.x, r.m[13] = aOffset.y, r.m[14] = aOffset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& aRotation)
{
    return TRS(Vector3::Zero(), aRotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& aScale)
{
    Matrix4x4 r = Identity();
    r.m[0] = aScale.x, r.m[5] = aScale.y, r.m[10] = aScale.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float aFovYDegrees, float aAspect, float aNear, float aFar)
{
    // The cotangent of half the vertical angle, so a point on the upper edge of the view lands at
    // NDC y = 1. At 90 degrees f is 1.
    const float f = 1.0f / std::tan(aFovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = aFar - aNear;
    Matrix4x4 r;
    r(0, 0) = f / aAspect;
    r(1, 1) = f;
    // These two terms put the near plane at -1 and the far plane at +1 after the divide by w. With
    // near 1 and far 3 they are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3. aNear and
    // aFar must differ.
    r(2, 2) = (aFar + aNear) / depth;
    r(2, 3) = -2.0f * aFar * aNear / depth;
    // Copies view z into clip w. Element (3, 3) stays 0 from the default constructor, so w is
    // exactly the view depth.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar)
{
    Matrix4x4 r = Identity();
    // Each axis is scaled to a length of 2 and then shifted to centre on 0. For left 0 and right
    // 800 the factor is 1/400 and the shift -1, so x = 800 maps to 1. The two limits of an axis
    // must differ, as their difference is a divisor.
    r(0, 0) = 2.0f / (aRight - aLeft);
    r(1, 1) = 2.0f / (aTop - aBottom);
    r(2, 2) = 2.0f / (aFar - aNear);
    r(0, 3) = -(aRight + aLeft) / (aRight - aLeft);
    r(1, 3) = -(aTop + aBottom) / (aTop - aBottom);
    r(2, 3) = -(aFar + aNear) / (aFar - aNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& aFrom, const Vector3& aTo, const Vector3& aUp)
{
    return TRS(aFrom, Quaternion::LookRotation(aTo - aFrom, aUp), Vector3::One());
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactor expansion (as in the MESA GLU implementation), in double for headroom.
    double a[16], inv[16];
    for (int i = 0; i < 16; ++i)
        a[i] = m[i];
    // inv receives the adjugate, the transposed matrix of cofactors; dividing it by the
    // determinant gives the inverse. The signs alternate like a chessboard, so a term cannot be
    // moved or edited on its own.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors just computed.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // Only an exact zero counts as singular. A nearly singular matrix still goes through and can
    // give very large elements.
    if (det == 0.0)
        return r;
    const double invDet = 1.0 / det;
    for (int i = 0; i < 16; ++i)
        r.m[i] = static_cast<float>(inv[i] * invDet);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = (*this)(col, row);
    return r;
}

float Matrix4x4::Determinant() const
{
    double a[16];
    for (int i = 0; i < 16; ++i)
        a[i] = m[i];
    // The same four cofactors as inv[0], inv[4], inv[8] and inv[12] in Inverse, so the two must
    // stay in step. The result is narrowed to float at the end: a uniform scale of 1e-16 has a
    // determinant near 1e-48, which becomes 0 here although Inverse can still invert that matrix.
    const double c0 = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
                      a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    const double c4 = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
                      a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    const double c8 = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                      a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    const double c12 = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
                       a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    return static_cast<float>(a[0] * c0 + a[1] * c4 + a[2] * c8 + a[3] * c12);
}

Quaternion Matrix4x4::Rotation() const
{
    // The x column is not read, so a mirror along x does not disturb the rotation; LossyScale
    // reports it as a negative x.
    const Vector3 forward(m[8], m[9], m[10]);
    const Vector3 up(m[4], m[5], m[6]);
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const
{
    const Vector3 c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]);
    // The triple product of the axes is the determinant of the upper 3x3 part, negative when an
    // odd number of axes is flipped. Which axis was flipped cannot be recovered, so x takes the
    // sign: an unrotated scale of (1, -2, 1) reads back as (-1, 2, 1), and Rotation then supplies
    // a half turn about z that makes up the difference.
    const float det3 = Vector3::Dot(Vector3::Cross(c0, c1), c2);
    const float sx = c0.Magnitude();
    return {det3 < 0.0f ? -sx : sx, c1.Magnitude(), c2.Magnitude()};
}

} // namespace vel
