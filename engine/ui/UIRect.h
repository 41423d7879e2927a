#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UILayout.h"

#include <array>
#include <cstdint>

namespace vel
{

class Transform;

enum class EUIAnchorUpdate
{
    eOnEnable, // when enabled and on the root's anchor-update broadcast
    eOnUpdate  // every frame
};

// Base of widgets and panels: an alpha multiplied down the tree and edge anchors with whole-unit
// offsets relative to a target (another rect, or the root).
class UIRect : public Behaviour
{
public:
    // Kind bits (Component::KindBits) of the toolkit's rects.
    static constexpr std::uint8_t KIND_RECT = 1;
    static constexpr std::uint8_t KIND_WIDGET = 2;
    static constexpr std::uint8_t KIND_PANEL = 4;

    UIRect() { AddKindBits(KIND_RECT); }

    float Alpha() const { return mAlpha; }
    virtual void SetAlpha(float aAlpha);
    // Own alpha times every UIRect above it.
    float FinalAlpha() const;

    // Anchors: each edge a fraction of the target's extent plus an offset in whole units.
    void SetAnchorTarget(Transform* aTarget);
    Transform* AnchorTarget() const;
    void SetLeftAnchor(float aRelative, int aAbsolute);
    void SetBottomAnchor(float aRelative, int aAbsolute);
    void SetRightAnchor(float aRelative, int aAbsolute);
    void SetTopAnchor(float aRelative, int aAbsolute);
    // Stretches all four edges over the target with the given insets.
    void SetAnchorsStretched(Transform* aTarget, int aLeft, int aBottom, int aRight, int aTop);
    // Moves one anchored edge's offset, keeping its relative position.
    void SetLeftOffset(int aAbsolute);
    void SetBottomOffset(int aAbsolute);
    void SetRightOffset(int aAbsolute);
    void SetTopOffset(int aAbsolute);
    void ClearAnchors();
    const UIEdgeAnchor& LeftAnchor() const { return mAnchors[0]; }
    const UIEdgeAnchor& BottomAnchor() const { return mAnchors[1]; }
    const UIEdgeAnchor& RightAnchor() const { return mAnchors[2]; }
    const UIEdgeAnchor& TopAnchor() const { return mAnchors[3]; }
    bool IsAnchored() const;
    EUIAnchorUpdate AnchorUpdate() const { return mAnchorUpdate; }
    void SetAnchorUpdate(EUIAnchorUpdate aMode) { mAnchorUpdate = aMode; }

    // Recomputes the rect from the anchors now.
    void UpdateAnchors();
    bool AnchorsPending() const { return mAnchorsPending || mAnchorUpdate == EUIAnchorUpdate::eOnUpdate; }

    // The rect in the object's own local space, in root units.
    virtual Rect LocalRect() const = 0;
    // The rect in the local space of aSpace (an ancestor or any transform), as an axis-aligned box.
    Rect RectIn(const Transform& aSpace) const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;

protected:
    void OnEnable() override;
    // Applies an anchored rect given in the parent's space.
    virtual void ApplyAnchoredRect(const Rect& aParentRect) = 0;

    float mAlpha = 1.0f;

private:
    std::array<UIEdgeAnchor, 4> mAnchors{};
    Ref<Transform> mAnchorTarget;
    EUIAnchorUpdate mAnchorUpdate = EUIAnchorUpdate::eOnEnable;
    bool mAnchorsPending = true;
};

// The rect of any transform for anchoring: its UIRect, its root's screen, or a point.
Rect UIRectOf(const Transform& aTarget, const Transform& aSpace);

} // namespace vel
