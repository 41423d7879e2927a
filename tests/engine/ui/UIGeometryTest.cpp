#include "engine/ui/UIGeometry.h"

#include <gtest/gtest.h>

namespace vel
{

namespace
{

const float WHITE[4] = {1, 1, 1, 1};
const UIRectF UNIT_UV{0, 1, 1, 0};

// Covered area of the triangles (shoelace over each triangle).
float Area(const UIGeometry& aGeometry)
{
    float area = 0;
    for (size_t i = 0; i + 2 < aGeometry.mIndices.size(); i += 3)
    {
        const UIVertex& a = aGeometry.mVertices[aGeometry.mIndices[i]];
        const UIVertex& b = aGeometry.mVertices[aGeometry.mIndices[i + 1]];
        const UIVertex& c = aGeometry.mVertices[aGeometry.mIndices[i + 2]];
        area += std::abs((b.mX - a.mX) * (c.mY - a.mY) - (c.mX - a.mX) * (b.mY - a.mY)) * 0.5f;
    }
    return area;
}

} // namespace

TEST(UIGeometry, FilledAreaFollowsAmount)
{
    const UIRectF rect{-50, -25, 50, 25}; // 100 x 50
    struct Case
    {
        EUIFillDirection mDirection;
        float mAmount;
        float mArea;
    };
    const Case cases[] = {
        {EUIFillDirection::eHorizontal, 0.0f, 0},    {EUIFillDirection::eHorizontal, 0.3f, 1500},
        {EUIFillDirection::eVertical, 0.5f, 2500},   {EUIFillDirection::eVertical, 1.5f, 5000},
        {EUIFillDirection::eRadial360, 0.25f, 1250}, {EUIFillDirection::eRadial360, 0.5f, 2500},
        {EUIFillDirection::eRadial360, 0.125f, 625}, {EUIFillDirection::eRadial360, 1.0f, 5000},
        {EUIFillDirection::eRadial360, 0.75f, 3750},
    };
    for (const Case& c : cases)
    {
        for (bool invert : {false, true})
        {
            SCOPED_TRACE(::testing::Message()
                         << static_cast<int>(c.mDirection) << " " << c.mAmount << " " << invert);
            UIGeometry geometry;
            geometry.AddFilled(rect, UNIT_UV, WHITE, c.mDirection, c.mAmount, invert);
            EXPECT_NEAR(Area(geometry), c.mArea, 0.5f);
        }
    }
}

TEST(UIGeometry, RadialQuarterCoversTheTopRightQuadrant)
{
    UIGeometry geometry;
    geometry.AddFilled({-10, -10, 10, 10}, UNIT_UV, WHITE, EUIFillDirection::eRadial360, 0.25f, false);
    for (const UIVertex& v : geometry.mVertices)
    {
        EXPECT_GE(v.mX, -1e-4f);
        EXPECT_GE(v.mY, -1e-4f);
    }
}

TEST(UIGeometry, SlicedKeepsBordersAndShrinksThemWhenTooSmall)
{
    UIGeometry geometry;
    geometry.AddSliced({0, 0, 100, 40}, {10, 10, 90, 30}, UNIT_UV, {0.25f, 0.75f, 0.75f, 0.25f}, WHITE);
    EXPECT_EQ(geometry.mIndices.size(), 9u * 6u);
    EXPECT_NEAR(Area(geometry), 4000, 0.01f);

    UIGeometry small;
    small.AddSliced({0, 0, 10, 10}, {10, 10, 0, 0}, UNIT_UV, UNIT_UV, WHITE);
    EXPECT_NEAR(Area(small), 100, 0.01f);
    for (const UIVertex& v : small.mVertices)
        EXPECT_TRUE(v.mX >= 0 && v.mX <= 10);
}

TEST(UIGeometry, TiledCutsTheLastTiles)
{
    UIGeometry geometry;
    geometry.AddTiled({0, 0, 50, 30}, 20, 20, UNIT_UV, WHITE);
    EXPECT_EQ(geometry.mIndices.size(), 6u * 6u); // 3 x 2 tiles
    EXPECT_NEAR(Area(geometry), 1500, 0.01f);
    EXPECT_NEAR(geometry.mVertices.back().mU, 0.5f, 1e-5f); // the last column is half a tile
}

} // namespace vel
