/*
 * Turns rectangles, convex outlines, nine-piece frames, tiles and partial fills into one indexed
 * triangle list. The sliced and tiled shapes are cut into rectangles for AddQuad, while the filled
 * ones become a convex outline for AddPolygon. Each call appends to mVertices and mIndices, with
 * indices offset by the vertices already there, so shapes can be mixed freely until Clear. Quads
 * and fills share one winding, clockwise with y up.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

// Takes the texture coordinate from where the point lies within aRect, so a cut shape shows the
// matching cut of the texture. A side of zero length uses the first edge's coordinate instead of
// dividing by zero.
UIVertex MakeVertex(float aX, float aY, const UIRectF& aRect, const UIRectF& aUv, const float aColor[4])
{
    const float w = aRect.mX1 - aRect.mX0, h = aRect.mY1 - aRect.mY0;
    const float tx = w != 0 ? (aX - aRect.mX0) / w : 0.0f;
    const float ty = h != 0 ? (aY - aRect.mY0) / h : 0.0f;
    return {aX,
            aY,
            aUv.mX0 + (aUv.mX1 - aUv.mX0) * tx,
            aUv.mY0 + (aUv.mY1 - aUv.mY0) * ty,
            aColor[0],
            aColor[1],
            aColor[2],
            aColor[3]};
}

} // namespace

// Clearing the vectors keeps their capacity, so refilling a widget of similar size does not
// allocate.
void UIGeometry::Clear()
{
    mVertices.clear();
    mIndices.clear();
}

void UIGeometry::ReserveQuads(std::size_t aQuads)
{
    // Rounded up to a power of two: a text that grows by a character now and then (a score)
    // finds room most times.
    std::size_t room = 16;
    // 20 quads round up to 32, which makes room for 128 vertices and 192 indices. The count is a
    // total, so a caller appending to existing geometry has to include the quads already in it.
    while (room < aQuads)
        room *= 2;
    if (mVertices.capacity() < room * 4)
        mVertices.reserve(room * 4);
    if (mIndices.capacity() < room * 6)
        mIndices.reserve(room * 6);
}

void UIGeometry::AddQuad(const UIRectF& aRect, const UIRectF& aUv, const float aColor[4])
{
    // Empty or inverted rects add nothing; AddSliced relies on this for borders of zero width.
    if (aRect.mX1 <= aRect.mX0 || aRect.mY1 <= aRect.mY0)
        return;
    // Taken before the pushes, so that the new indices refer to this quad's own corners.
    const auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.push_back({aRect.mX0, aRect.mY0, aUv.mX0, aUv.mY0, aColor[0], aColor[1], aColor[2], aColor[3]});
    mVertices.push_back({aRect.mX0, aRect.mY1, aUv.mX0, aUv.mY1, aColor[0], aColor[1], aColor[2], aColor[3]});
    mVertices.push_back({aRect.mX1, aRect.mY1, aUv.mX1, aUv.mY1, aColor[0], aColor[1], aColor[2], aColor[3]});
    mVertices.push_back({aRect.mX1, aRect.mY0, aUv.mX1, aUv.mY0, aColor[0], aColor[1], aColor[2], aColor[3]});
    // Two triangles sharing the diagonal from bottom-left to top-right.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mIndices.push_back(base + i);
}

void UIGeometry::AddPolygon(const std::vector<UIVertex>& aConvex)
{
    AddPolygon(aConvex.data(), aConvex.size());
}

void UIGeometry::AddPolygon(const UIVertex* aConvex, std::size_t aCount)
{
    if (aCount < 3)
        return;
    const auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), aConvex, aConvex + aCount);
    // The fan gives aCount - 2 triangles, all starting at the first point: five points yield
    // 0-1-2, 0-2-3 and 0-3-4. This covers the outline correctly only when it is convex as seen
    // from that point.
    for (uint32_t i = 1; i + 1 < aCount; ++i)
    {
        mIndices.push_back(base);
        mIndices.push_back(base + i);
        mIndices.push_back(base + i + 1);
    }
}

void UIGeometry::AddSliced(const UIRectF& aRect, const UIRectF& aInner, const UIRectF& aUv,
                           const UIRectF& aInnerUv, const float aColor[4], bool aFillCenter)
{
    // Borders larger than the rect shrink proportionally rather than overlap.
    float left = aInner.mX0 - aRect.mX0, right = aRect.mX1 - aInner.mX1;
    float bottom = aInner.mY0 - aRect.mY0, top = aRect.mY1 - aInner.mY1;
    const float w = aRect.mX1 - aRect.mX0, h = aRect.mY1 - aRect.mY0;
    // With a width of 10 and borders of 8 and 12, k is 0.5 and they become 4 and 6. The middle
    // column is then empty and AddQuad drops it. The texture coordinates are not scaled, so the
    // borders are squeezed, not cut.
    if (left + right > w && left + right > 0)
    {
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0)
    {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cuts along each axis bound three columns and three rows; us and vs must keep the same
    // order for each piece to get its own part of the texture.
    const float xs[4] = {aRect.mX0, aRect.mX0 + left, aRect.mX1 - right, aRect.mX1};
    const float ys[4] = {aRect.mY0, aRect.mY0 + bottom, aRect.mY1 - top, aRect.mY1};
    const float us[4] = {aUv.mX0, aInnerUv.mX0, aInnerUv.mX1, aUv.mX1};
    const float vs[4] = {aUv.mY0, aInnerUv.mY0, aInnerUv.mY1, aUv.mY1};
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            if (!aFillCenter && x == 1 && y == 1)
                continue;
            AddQuad({xs[x], ys[y], xs[x + 1], ys[y + 1]}, {us[x], vs[y], us[x + 1], vs[y + 1]}, aColor);
        }
    }
}

void UIGeometry::AddTiled(const UIRectF& aRect, float aTileWidth, float aTileHeight, const UIRectF& aUv,
                          const float aColor[4])
{
    // Also keeps the loops below from standing still on a zero step or running backwards on a
    // negative one.
    if (aTileWidth < 1.0f || aTileHeight < 1.0f)
        return;
    for (float y = aRect.mY0; y < aRect.mY1; y += aTileHeight)
    {
        const float y1 = std::min(y + aTileHeight, aRect.mY1);
        const float fy = (y1 - y) / aTileHeight;
        for (float x = aRect.mX0; x < aRect.mX1; x += aTileWidth)
        {
            const float x1 = std::min(x + aTileWidth, aRect.mX1);
            const float fx = (x1 - x) / aTileWidth;
            // A cut tile shows only the left and bottom share of the texture. A rect 25 wide with
            // tiles of 10 ends in a tile 5 wide, where fx is 0.5 and u stops halfway.
            const UIRectF uv{aUv.mX0, aUv.mY0, aUv.mX0 + (aUv.mX1 - aUv.mX0) * fx,
                             aUv.mY0 + (aUv.mY1 - aUv.mY0) * fy};
            AddQuad({x, y, x1, y1}, uv, aColor);
        }
    }
}

void UIGeometry::AddFilled(const UIRectF& aRect, const UIRectF& aUv, const float aColor[4],
                           EUIFillDirection aDirection, float aAmount, bool aInvert)
{
    const float amount = std::clamp(aAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    // Only the horizontal and vertical fills shrink this copy; texture coordinates are still
    // measured against aRect.
    UIRectF rect = aRect;
    if (aDirection == EUIFillDirection::eHorizontal)
    {
        const float w = (aRect.mX1 - aRect.mX0) * amount;
        if (aInvert)
            rect.mX0 = aRect.mX1 - w;
        else
            rect.mX1 = aRect.mX0 + w;
    }
    else if (aDirection == EUIFillDirection::eVertical)
    {
        const float h = (aRect.mY1 - aRect.mY0) * amount;
        if (aInvert)
            rect.mY0 = aRect.mY1 - h;
        else
            rect.mY1 = aRect.mY0 + h;
    }
    if (aDirection != EUIFillDirection::eRadial360)
    {
        // At an amount of 0.25 a horizontal fill shows the left quarter of the texture at its
        // normal scale, not the whole texture squeezed.
        const UIVertex quad[4] = {MakeVertex(rect.mX0, rect.mY0, aRect, aUv, aColor),
                                  MakeVertex(rect.mX0, rect.mY1, aRect, aUv, aColor),
                                  MakeVertex(rect.mX1, rect.mY1, aRect, aUv, aColor),
                                  MakeVertex(rect.mX1, rect.mY0, aRect, aUv, aColor)};
        AddPolygon(quad, 4);
        return;
    }

    // Radial: a fan from the centre along the rect's outline, clockwise from 12 o'clock
    // (counter-clockwise when inverted). Angles are measured in a square space so that the
    // wedge is even on rectangles.
    const float cx = (aRect.mX0 + aRect.mX1) * 0.5f, cy = (aRect.mY0 + aRect.mY1) * 0.5f;
    const float hw = (aRect.mX1 - aRect.mX0) * 0.5f, hh = (aRect.mY1 - aRect.mY0) * 0.5f;
    constexpr float TAU = 6.28318530718f;
    auto pointAt = [&](float aAngle)
    {
        // Direction clockwise from up; scale so the longer axis hits the unit square's edge.
        const float dx = std::sin(aAngle), dy = std::cos(aAngle);
        // The larger of the two is at least about 0.707, so the division is always defined. At 45
        // degrees both are equal and the point lands exactly on the rect's corner.
        const float k = 1.0f / std::max(std::abs(dx), std::abs(dy));
        const float sx = aInvert ? -dx : dx;
        return MakeVertex(cx + sx * k * hw, cy + dy * k * hh, aRect, aUv, aColor);
    };
    const float end = amount * TAU;
    // The centre, the start, up to four corners and the end.
    UIVertex fan[7];
    std::size_t count = 0;
    fan[count++] = MakeVertex(cx, cy, aRect, aUv, aColor);
    fan[count++] = pointAt(0.0f);
    // The corners lie at 45, 135, 225 and 315 degrees of the square space.
    for (int corner = 0; corner < 4; ++corner)
    {
        const float angle = (0.125f + 0.25f * static_cast<float>(corner)) * TAU;
        // A corner exactly at the end is left to the end point, which avoids a doubled vertex. An
        // amount of 0.25 ends at 90 degrees and gives centre, top, one corner and the right edge's
        // middle; a full circle uses all seven places.
        if (angle >= end)
            break;
        fan[count++] = pointAt(angle);
    }
    fan[count++] = pointAt(end);
    // Mirroring x flips the winding; reversing the outline, with the centre still first, turns it
    // back.
    if (aInvert)
        std::reverse(fan + 1, fan + count);
    AddPolygon(fan, count);
}

} // namespace vel
