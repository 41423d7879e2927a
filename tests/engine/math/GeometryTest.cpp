/*
 * Checks the geometric shapes and the colour type against values worked out by hand. The Bounds,
 * Ray, Plane and Rect tests concentrate on boundaries: touching edges, rays that start inside or
 * point away, and what an output parameter holds after a miss. The Color tests cover strict hex
 * parsing, conversion to bytes and back, arithmetic that does not clamp, and HSV in both
 * directions.
 */
#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace vel
{
using test::ExpectNear;

// A ray hits when the stretches it spends inside the x, y and z ranges overlap. The passing
// diagonal is within x for t = 5..7 but within z for t = 2..4, so it misses. The entering one
// reaches both at t = 1, and as Ray normalises (1, 0, 1) the distance is the square root of 2.
TEST(Bounds, IntersectRayHitMissInside)
{
    const Bounds box({0, 0, 10}, {2, 2, 2}); // spans z 9..11
    struct Case
    {
        Vector3 origin, direction;
        bool hit;
        float distance; // when hit
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, 9},         // straight on
        {{0, 0, 0}, {0, 0, -1}, false, 0},       // pointing away
        {{5, 0, 0}, {0, 0, 1}, false, 0},        // parallel, outside the x slab
        {{1, 1, 0}, {0, 0, 1}, true, 9},         // along an edge (boundary included)
        {{0, 5, 10}, {0, -1, 0}, true, 4},       // from above
        {{-6, 0, 7}, {1, 0, 1}, false, 0},       // diagonal passing beside
        {{-2, 0, 8}, {1, 0, 1}, true, 1.41421f}, // diagonal entering through the corner region
        {{0, 0, 12}, {0, 0, 1}, false, 0},       // beyond, going away
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "origin " << c.origin.x << ", " << c.origin.y << ", " << c.origin.z);
        // A value no case expects, so that a write on a miss would be noticed.
        float distance = -123;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
        if (c.hit)
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        else
            EXPECT_EQ(distance, -123); // untouched on a miss
    }
    // Inside: a hit whose entry lies behind the origin.
    float distance = 1;
    // The ray starts at the centre and the box reaches one unit back along it, hence an entry at
    // -1. Callers that need a point ahead of the origin have to check the sign.
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 10}, {0, 0, 1}), distance));
    EXPECT_NEAR(distance, -1, 1e-5f);
    EXPECT_TRUE(box.IntersectRay(Ray({0.5f, 0, 10}, {1, 0, 0})));
}

