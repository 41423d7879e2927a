#pragma once

#include "engine/math/Vector2.h"

namespace vel
{

// An axis-aligned 2D rectangle from (x, y) with width and height (+y up, or down in screen
// spaces that say so). Contains includes the min edges and excludes the max edges.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float aX, float aY, float aWidth, float aHeight)
        : x(aX), y(aY), width(aWidth), height(aHeight)
    {
    }
    constexpr Rect(const Vector2& aPosition, const Vector2& aSize)
        : x(aPosition.x), y(aPosition.y), width(aSize.x), height(aSize.y)
    {
    }
    static constexpr Rect MinMaxRect(float aXMin, float aYMin, float aXMax, float aYMax)
    {
        return {aXMin, aYMin, aXMax - aXMin, aYMax - aYMin};
    }

    constexpr float XMin() const { return width >= 0.0f ? x : x + width; }
    constexpr float XMax() const { return width >= 0.0f ? x + width : x; }
    constexpr float YMin() const { return height >= 0.0f ? y : y + height; }
    constexpr float YMax() const { return height >= 0.0f ? y + height : y; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    bool Contains(const Vector2& aPoint) const;
    // True when the interiors overlap (touching edges do not count).
    bool Overlaps(const Rect& aOther) const;

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace vel
