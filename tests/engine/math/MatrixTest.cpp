/*
 * Fixes the conventions of Matrix4x4: how its elements are stored, the order in which products
 * apply, and what the camera matrices map to. Expected values come from simple transforms worked
 * out by hand, or from a second route to the same result, such as a product of separate matrices
 * or a matrix times its inverse. Code that reads the raw array or builds view and projection
 * matrices depends on these conventions.
 */
#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace vel
{
using test::ExpectNear;
using test::ExpectSameRotation;

namespace
{
// The row and column are printed because the failing element often tells which part of a transform
// is wrong.
void ExpectIdentity(const Matrix4x4& m, float aTolerance = 1e-4f)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(m(row, col), row == col ? 1.0f : 0.0f, aTolerance) << "at " << row << ", " << col;
}
} // namespace

// Element (row, col) is stored at m[col * 4 + row]. The translation is column 3 and so fills m[12]
// to m[14], and row 3 of column 1 is m[7].
TEST(Matrix4x4, LayoutIsColumnMajor)
{
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    Matrix4x4 s = Matrix4x4::Identity();
    s.SetColumn(1, {5, 6, 7, 8});
    EXPECT_EQ(s(2, 1), 7);
    EXPECT_EQ(s.m[7], 8);
    ExpectNear(t.GetPosition(), {1, 2, 3});
}

// A point is scaled first, then rotated, then moved. MultiplyVector leaves out the move, as a
// direction has no position.
TEST(Matrix4x4, TRSComposesScaleRotateTranslate)
{
    const Vector3 pos(1, 2, 3);
    const Quaternion rot = Quaternion::Euler(20, 40, 60);
    const Vector3 scale(2, 3, 4);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0.5f, -1, 2);
    ExpectNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(p, scale));
    ExpectNear(m.MultiplyPoint(p), pos + rot * Vector3::Scale(p, scale));
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale));
    const Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
    ExpectNear(m.GetPosition(), pos);
    ExpectSameRotation(m.Rotation(), rot);
    ExpectNear(m.LossyScale(), scale);
    // A rotation does not change volume, so the determinant is the product of the scales, 2 * 3 *
    // 4.
    EXPECT_NEAR(m.Determinant(), 24.0f, 1e-3f);

    // A mirrored scale reads back so that TRS rebuilds the matrix.
    const Matrix4x4 mirrored = Matrix4x4::TRS(pos, rot, {-2, 3, 4});
    // A mirror on x can also be expressed as a mirror on another axis with a different rotation.
    // The parts may therefore differ from the inputs, and only the rebuilt matrix is compared.
    const Matrix4x4 rebuilt =
        Matrix4x4::TRS(mirrored.GetPosition(), mirrored.Rotation(), mirrored.LossyScale());
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rebuilt.m[i], mirrored.m[i], 1e-4f);
}

// The projections are included because their last row or depth scaling differs from that of a
// plain transform. Both orders are checked, left and right inverse.
TEST(Matrix4x4, InverseTimesMatrixIsIdentity)
{
    const Matrix4x4 cases[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
        Matrix4x4::TRS({-5, 0.5f, 100}, Quaternion::Euler(-80, 170, 45), {0.5f, 2, 3}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
        Matrix4x4::LookAt({3, 4, 5}, {0, 0, 0}),
    };
    for (const Matrix4x4& m : cases)
    {
        ExpectIdentity(m.Inverse() * m);
        ExpectIdentity(m * m.Inverse());
    }
    // A matrix without an inverse gives the zero matrix and no error, so a caller that cares has
    // to test for it.
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Identity().Determinant(), 1.0f);
    EXPECT_EQ(Matrix4x4::Zero().Determinant(), 0.0f);
}

TEST(Matrix4x4, Transpose)
{
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    const Matrix4x4 t = m.Transpose();
    // Transposing only moves values about, so the comparison can be exact.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(t(row, col), m(col, row));
}

// The camera looks along +z, and depth runs from -1 at the near plane to +1 at the far plane once
// MultiplyPoint has divided by w.
TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne)
{
    struct Case
    {
        float fov, aspect, nearPlane, farPlane;
    };
    const Case cases[] = {{60, 1.5f, 0.3f, 1000}, {90, 1, 1, 10}, {45, 16.0f / 9.0f, 0.01f, 100}};
    for (const Case& c : cases)
    {
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.nearPlane, c.farPlane);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.nearPlane}).z, -1.0f, 1e-4f);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.farPlane}).z, 1.0f, 1e-3f);
        // Clip w is the view depth.
        EXPECT_NEAR((p * Vector4(0, 0, 5, 1)).w, 5.0f, 1e-5f);
        // The top edge of the frustum at the near plane maps to y = +1, the right edge to x = +1.
        const float halfHeight = c.nearPlane * std::tan(c.fov * Mathf::Deg2Rad * 0.5f);
        // The field of view is the vertical one, in degrees: at 90 degrees and a near plane of 1
        // the half height is tan(45) = 1. The width follows from the aspect.
        EXPECT_NEAR(p.MultiplyPoint({0, halfHeight, c.nearPlane}).y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.MultiplyPoint({halfHeight * c.aspect, 0, c.nearPlane}).x, 1.0f, 1e-4f);
    }
}

TEST(Matrix4x4, OrthoAndLookAt)
{
    // The arguments are left, right, bottom, top, near and far, so the two opposite corners of the
    // box map to opposite corners of the -1..1 cube.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    ExpectNear(o.MultiplyPoint({4, 3, 1}), {1, 1, -1});
    ExpectNear(o.MultiplyPoint({-4, -3, 11}), {-1, -1, 1});

    // LookAt is the camera's transform; its inverse is the view matrix, putting the target on +z.
    const Matrix4x4 cam = Matrix4x4::LookAt({0, 0, -10}, {0, 0, 0});
    ExpectNear(cam.GetPosition(), {0, 0, -10});
    ExpectNear(cam.Inverse().MultiplyPoint({0, 0, 0}), {0, 0, 10});
    const Matrix4x4 side = Matrix4x4::LookAt({10, 0, 0}, {0, 0, 0});
    // Seen from x = 10 the origin lies towards -x, so the camera's own forward axis turns to world
    // left.
    ExpectNear(side.MultiplyVector(Vector3::Forward()), Vector3::Left());
    ExpectNear(side.Inverse().MultiplyPoint({0, 0, 0}), {0, 0, 10});
}

TEST(Matrix4x4, MultiplicationAppliesRightOperandFirst)
{
    const Matrix4x4 t = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Rotate first (+z -> +x), then translate.
    ExpectNear((t * r).MultiplyPoint({0, 0, 1}), {11, 0, 0});
    // Here the move comes first: (0, 0, 1) becomes (10, 0, 1), and the quarter turn about y takes
    // x to -z and z to x, giving (1, 0, -10).
    ExpectNear((r * t).MultiplyPoint({0, 0, 1}), {1, 0, -10});
}

} // namespace vel