// Bounds takes a centre and a full size, so size (2, 4, 6) reaches 1, 2 and 3 to each side. The
// faces themselves count as inside.
TEST(Bounds, ContainsEncapsulateExpandClosest)
{
    Bounds b({0, 0, 0}, {2, 4, 6});
    ExpectNear(b.Min(), {-1, -2, -3});
    ExpectNear(b.Max(), {1, 2, 3});
    ExpectNear(b.Size(), {2, 4, 6});
    EXPECT_TRUE(b.Contains({1, 2, 3}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // Only the side facing the point moves: x now spans -1..5 and the minimum stays put.
    b.Encapsulate(Vector3(5, 0, 0));
    ExpectNear(b.Max(), {5, 2, 3});
    ExpectNear(b.Min(), {-1, -2, -3});
    // The amount is added to the whole size, one unit on each side: x goes from 6 to 8 and y from
    // 4 to 6.
    b.Expand(2);
    ExpectNear(b.Size(), {8, 6, 8});
    const Bounds other({10, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(b.Intersects(other));
    b.Encapsulate(other);
    EXPECT_TRUE(b.Intersects(other));
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    // Each axis is clamped on its own, and a point already inside comes back unchanged.
    ExpectNear(unit.ClosestPoint({5, 0.5f, -7}), {1, 0.5f, -1});
    ExpectNear(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f});
    // The nearest point is (1, 1, 0), so the offsets are 3 and 4.
    EXPECT_NEAR(unit.SqrDistance({4, 5, 0}), 9 + 16, 1e-5f);
    EXPECT_EQ(unit.SqrDistance({0, 0, 0}), 0);
}

// Because the constructor normalises, GetPoint takes a real distance: 3 gives z = 3 and not 15.
TEST(Ray, DirectionIsNormalised)
{
    const Ray r({1, 0, 0}, {0, 0, 5});
    ExpectNear(r.direction, {0, 0, 1});
    ExpectNear(r.GetPoint(3), {1, 0, 3});
}

// Raycast writes its output even when it returns false: -4 for a plane behind the ray and 0 for a
// ray parallel to it. A caller must therefore go by the return value and not by the number.
TEST(Plane, RaycastAndSide)
{
    const Plane ground(Vector3::Up(), Vector3(0, 1, 0)); // y == 1
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_NEAR(ground.GetDistanceToPoint({3, 4, 5}), 3, 1e-6f);
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
    EXPECT_NEAR(enter, 4, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    EXPECT_NEAR(enter, -4, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0);
    // The order of the points decides which way the normal faces; swapping the last two would turn
    // it to -y.
    const Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    ExpectNear(three.normal, {0, 1, 0});
}

// The arguments are x, y, width and height. The minimum edges belong to the rectangle and the
// maximum edges do not, so rectangles placed side by side share no point: x = 40 is outside and
// 39.9 is inside.
TEST(Rect, ContainsOverlapsEdges)
{
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.XMin(), 10);
    EXPECT_EQ(r.XMax(), 40);
    EXPECT_EQ(r.YMin(), 20);
    EXPECT_EQ(r.YMax(), 60);
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10))); // touching edge only
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

// Accepts six or eight hex digits in either case, with at most one leading #. Six digits give an
// alpha of 1.
TEST(Color, FromHexAndToHex)
{
    Color c;
    ASSERT_TRUE(Color::FromHex("ff8000", c));
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(Color::FromHex("#00FF0080", c));
    EXPECT_EQ(c, Color(0, 1, 0, 128 / 255.0f));
    ASSERT_TRUE(Color::FromHex("AbCdEf", c));
    EXPECT_EQ(c.ToHex(), "ABCDEF");
    // Channels are rounded to the nearest byte: 0.5 is 127.5 and becomes 80, 0.25 is 63.75 and
    // becomes 40. Alpha is written only on request.
    EXPECT_EQ(Color(1, 0, 0.5f, 0.25f).ToHex(true), "FF008040");

    // Wrong lengths, and strings of the right length with a stray character: a space, an x or a
    // minus sign must not pass as a digit.
    const char* bad[] = {"",       "#",      "fff",    "ff800",  "ff80000",  "ff8000a", "ff80000000",
                         "gg0000", "ff 000", "0xff00", "ff800-", "##ff8000", "ff8000\n"};
    for (const char* text : bad)
    {
        // Starts from a known colour, so that a parse that fails halfway and has already written
        // some channels is caught.
        Color out = Color::Magenta();
        EXPECT_FALSE(Color::FromHex(text, out)) << "'" << text << "'";
        EXPECT_EQ(out, Color::Magenta()) << "left alone";
    }
}

TEST(Color, ConversionsAndOperations)
{
    // Going to bytes rounds and clamps: 0.5 becomes 128 and an alpha of 2 becomes 255.
    const Color32 c32(Color(1, 0.5f, 0, 2));
    EXPECT_EQ(c32, Color32(255, 128, 0, 255));
    const Color back(Color32(255, 0, 51, 255));
    EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Sums are not clamped, and alpha is added like the other channels, which gives 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Yellow() * Color::Red(), Color(1, 0, 0, 1));
    EXPECT_NEAR(Color::White().Grayscale(), 1, 1e-5f);
    EXPECT_NEAR(Color::Red().Grayscale(), 0.299f, 1e-6f);
    EXPECT_EQ(Color::Clear().a, 0);

    struct Case
    {
        float h, s, v;
        Color rgb;
    };
    // Hue runs from 0 to 1, with green at 1/3 and blue at 2/3. In the last case 0.1 * 6 = 0.6 lies
    // between red and yellow: red is v = 0.8, blue is 0.8 * (1 - 0.5) = 0.4 and green is 0.4 + 0.6
    // * 0.4 = 0.64. Grey has no hue of its own and must read back as hue 0.
    const Case cases[] = {{0, 1, 1, Color::Red()},
                          {1.0f / 3, 1, 1, Color::Green()},
                          {2.0f / 3, 1, 1, Color::Blue()},
                          {0.5f, 1, 1, Color::Cyan()},
                          {0, 0, 0.5f, Color::Grey()},
                          {5.0f / 6, 1, 1, Color::Magenta()},
                          {0.1f, 0.5f, 0.8f, Color(0.8f, 0.64f, 0.4f, 1)}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    // Hue just below 1 is red, not magenta.
    EXPECT_EQ(Color::HSVToRGB(0.99999994f, 1, 1), Color::Red());
}

} // namespace vel
