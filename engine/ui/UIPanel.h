#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UIRect.h"

namespace vel
{

enum class EUIClipping
{
    eNone,
    eClip // hard clip to the clip region
};

// A group of widgets drawn together: its own alpha, a depth that orders it among panels, and an
// optional clip region that scroll views move over their contents.
class UIPanel : public UIRect
{
public:
    UIPanel() { AddKindBits(KIND_PANEL); }

    int Depth() const { return mDepth; }
    void SetDepth(int aDepth) { mDepth = aDepth; }

    EUIClipping Clipping() const { return mClipping; }
    void SetClipping(EUIClipping aClipping) { mClipping = aClipping; }
    bool Clips() const { return mClipping != EUIClipping::eNone; }
    // Centre x, centre y, width, height in the panel's local space.
    const Vector4& BaseClipRegion() const { return mClipRegion; }
    void SetBaseClipRegion(const Vector4& aRegion) { mClipRegion = aRegion; }
    // Moves the clip region; a scroll view moves the panel and takes the same amount back here.
    const Vector2& ClipOffset() const { return mClipOffset; }
    void SetClipOffset(const Vector2& aOffset) { mClipOffset = aOffset; }

    // The clip region (with offset) when clipping, else the root's whole screen, in local space.
    Rect LocalRect() const override;
    float Width() const { return LocalRect().width; }
    float Height() const { return LocalRect().height; }
    // Whether a world point falls inside this panel's clip region and every clipping panel above.
    bool IsVisible(const Vector3& aWorldPoint) const;

    // The nearest panel on the object or above it, or null.
    static UIPanel* Find(Transform& aTransform);

protected:
    void ApplyAnchoredRect(const Rect& aParentRect) override;

private:
    int mDepth = 0;
    EUIClipping mClipping = EUIClipping::eNone;
    Vector4 mClipRegion{0, 0, 300, 200};
    Vector2 mClipOffset;
};

} // namespace vel
