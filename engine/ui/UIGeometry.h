#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel
{

// One corner of an interface triangle; position in the coordinates of whoever filled it.
struct UIVertex
{
    float mX, mY;
    float mU, mV;
    float mR, mG, mB, mA;
};

struct UIRectF
{
    float mX0, mY0, mX1, mY1; // left, bottom, right, top
};

enum class EUIFillDirection
{
    eHorizontal,
    eVertical,
    eRadial360
};

// Triangles of one widget. Texture coordinates have v = 0 at the top of the texture.
class UIGeometry
{
public:
    std::vector<UIVertex> mVertices;
    std::vector<uint32_t> mIndices;

    void Clear();
    bool Empty() const { return mIndices.empty(); }

    // A quad; aUv is in texture coordinates of its left, bottom, right, top edges.
    void AddQuad(const UIRectF& aRect, const UIRectF& aUv, const float aColor[4]);
    // Room for at least this many more quads' worth in all (keeps the storage it has).
    void ReserveQuads(std::size_t aQuads);
    void AddPolygon(const std::vector<UIVertex>& aConvex); // a fan over a convex outline
    void AddPolygon(const UIVertex* aConvex, std::size_t aCount);

    // A nine-piece quad: aInner marks where the borders end, aInnerUv the same in the texture.
    void AddSliced(const UIRectF& aRect, const UIRectF& aInner, const UIRectF& aUv, const UIRectF& aInnerUv,
                   const float aColor[4], bool aFillCenter = true);
    // Repeats one tile of aTileWidth x aTileHeight from the bottom-left, cutting the last ones.
    void AddTiled(const UIRectF& aRect, float aTileWidth, float aTileHeight, const UIRectF& aUv,
                  const float aColor[4]);
    // The part of a quad shown by a fill amount 0..1; horizontal fills from the left (from the
    // right when inverted), vertical from the bottom, radial clockwise from the top.
    void AddFilled(const UIRectF& aRect, const UIRectF& aUv, const float aColor[4],
                   EUIFillDirection aDirection, float aAmount, bool aInvert);
};

} // namespace vel
