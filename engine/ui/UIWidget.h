#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRect.h"

#include <cstdint>

namespace vel
{

enum class EUIPivot
{
    eTopLeft,
    eTop,
    eTopRight,
    eLeft,
    eCenter,
    eRight,
    eBottomLeft,
    eBottom,
    eBottomRight
};

class UIAtlas;
struct UIFontPage;

// A picture the draw sink must hold before a widget's triangles can use it.
struct UITextureSource
{
    uint64_t mKey = 0; // 0: untextured (plain colour)
    int mWidth = 0, mHeight = 0;
    const uint8_t* mRgba = nullptr;
    // mRgba holds one byte a pixel, the alpha of white (a font page), expanded when uploaded.
    bool mAlphaOnly = false;
    // A text page: its picture comes from the page (baked again when dropped) and goes once
    // uploaded.
    const UIFontPage* mPage = nullptr;
    // An atlas painted again when a sink needs it: likewise.
    const UIAtlas* mAtlas = nullptr;
};

// What a widget needs to build its triangles.
struct UIFillContext
{
    float mPixelsPerUnit = 1.0f;
};

// A visible rectangle of whole units with a pivot, a depth within its panel and a colour.
// Subclasses fill triangles in local coordinates; the system transforms, sorts and batches them.
class UIWidget : public UIRect
{
public:
    // Room for this many quads in the geometry kept across fills.
    void ReserveGeometry(std::size_t aQuads) { mGeometry.ReserveQuads(aQuads); }
    UIWidget() { AddKindBits(KIND_WIDGET); }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void SetWidth(int aWidth);
    void SetHeight(int aHeight);
    void SetDimensions(int aWidth, int aHeight);

    EUIPivot Pivot() const { return mPivot; }
    void SetPivot(EUIPivot aPivot);
    // The pivot as a fraction of the rect: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 PivotOffset() const;

    int Depth() const { return mDepth; }
    void SetDepth(int aDepth) { mDepth = aDepth; }

    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& aColor);
    void SetAlpha(float aAlpha) override;

    // Whether touches stop at this widget (buttons, sliders and other controls set it).
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool aTarget) { mRaycastTarget = aTarget; }

    Rect LocalRect() const override;
    // The part of the rect that is drawn, as fractions (left, bottom, right, top); the rect
    // itself, its size and its touches stay. Progress bars shrink their foreground with it.
    const Vector4& DrawRegion() const { return mDrawRegion; }
    void SetDrawRegion(const Vector4& aRegion);
    Rect DrawRect() const;
    // True when the point (world space) lies inside the widget's quad.
    bool ContainsWorldPoint(const Vector3& aPoint) const;

    // Builds the local triangles when something changed; colours carry the widget's rgb, the
    // final alpha is applied when drawing.
    const UIGeometry& Geometry(const UIFillContext& aContext);
    virtual UITextureSource Texture() const { return {}; }
    virtual void MakePixelPerfect() {}
    void MarkChanged() { mChanged = true; }

protected:
    virtual void Fill(UIGeometry& aOut, const UIFillContext& aContext) = 0;
    void ApplyAnchoredRect(const Rect& aParentRect) override;
    void VertexColor(float aOut[4]) const;

    int mWidth = 100;
    int mHeight = 100;
    EUIPivot mPivot = EUIPivot::eCenter;
    int mDepth = 0;
    Color mColor = Color::White();
    bool mRaycastTarget = false;
    Vector4 mDrawRegion{0, 0, 1, 1};

private:
    UIGeometry mGeometry;
    bool mChanged = true;
    float mBuiltPixelsPerUnit = 0;
};

} // namespace vel
