#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace vel
{

// The root's scaling: a fixed virtual height over the screen's pixel height. Root coordinates
// have their origin at the screen centre, +y up; screen pixels have theirs at the bottom-left,
// +y up, as engine input reports them.
struct UIScreenScale
{
    float mScreenWidth = 1280;
    float mScreenHeight = 720;
    float mVirtualHeight = 720;

    float PixelsPerUnit() const { return mScreenHeight / mVirtualHeight; }
    float UnitsPerPixel() const { return mVirtualHeight / mScreenHeight; }
    // The root's extents in root units, whole units rounded up (quotient first, single precision).
    float RootWidth() const;
    float RootHeight() const;

    Vector2 ScreenToRoot(const Vector2& aPixel) const;
    Vector2 RootToScreen(const Vector2& aRoot) const;
};

// Where one edge of a widget goes: a fraction of the target's extent plus whole units.
struct UIEdgeAnchor
{
    bool mEnabled = false;
    float mRelative = 0; // 0 the target's low edge (left or bottom), 1 its high edge
    int mAbsolute = 0;
};

// The rect a widget gets from its anchors (edges in the parent's space); edges without an
// anchor keep the widget's current ones. Sizes are whole units, at least aMinSize.
Rect ResolveAnchors(const Rect& aCurrent, const Rect& aTarget, const UIEdgeAnchor& aLeft,
                    const UIEdgeAnchor& aBottom, const UIEdgeAnchor& aRight, const UIEdgeAnchor& aTop,
                    int aMinSize = 2);

// The draw order: panels by depth, then widgets by depth, then order in the tree. Hit
// testing picks the candidate that draws last.
struct UIDrawKey
{
    int mPanelDepth = 0;
    int mPanelOrder = 0;
    int mWidgetDepth = 0;
    int mWidgetOrder = 0;

    bool operator<(const UIDrawKey& aOther) const;
};

} // namespace vel
