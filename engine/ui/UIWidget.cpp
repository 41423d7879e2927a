/*
 * Keeps a widget's size, pivot, colour and drawn region, and caches the triangles its subclass
 * fills in. Setters that affect the triangles mark them changed, and Geometry rebuilds them at the
 * next request. The local rect follows from size and pivot, and drawing, hit tests and anchoring
 * build on these.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

// Indexed by EUIPivot, so the rows must keep that enum's order.
constexpr float PIVOTS[9][2] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};

// The z part of the cross product: positive when aP lies left of the line from aA to aB. Depth is
// ignored.
float Cross(const Vector3& aA, const Vector3& aB, const Vector3& aP)
{
    return (aB.x - aA.x) * (aP.y - aA.y) - (aB.y - aA.y) * (aP.x - aA.x);
}

} // namespace

void UIWidget::SetWidth(int aWidth)
{
    SetDimensions(aWidth, mHeight);
}

void UIWidget::SetHeight(int aHeight)
{
    SetDimensions(mWidth, aHeight);
}

void UIWidget::SetDimensions(int aWidth, int aHeight)
{
    aWidth = std::max(aWidth, 2);
    aHeight = std::max(aHeight, 2);
    if (aWidth != mWidth || aHeight != mHeight)
    {
        mWidth = aWidth;
        mHeight = aHeight;
        mChanged = true;
    }
}

void UIWidget::SetPivot(EUIPivot aPivot)
{
    // The object stays where it is; the rect moves around it.
    if (aPivot != mPivot)
    {
        mPivot = aPivot;
        mChanged = true;
    }
}

Vector2 UIWidget::PivotOffset() const
{
    const auto& p = PIVOTS[static_cast<int>(mPivot)];
    return {p[0], p[1]};
}

void UIWidget::SetColor(const Color& aColor)
{
    // Alpha alone needs no rebuild, because VertexColor writes 1 in its place.
    const bool rgbChanged = aColor.r != mColor.r || aColor.g != mColor.g || aColor.b != mColor.b;
    mColor = aColor;
    mAlpha = std::clamp(aColor.a, 0.0f, 1.0f);
    if (rgbChanged)
        mChanged = true;
}

void UIWidget::SetAlpha(float aAlpha)
{
    UIRect::SetAlpha(aAlpha);
    mColor.a = mAlpha;
}

Rect UIWidget::LocalRect() const
{
    const Vector2 pivot = PivotOffset();
    // A 100 by 40 widget with a centre pivot starts at (-50, -20).
    return {-pivot.x * static_cast<float>(mWidth), -pivot.y * static_cast<float>(mHeight),
            static_cast<float>(mWidth), static_cast<float>(mHeight)};
}

void UIWidget::SetDrawRegion(const Vector4& aRegion)
{
    const Vector4 region{std::clamp(aRegion.x, 0.0f, 1.0f), std::clamp(aRegion.y, 0.0f, 1.0f),
                         std::clamp(aRegion.z, 0.0f, 1.0f), std::clamp(aRegion.w, 0.0f, 1.0f)};
    if (region.x != mDrawRegion.x || region.y != mDrawRegion.y || region.z != mDrawRegion.z ||
        region.w != mDrawRegion.w)
    {
        mDrawRegion = region;
        mChanged = true;
    }
}

Rect UIWidget::DrawRect() const
{
    const Rect r = LocalRect();
    const float x0 = r.x + r.width * mDrawRegion.x, x1 = r.x + r.width * mDrawRegion.z;
    const float y0 = r.y + r.height * mDrawRegion.y, y1 = r.y + r.height * mDrawRegion.w;
    // A region whose right lies below its left collapses to zero width instead of turning inside
    // out; height likewise.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool UIWidget::ContainsWorldPoint(const Vector3& aPoint) const
{
    const auto c = WorldCorners();
    // Convex quad: the point is on the same side of all four edges.
    float signs[4];
    for (int i = 0; i < 4; ++i)
        signs[i] = Cross(c[static_cast<size_t>(i)], c[static_cast<size_t>((i + 1) % 4)], aPoint);
    // Both signs are accepted because a mirrored widget reverses its corner order. Points on an
    // edge count as inside.
    const bool allNonNegative = std::all_of(signs, signs + 4, [](float aS) { return aS >= 0; });
    const bool allNonPositive = std::all_of(signs, signs + 4, [](float aS) { return aS <= 0; });
    return allNonNegative || allNonPositive;
}

const UIGeometry& UIWidget::Geometry(const UIFillContext& aContext)
{
    // Fill depends on the pixel density too, so a new density rebuilds even an unchanged widget.
    if (mChanged || aContext.mPixelsPerUnit != mBuiltPixelsPerUnit)
    {
        mGeometry.Clear();
        Fill(mGeometry, aContext);
        // Cleared after Fill, so a MarkChanged made during Fill does not cause another rebuild.
        mChanged = false;
        mBuiltPixelsPerUnit = aContext.mPixelsPerUnit;
    }
    return mGeometry;
}

void UIWidget::VertexColor(float aOut[4]) const
{
    aOut[0] = mColor.r;
    aOut[1] = mColor.g;
    aOut[2] = mColor.b;
    aOut[3] = 1.0f;
}

void UIWidget::ApplyAnchoredRect(const Rect& aParentRect)
{
    // The parent-space rect gives the size (scale removed) and the pivot's position.
    const Vector3 scale = GetTransform()->LocalScale();
    // A zero scale counts as 1 to avoid dividing by zero, and a mirrored one gives a positive
    // size. A rect 300 wide at scale 1.5 makes the widget 200 wide.
    const float sx = scale.x != 0 ? std::abs(scale.x) : 1.0f;
    const float sy = scale.y != 0 ? std::abs(scale.y) : 1.0f;
    SetDimensions(static_cast<int>(std::lround(aParentRect.width / sx)),
                  static_cast<int>(std::lround(aParentRect.height / sy)));
    const Vector2 pivot = PivotOffset();
    Vector3 p = GetTransform()->LocalPosition();
    // Uses the stored size, after rounding and the minimum of 2, so the pivot matches what is
    // drawn.
    p.x = aParentRect.x + pivot.x * static_cast<float>(mWidth) * sx;
    p.y = aParentRect.y + pivot.y * static_cast<float>(mHeight) * sy;
    GetTransform()->SetLocalPosition(p);
}

} // namespace vel
