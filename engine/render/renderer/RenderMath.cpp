/*
 * Builds and applies 4x4 matrices stored column by column, so the element in a given row and
 * column sits at m[column * 4 + row] and a translation in m[12] to m[14]. Points are columns on
 * the right, which makes Multiply(projection, view) apply the view first. LookTo, the projections
 * and the frustum planes all rely on +z ahead and on clip z running from -w to w, so a change to
 * one of them means changing the rest. No function keeps state between calls.
 */
#include "engine/render/renderer/RenderMath.h"

#include <cmath>

namespace vel::RenderMath
{

Matrix4x4 Multiply(const Matrix4x4& aA, const Matrix4x4& aB)
{
    Matrix4x4 r = Matrix4x4::Identity();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
        {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += aA.m[k * 4 + row] * aB.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Matrix4x4 Inverse(const Matrix4x4& aM)
{
    const float* m = aM.m;
    float inv[16];
    // inv collects the adjugate: each entry is a signed 3x3 determinant of what remains when one
    // row and one column are struck out. Dividing it by the full determinant gives the inverse.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first column, reusing four cofactors computed above.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Matrix4x4 r = Matrix4x4::Identity();
    // A matrix with no usable inverse, such as one with a zero scale, gives the identity and no
    // signal to the caller. The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21
    // and ends here too.
    if (std::fabs(det) < 1e-20f)
        return r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

Matrix4x4 Perspective(float aFovY, float aAspect, float aNear, float aFar)
{
    // Halves the angle and turns it to radians in one factor. At 90 degrees the tangent is 1 and
    // so is f.
    float f = 1.0f / std::tan(aFovY * 3.14159265358979f / 360.0f);
    Matrix4x4 r = Matrix4x4::Identity();
    for (float& v : r.m)
        v = 0;
    r.m[0] = f / aAspect;
    r.m[5] = f;
    // Together with m[14] this takes aNear to -w and aFar to +w. For near 1 and far 3 they are 2
    // and -3: z = 1 gives -1 with w 1, z = 3 gives 3 with w 3.
    r.m[10] = (aFar + aNear) / (aFar - aNear);
    // Clip w becomes the view-space z, positive in front of the eye.
    r.m[11] = 1;
    r.m[14] = -2 * aFar * aNear / (aFar - aNear);
    return r;
}

Matrix4x4 Orthographic(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar)
{
    Matrix4x4 r = Matrix4x4::Identity();
    for (float& v : r.m)
        v = 0;
    // Scale and offset per axis: from 0 to 800 the scale is 1/400 and the offset -1, so 0 lands on
    // -1 and 800 on 1.
    r.m[0] = 2 / (aRight - aLeft);
    r.m[5] = 2 / (aTop - aBottom);
    r.m[10] = 2 / (aFar - aNear);
    r.m[12] = -(aRight + aLeft) / (aRight - aLeft);
    r.m[13] = -(aTop + aBottom) / (aTop - aBottom);
    r.m[14] = -(aFar + aNear) / (aFar - aNear);
    r.m[15] = 1;
    return r;
}

Matrix4x4 NormalMatrix(const Matrix4x4& aModel)
{
    Matrix4x4 linear = aModel;
    // The translation goes first, or the transpose below would carry it into the bottom row. With
    // a scale of 2 along x the result holds 0.5 there, so transformed normals stay perpendicular
    // but not of unit length.
    linear.m[12] = linear.m[13] = linear.m[14] = 0;
    Matrix4x4 inv = Inverse(linear);
    Matrix4x4 r = Matrix4x4::Identity();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c * 4 + row] = inv.m[row * 4 + c];
    return r;
}

Vector3 TransformPoint(const Matrix4x4& aM, const Vector3& aP)
{
    const float* m = aM.m;
    return Vector3{m[0] * aP.x + m[4] * aP.y + m[8] * aP.z + m[12],
                   m[1] * aP.x + m[5] * aP.y + m[9] * aP.z + m[13],
                   m[2] * aP.x + m[6] * aP.y + m[10] * aP.z + m[14]};
}

Vector3 TransformVector(const Matrix4x4& aM, const Vector3& aV)
{
    const float* m = aM.m;
    return Vector3{m[0] * aV.x + m[4] * aV.y + m[8] * aV.z, m[1] * aV.x + m[5] * aV.y + m[9] * aV.z,
                   m[2] * aV.x + m[6] * aV.y + m[10] * aV.z};
}

Vector4 TransformPoint4(const Matrix4x4& aM, const Vector3& aP)
{
    // Keeps w undivided, so a caller can clip against the eye's plane before it divides.
    const float* m = aM.m;
    return Vector4{
        m[0] * aP.x + m[4] * aP.y + m[8] * aP.z + m[12], m[1] * aP.x + m[5] * aP.y + m[9] * aP.z + m[13],
        m[2] * aP.x + m[6] * aP.y + m[10] * aP.z + m[14], m[3] * aP.x + m[7] * aP.y + m[11] * aP.z + m[15]};
}

Matrix4x4 LookTo(const Vector3& aEye, const Vector3& aForward, const Vector3& aUp)
{
    Vector3 z = aForward.Normalized();
    // Up y and forward z give right x. aUp may lean towards aForward, as y is rebuilt below, but
    // must not be parallel to it: the cross product would have no direction.
    Vector3 x = Vector3::Cross(aUp, z).Normalized();
    Vector3 y = Vector3::Cross(z, x);
    Matrix4x4 r = Matrix4x4::Identity();
    // The axes go in as rows, which undoes the camera's rotation; the dot products then bring the
    // eye to the origin.
    r.m[0] = x.x;
    r.m[4] = x.y;
    r.m[8] = x.z;
    r.m[1] = y.x;
    r.m[5] = y.y;
    r.m[9] = y.z;
    r.m[2] = z.x;
    r.m[6] = z.y;
    r.m[10] = z.z;
    r.m[3] = r.m[7] = r.m[11] = 0;
    r.m[12] = -Vector3::Dot(x, aEye);
    r.m[13] = -Vector3::Dot(y, aEye);
    r.m[14] = -Vector3::Dot(z, aEye);
    r.m[15] = 1;
    return r;
}

Frustum Frustum::FromMatrix(const Matrix4x4& aVp)
{
    const float* m = aVp.m;
    auto row = [m](int aRow) { return Vector4{m[aRow], m[4 + aRow], m[8 + aRow], m[12 + aRow]}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](const Vector4& a, const Vector4& b, float s) {
        return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    Frustum f;
    // Inside means -w <= x <= w, so row 3 plus row 0 and row 3 minus row 0 both give at least 0; y
    // and z follow alike. The planes stay unnormalised, as Intersects needs signs alone.
    f.planes[0] = add(r3, r0, 1);
    f.planes[1] = add(r3, r0, -1);
    f.planes[2] = add(r3, r1, 1);
    f.planes[3] = add(r3, r1, -1);
    f.planes[4] = add(r3, r2, 1);
    f.planes[5] = add(r3, r2, -1);
    return f;
}

bool Frustum::Intersects(const Vector3& aCenter, const Vector3& aExtents) const
{
    for (const Vector4& p : planes)
    {
        float distance = p.x * aCenter.x + p.y * aCenter.y + p.z * aCenter.z + p.w;
        // The box's half size along the plane's normal. If even the corner farthest inward is
        // negative, the box is out. A box beside a frustum corner can pass all six tests while
        // outside, so true means it may be visible.
        float radius =
            std::fabs(p.x) * aExtents.x + std::fabs(p.y) * aExtents.y + std::fabs(p.z) * aExtents.z;
        if (distance + radius < 0)
            return false;
    }
    return true;
}

void TransformBounds(const Matrix4x4& aM, const Vector3& aMin, const Vector3& aMax, Vector3& aCenter,
                     Vector3& aExtents)
{
    Vector3 c{(aMin.x + aMax.x) * 0.5f, (aMin.y + aMax.y) * 0.5f, (aMin.z + aMax.z) * 0.5f};
    Vector3 e{(aMax.x - aMin.x) * 0.5f, (aMax.y - aMin.y) * 0.5f, (aMax.z - aMin.z) * 0.5f};
    aCenter = TransformPoint(aM, c);
    const float* m = aM.m;
    // Absolute values add up each axis's worst case: half sizes of 1 turned 45 degrees about z
    // need about 1.41 along x.
    aExtents = Vector3{std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
                       std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z,
                       std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z};
}

} // namespace vel::RenderMath
