/*
 * Does the arithmetic between screen pixels and root units, turns edge anchors into a widget rect,
 * and orders draw keys. The functions only read their arguments and members and change nothing.
 * The conversions divide by mScreenHeight or mVirtualHeight, so both must be nonzero.
 */
#include "engine/ui/UILayout.h"

#include <cmath>
#include <tuple>

namespace vel
{

float UIScreenScale::RootWidth() const
{
    const float ratio = mVirtualHeight / mScreenHeight;
    // At 1366x768 with a virtual height of 720 the ratio is 0.9375, and 1280.625 becomes 1281.
    return std::ceil(ratio * mScreenWidth);
}

float UIScreenScale::RootHeight() const
{
    const float ratio = mVirtualHeight / mScreenHeight;
    return std::ceil(ratio * mScreenHeight);
}

Vector2 UIScreenScale::ScreenToRoot(const Vector2& aPixel) const
{
    const float k = UnitsPerPixel();
    return {(aPixel.x - mScreenWidth * 0.5f) * k, (aPixel.y - mScreenHeight * 0.5f) * k};
}

Vector2 UIScreenScale::RootToScreen(const Vector2& aRoot) const
{
    const float k = PixelsPerUnit();
    return {mScreenWidth * 0.5f + aRoot.x * k, mScreenHeight * 0.5f + aRoot.y * k};
}

Rect ResolveAnchors(const Rect& aCurrent, const Rect& aTarget, const UIEdgeAnchor& aLeft,
                    const UIEdgeAnchor& aBottom, const UIEdgeAnchor& aRight, const UIEdgeAnchor& aTop,
                    int aMinSize)
{
    auto edge = [](const UIEdgeAnchor& aAnchor, float aLow, float aHigh, float aKeep)
    {
        if (!aAnchor.mEnabled)
            return aKeep;
        // Only the fraction is rounded; the offset is already whole. A target from 0 to 101 with
        // mRelative 0.5 and mAbsolute 10 gives 51 + 10 = 61.
        return std::round(aLow + (aHigh - aLow) * aAnchor.mRelative) + static_cast<float>(aAnchor.mAbsolute);
    };
    float left = edge(aLeft, aTarget.x, aTarget.x + aTarget.width, aCurrent.x);
    float right = edge(aRight, aTarget.x, aTarget.x + aTarget.width, aCurrent.x + aCurrent.width);
    float bottom = edge(aBottom, aTarget.y, aTarget.y + aTarget.height, aCurrent.y);
    float top = edge(aTop, aTarget.y, aTarget.y + aTarget.height, aCurrent.y + aCurrent.height);
    // An edge without an anchor keeps the size when only its opposite moved.
    if (aLeft.mEnabled && !aRight.mEnabled)
        right = left + aCurrent.width;
    if (aRight.mEnabled && !aLeft.mEnabled)
        left = right - aCurrent.width;
    if (aBottom.mEnabled && !aTop.mEnabled)
        top = bottom + aCurrent.height;
    if (aTop.mEnabled && !aBottom.mEnabled)
        bottom = top - aCurrent.height;
    const float min = static_cast<float>(aMinSize);
    float width = std::round(right - left);
    float height = std::round(top - bottom);
    // left and bottom stay put, so a rect that is too small, or inverted by crossing anchors,
    // grows right and up.
    if (width < min)
        width = min;
    if (height < min)
        height = min;
    return {left, bottom, width, height};
}

bool UIDrawKey::operator<(const UIDrawKey& aOther) const
{
    // Compared field by field: a widget's depth counts only between widgets with equal panel depth
    // and order.
    return std::tie(mPanelDepth, mPanelOrder, mWidgetDepth, mWidgetOrder) <
           std::tie(aOther.mPanelDepth, aOther.mPanelOrder, aOther.mWidgetDepth, aOther.mWidgetOrder);
}

} // namespace vel
