#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace vel::RenderMath
{

// The renderer's own matrix work, on Matrix4x4's column-major m[16], so that clip-space
// conventions live in one place.

Matrix4x4 Multiply(const Matrix4x4& aA, const Matrix4x4& aB);
Matrix4x4 Inverse(const Matrix4x4& aM);
// Left-handed view space (+z ahead) to GL clip space; aFovY in degrees.
Matrix4x4 Perspective(float aFovY, float aAspect, float aNear, float aFar);
// Pixels (origin bottom-left) to clip space.
Matrix4x4 Orthographic(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar);
// The transpose of the inverse of the upper 3x3, in a 4x4, for normals.
Matrix4x4 NormalMatrix(const Matrix4x4& aModel);
Vector3 TransformPoint(const Matrix4x4& aM, const Vector3& aP);
Vector3 TransformVector(const Matrix4x4& aM, const Vector3& aV);
Vector4 TransformPoint4(const Matrix4x4& aM, const Vector3& aP);
// A view matrix looking from aEye along aForward with aUp.
Matrix4x4 LookTo(const Vector3& aEye, const Vector3& aForward, const Vector3& aUp);

// Six planes (a, b, c, d; inside when a x + b y + c z + d >= 0) of a view-projection.
struct Frustum
{
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4x4& aViewProjection);
    // World-space box given by its centre and half sizes.
    bool Intersects(const Vector3& aCenter, const Vector3& aExtents) const;
};

// A world box around a local box after a transform.
void TransformBounds(const Matrix4x4& aM, const Vector3& aMin, const Vector3& aMax, Vector3& aCenter,
                     Vector3& aExtents);

} // namespace vel::RenderMath
