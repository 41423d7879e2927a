/*
 * Checks the scalar math helpers and the vector types, mostly through tables of inputs and
 * expected results. The angle and wrapping tests look at negative input and at the ends of the
 * range. The SmoothDamp tests run whole simulations, passing the same velocity variable back in at
 * each step, and check on the way that the value neither turns back nor passes its target. The
 * last two tests fix the vector conventions, such as axis directions and the tolerance of the
 * equality operator.
 */
#include "engine/math/Mathf.h"
#include "MathTestUtil.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace vel
{
using test::ExpectNear;

// The result is the shortest signed turn, above -180 and up to 180. From 10 to 350 the plain
// difference is 340, which becomes -20; a half turn stays +180, while 181 becomes -179. Whole
// turns drop out, so 1080 to -1080 gives 0.
TEST(Mathf, DeltaAngleTable)
{
    struct Case
    {
        float current, target, expected;
    };
    const Case cases[] = {
        {0, 90, 90},     {90, 0, -90},   {350, 10, 20},     {10, 350, -20}, {0, 180, 180},
        {0, 181, -179},  {0, -181, 179}, {720, 30, 30},     {-30, 30, 60},  {1080, -1080, 0},
        {170, -170, 20}, {0, 360, 0},    {45.5f, 45.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

// The result lies from 0 up to but not including length, for negative input too: -1 with length 3
// gives 2, where std::fmod would give -1. A t equal to the length wraps to 0.
TEST(Mathf, RepeatTable)
{
    struct Case
    {
        float t, length, expected;
    };
    const Case cases[] = {{0, 3, 0},  {1, 3, 1},        {3, 3, 0},      {4.5f, 3, 1.5f}, {-1, 3, 2},
                          {-3, 3, 0}, {-4.5f, 3, 1.5f}, {370, 360, 10}, {-10, 360, 350}, {0.25f, 1, 0.25f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << c.t << " % " << c.length;
}

// The value climbs to length and comes back, so the period is twice the length. For 7.25 and 3,
// one period of 6 is taken off and 1.25 is left on the way up; for 3 and 2 the value is already
// one past the top and gives 1.
TEST(Mathf, PingPongTable)
{
    struct Case
    {
        float t, length, expected;
    };
    const Case cases[] = {{0, 2, 0}, {1, 2, 1},  {2, 2, 2},       {3, 2, 1},        {4, 2, 0},
                          {5, 2, 1}, {-1, 2, 1}, {2.5f, 2, 1.5f}, {7.25f, 3, 1.25f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-4f) << c.t << " / " << c.length;
}

TEST(Mathf, ScalarHelpers)
{
    // Zero counts as positive, so multiplying by Sign does not wipe out a value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    // Lerp limits t to 0..1, so 2 gives the end value; LerpUnclamped goes on past it.
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // An empty range has no position to report and gives 0 in place of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    // The result follows on from the start angle and is not wrapped: halfway from 350 to 10 is 360
    // and not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // When the step covers the remaining 20 degrees the target comes back as it was given, 10 and
    // not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The factor is limited as in Lerp, so 2 stops at the end value.
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Halves round to even.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::Round(2.6f), 3.0f);
    // Floor goes towards minus infinity, where a cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Atan2(1, 1), Mathf::PI / 4, 1e-6f);
    EXPECT_NEAR(Mathf::Log10(1000), 3, 1e-5f);
}

// The cases include a rising and a falling move, a time step longer than the smooth time, a tiny
// distance and a smooth time of zero. Each must settle on the target with its velocity close to
// zero.
TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot)
{
    struct Case
    {
        float from, to, smoothTime, dt;
    };
    const Case cases[] = {{0, 10, 0.3f, 0.02f},
                          {10, -5, 1.0f, 1.0f / 60},
                          {0, 1, 0.05f, 0.1f},
                          {5, 5.001f, 0.2f, 0.02f},
                          {-3, 7, 0.0f, 0.02f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.from << " -> " << c.to << " smooth " << c.smoothTime << " dt " << c.dt);
        float value = c.from;
        // SmoothDamp reads and updates this on each call, so it has to live outside the loop and
        // start at rest.
        float velocity = 0;
        for (int step = 0; step < 2000; ++step)
        {
            // Needed for the check that the value does not turn back, which differs in direction
            // for rising and falling cases.
            const float previous = value;
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.dt);
            // Monotonic towards the target, never past it.
            if (c.to > c.from)
            {
                EXPECT_LE(value, c.to);
                EXPECT_GE(value, previous);
            }
            else
            {
                EXPECT_GE(value, c.to);
                EXPECT_LE(value, previous);
            }
        }
        EXPECT_NEAR(value, c.to, 1e-4f);
        EXPECT_NEAR(velocity, 0, 1e-3f);
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeed)
{
    const float maxSpeed = 2.0f, dt = 0.02f;
    float value = 0, velocity = 0;
    // Stays at -1 if 99 is not reached, and that fails the final check as well.
    float timeTo99 = -1;
    // 5000 steps of 0.02 s make 100 s, about twice the 49.5 s the trip needs at least, which
    // leaves time for the slow approach at the end.
    for (int step = 1; step <= 5000; ++step)
    {
        const float previous = value;
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, maxSpeed, dt);
        // The spring aims at most maxSpeed * smoothTime away, so the step stays within maxSpeed * dt.
        EXPECT_LE((value - previous) / dt, maxSpeed * 1.0001f);
        EXPECT_LE(value, 100.0f);
        EXPECT_GE(value, previous);
        if (timeTo99 < 0 && value >= 99.0f)
            timeTo99 = step * dt;
    }
    // Covering 99 units at no more than 2 per second takes at least 49.5 s.
    EXPECT_GE(timeTo99, 49.5f);
    EXPECT_NEAR(value, 100.0f, 1e-3f);
}

// No time passes, so the value must not move even though the velocity is 3.
TEST(Mathf, SmoothDampZeroDeltaTimeIsHarmless)
{
    float velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, Mathf::Infinity, 0), 1);
    velocity = 0;
    // At rest on the target, a division by the zero time step would give NaN, which is not equal
    // to 0 and would fail the velocity check.
    const float out = Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, 0);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(velocity, 0);
}

// Each pair lies across the 0 or 180 degree seam. From 350 to 10 the short way is +20 and from 180
// to -170 it is +10, though the plain differences are -340 and -350.
TEST(Mathf, SmoothDampAngleCrossesTheWrap)
{
    struct Case
    {
        float from, to;
    };
    const Case cases[] = {{350, 10}, {10, 350}, {-10, 20}, {359, 1}, {180, -170}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        float angle = c.from, velocity = 0;
        const float total = Mathf::DeltaAngle(c.from, c.to);
        // Adds up the signed steps, so the check does not depend on whether the returned angle is
        // wrapped. A trip the long way round would end far from total.
        float travelled = 0;
        for (int step = 0; step < 500; ++step)
        {
            const float previous = angle;
            angle = Mathf::SmoothDampAngle(angle, c.to, velocity, 0.2f, Mathf::Infinity, 0.02f);
            const float delta = Mathf::DeltaAngle(previous, angle);
            // Always the short way, never past the target.
            EXPECT_GE(delta * Mathf::Sign(total), -1e-4f);
            travelled += delta;
            EXPECT_LE(std::fabs(travelled), std::fabs(total) + 1e-3f);
        }
        EXPECT_NEAR(Mathf::DeltaAngle(angle, c.to), 0, 1e-3f);
        EXPECT_NEAR(travelled, total, 1e-3f);
    }
}

// The same promises for a vector: the distance to the target must not grow, apart from a small
// allowance for rounding.
TEST(Vector3, SmoothDampReachesTargetWithoutOvershoot)
{
    const Vector3 from(0, 0, 0), to(10, -4, 3);
    Vector3 value = from, velocity;
    float previousDistance = Vector3::Distance(from, to);
    for (int step = 0; step < 1000; ++step)
    {
        value = Vector3::SmoothDamp(value, to, velocity, 0.3f, Mathf::Infinity, 0.02f);
        const float distance = Vector3::Distance(value, to);
        EXPECT_LE(distance, previousDistance + 1e-5f);
        // Never past the target: the remaining offset still points the original way (or is zero).
        EXPECT_GE(Vector3::Dot(to - value, to - from), -1e-4f);
        previousDistance = distance;
    }
    ExpectNear(value, to);

    // Max speed caps the displacement per step.
    value = from;
    // The velocity left from the first run would otherwise feed into the second.
    velocity = Vector3::Zero();
    for (int step = 0; step < 50; ++step)
    {
        const Vector3 previous = value;
        value = Vector3::SmoothDamp(value, {100, 0, 0}, velocity, 0.5f, 3.0f, 0.02f);
        // The limit applies to the length of the whole step: at speed 3 and 0.02 s that is 0.06
        // units.
        EXPECT_LE(Vector3::Distance(previous, value) / 0.02f, 3.0f * 1.0001f);
    }
}

TEST(Vector3, Basics)
{
    const Vector3 a(1, 2, 3), b(-2, 0.5f, 4);
    EXPECT_EQ(Vector3::Dot(a, b), -2 + 1 + 12);
    // Fixes the handedness: with x right, y up and z forward, up cross forward is right. Swapping
    // the operands would flip the sign.
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    ExpectNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_NEAR(Vector3(3, 4, 0).Magnitude(), 5, 1e-6f);
    EXPECT_EQ(Vector3(3, 4, 0).SqrMagnitude(), 25);
    ExpectNear(Vector3(0, 0, 5).Normalized(), Vector3::Forward());
    // A vector this short has no usable direction, so the result is zero and not a unit vector
    // made from rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    // Equality has a small tolerance: a difference of about 1e-6 is equal, 1e-4 is not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[2], 3);
    Vector3 c = a;
    c[1] = 7;
    EXPECT_EQ(c.y, 7);
    ExpectNear(Vector3::Scale(a, b), {-2, 1, 12});
    ExpectNear(a * 2 / 4, {0.5f, 1, 1.5f});
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90, 1e-4f);
    // Seen about the up axis, a turn from forward to right is positive and one to the left is
    // negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90, 1e-4f);
    // The angle to a zero vector is defined as 0, so callers do not get NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0);
    // The axis need not have unit length: 4 * 2 / (2 * 2) = 2, and 2 times (0, 2, 0) gives (0, 4,
    // 0). ProjectOnPlane returns what is left over.
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0});
    ExpectNear(Vector3::Lerp(a, b, 2), b);
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {1, 1, 1}, 2), {2, 2, 2});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    ExpectNear(Vector3::Min(a, b), {-2, 0.5f, 3});
    ExpectNear(Vector3::Max(a, b), {1, 2, 4});
    EXPECT_NEAR(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5, 1e-6f);
    const Vector2 v2(1, 2);
    // Vector2 converts to Vector3 implicitly with z = 0. The way back loses z and is written as a
    // cast.
    const Vector3 fromV2 = v2;
    ExpectNear(fromV2, {1, 2, 0});
    EXPECT_EQ(static_cast<Vector2>(a), Vector2(1, 2));
}

// The two-dimensional versions follow the same rules, among them that MoveTowards goes the given
// distance and ClampMagnitude shortens a vector without turning it.
TEST(Vector2, Basics)
{
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11);
    EXPECT_EQ(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::ClampMagnitude({10, 0}, 1), Vector2(1, 0));
}

} // namespace vel
