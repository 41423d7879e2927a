#include "engine/math/Quaternion.h"
#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace vel
{
using test::ExpectNear;
using test::ExpectSameRotation;

TEST(Quaternion, PositiveRotationAboutEachAxisIsLeftHanded)
{
    // About +y, +z turns towards +x; about +x, +y turns towards +z (+z tips down); about +z, +x turns to +y.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::Forward(), Vector3::Left());
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    struct Case
    {
        Vector3 euler;
    };
    const Case cases[] = {{{30, 45, 60}}, {{-20, 170, 5}}, {{80, -30, 120}}, {{10, 20, 30}}, {{0, 0, 90}}};
    for (const Case& c : cases)
    {
        const Quaternion expected = Quaternion::AngleAxis(c.euler.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(c.euler.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(c.euler.z, Vector3::Forward());
        ExpectSameRotation(Quaternion::Euler(c.euler), expected, 1e-3f);
    }

    // (90, 90, 90) on +x: z takes +x to +y, x takes +y to +z, y takes +z to +x.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right());
    // (90, 0, 90) on +x: +x -> +y -> +z.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());
    // (0, 90, 90) on +x: +x -> +y, x does nothing, y leaves +y.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::Right(), Vector3::Up());
    // (90, 90, 0) on +y: x takes +y to +z, y takes +z to +x.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right());
    // A known arbitrary case: x 30 then y 90 on forward. x: (0, -sin30, cos30); y 90: (cos30, -sin30, 0).
    ExpectNear(Quaternion::Euler(30, 90, 0) * Vector3::Forward(), Vector3(0.8660254f, -0.5f, 0.0f));
}

TEST(Quaternion, EulerAnglesRoundTrip)
{
    struct Case
    {
        Vector3 in;
        Vector3 expected; // in [0, 360)
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{45, 135, 300}, {45, 135, 300}}, {{-30, -60, -90}, {330, 300, 270}},
        {{89, 10, 20}, {89, 10, 20}},     {{-89, 250, 5}, {271, 250, 5}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{0, 720 + 15, 0}, {0, 15, 0}},
        {{60, 0, 180}, {60, 0, 180}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "in " << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(e, c.expected, 2e-3f);
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
        for (float a : {e.x, e.y, e.z})
        {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Quaternion, EulerAnglesEquivalentTriplesAndGimbalLock)
{
    // x beyond 90 comes back as the equivalent triple with x in [-90, 90].
    const Vector3 e = Quaternion::Euler(120, 0, 0).EulerAngles();
    ExpectNear(e, {60, 180, 180}, 2e-3f);

    // At or near gimbal lock only the rotation is defined: z folds into y, and the rotation survives.
    const Vector3 gimbal[] = {{90, 30, 0},      {90, 30, 20},      {-90, 45, 10}, {270, 0, 0},
                              {89.99f, 40, 50}, {-89.99f, 10, 80}, {90, 0, 0},    {89.9f, 200, 300}};
    for (const Vector3& in : gimbal)
    {
        SCOPED_TRACE(testing::Message() << "in " << in.x << ", " << in.y << ", " << in.z);
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 out = q.EulerAngles();
        ExpectSameRotation(Quaternion::Euler(out), q, 0.05f);
        for (float a : {out.x, out.y, out.z})
        {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(90, 30, 0).EulerAngles(), {90, 30, 0}, 2e-3f);
    // With x = +90, y and z act about the same axis in opposite senses: (90, 30, 20) == (90, 10, 0).
    ExpectNear(Quaternion::Euler(90, 30, 20).EulerAngles(), {90, 10, 0}, 2e-3f);
}

TEST(Quaternion, RotationMatchesTRSMatrix)
{
    const Vector3 eulers[] = {{0, 0, 0}, {30, 45, 60}, {-70, 10, 200}, {90, 0, 45}, {15, -120, 33}};
    const Vector3 vectors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}, {-4, 0.5f, 7}};
    for (const Vector3& e : eulers)
    {
        const Quaternion q = Quaternion::Euler(e);
        const Matrix4x4 m = Matrix4x4::TRS(Vector3::Zero(), q, Vector3::One());
        for (const Vector3& v : vectors)
        {
            ExpectNear(q * v, m.MultiplyVector(v));
            ExpectNear(q * v, m.MultiplyPoint(v));
        }
        // The matrix's rotation reads back.
        ExpectSameRotation(m.Rotation(), q);
    }
}

TEST(Quaternion, CompositionAndInverse)
{
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 60);
    const Vector3 v(1, 2, 3);
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::Identity());
    EXPECT_TRUE(Quaternion::Identity() == Quaternion(0, 0, 0, 1));
}

TEST(Quaternion, AngleAxisAndToAngleAxis)
{
    const Quaternion q = Quaternion::AngleAxis(75, Vector3(1, 1, 0));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75, 1e-3f);
    ExpectNear(axis, Vector3(1, 1, 0).Normalized());
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 120, 0)), 120, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 300, 0)), 60, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, q), 0, 1e-3f);
}

TEST(Quaternion, LookRotationAndFromToRotation)
{
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0));
    const Vector3 dir = Vector3(1, -2, 3).Normalized();
    const Quaternion look = Quaternion::LookRotation(dir);
    ExpectNear(look * Vector3::Forward(), dir);
    EXPECT_NEAR((look * Vector3::Right()).y, 0.0f, 1e-5f); // no roll: right stays level
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());

    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 2, 3}, {-3, 1, 0.5f}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 1, 0}, {0, 1, 0}}};
    for (const auto& p : pairs)
        ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized());
}

TEST(Quaternion, SlerpLerpRotateTowards)
{
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Shortest way round even when the second is given with the opposite sign.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200), b);
}

} // namespace vel
