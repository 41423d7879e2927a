/*
 * Tests the turned-box geometry by itself, without colliders or a collision world: box against
 * box, the enclosing axis-aligned bounds, and ray against box. Shapes are built from a centre,
 * half sizes and Euler angles in degrees. Several expected numbers rest on one fact: a box of half
 * size 1 turned 45 degrees reaches sqrt(2), about 1.41421, from its centre.
 */
#include "engine/physics/OrientedBox.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{

OrientedBox Box(Vector3 aCenter, Vector3 aExtents, Vector3 aEuler = {})
{
    return OrientedBox::FromRotation(aCenter, aExtents, Quaternion::Euler(aEuler));
}

struct OverlapCase
{
    const char* name;
    OrientedBox a, b;
    bool overlaps;
};

TEST(OrientedBox, SeparatingAxisTable)
{
    const Vector3 unit(1, 1, 1);
    // Half sizes add up along x: unturned unit boxes meet at 1 + 1 = 2, and a shared face counts
    // as overlap. With one turned the limit is 2.41421, so 2.3 overlaps and 2.5 does not. The road
    // has no thickness, and the car's underside at 0.7 - 0.7 = 0 just touches it.
    const OverlapCase cases[] = {
        {"same place", Box({0, 0, 0}, unit), Box({0, 0, 0}, unit), true},
        {"apart on x", Box({0, 0, 0}, unit), Box({2.1f, 0, 0}, unit), false},
        {"touching faces", Box({0, 0, 0}, unit), Box({2, 0, 0}, unit), true},
        {"inside", Box({0, 0, 0}, {5, 5, 5}), Box({1, 1, 1}, {0.1f, 0.1f, 0.1f}), true},
        // A diamond reaches sqrt(2) along x: its tip overlaps where a square's face would not.
        {"turned reaches further", Box({0, 0, 0}, unit), Box({2.3f, 0, 0}, unit, {0, 45, 0}), true},
        {"turned still apart", Box({0, 0, 0}, unit), Box({2.5f, 0, 0}, unit, {0, 45, 0}), false},
        // Boxes that only an edge-cross axis separates.
        {"edge axis separates", Box({0, 0, 0}, unit, {45, 0, 0}), Box({2.5f, 2.5f, 0}, unit, {0, 0, 45}),
         false},
        {"long thin crossing", Box({0, 0, 0}, {10, 0.1f, 0.1f}), Box({0, 0, 0}, {0.1f, 0.1f, 10}), true},
        {"flat road under a car", Box({0, 0, 0}, {7, 0, 50}), Box({1, 0.7f, 3}, {1, 0.7f, 2.5f}), true},
    };
    for (const OverlapCase& c : cases)
    {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(OrientedBox, AxisAlignedBoundsOfATurnedBox)
{
    const Bounds b = Box({1, 2, 3}, {1, 1, 2}, {0, 90, 0}).AxisAlignedBounds();
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    // A quarter turn about y swaps the half sizes 1 and 2 of x and z.
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
}

TEST(OrientedBox, RayEntersTurnedFaceWithItsNormal)
{
    const OrientedBox box = Box({0, 0, 10}, {1, 1, 1}, {0, 45, 0});
    float distance = 0;
    Vector3 normal;
    ASSERT_TRUE(box.IntersectRay({0, 0, 0}, Vector3::Forward(), 100, distance, normal));
    EXPECT_NEAR(distance, 10 - std::sqrt(2.0f), 1e-4f);
    // The ray meets the edge between two faces, so either normal passes; both have z = -0.70711.
    EXPECT_LT(normal.z, -0.7f);
    EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
    EXPECT_FALSE(box.IntersectRay({0, 0, 9.5f}, Vector3::Forward(), 100, distance, normal))
        << "starts inside";
    // The edge lies at 10 - 1.41421 = 8.58579, just past this reach.
    EXPECT_FALSE(box.IntersectRay({0, 0, 0}, Vector3::Forward(), 8.5f, distance, normal)) << "too short";
    EXPECT_FALSE(box.IntersectRay({0, 0, 0}, Vector3::Back(), 100, distance, normal)) << "behind";
}

} // namespace
} // namespace vel
