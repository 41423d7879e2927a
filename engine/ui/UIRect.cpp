/*
 * Turns edge anchors into a rect and multiplies alpha up the transform tree. The anchor setters
 * store an edge and raise a pending flag; the geometry waits for UpdateAnchors, which measures the
 * target and this rect in the parent's space, resolves the four edges and hands the result to the
 * subclass through ApplyAnchoredRect. Measuring goes through world-space corners, so the target
 * may sit anywhere in the scene. The anchor array is ordered left, bottom, right, top, and
 * UpdateAnchors relies on that order.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>

namespace vel
{

void UIRect::SetAlpha(float aAlpha)
{
    mAlpha = std::clamp(aAlpha, 0.0f, 1.0f);
}

// Disabled rects above are skipped, but the own alpha counts even when this rect is disabled. For
// example, 0.5 here below an enabled 0.5 and a disabled 0.2 gives 0.25.
float UIRect::FinalAlpha() const
{
    float alpha = mAlpha;
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
    {
        if (const UIRect* rect = t->GetGameObject()->GetComponent<UIRect>())
        {
            if (rect->Enabled())
                alpha *= rect->mAlpha;
        }
    }
    return alpha;
}

void UIRect::SetAnchorTarget(Transform* aTarget)
{
    // Null stores an empty reference, which makes UpdateAnchors fall back to the parent.
    mAnchorTarget = aTarget ? Ref<Transform>(aTarget) : Ref<Transform>();
    mAnchorsPending = true;
}

Transform* UIRect::AnchorTarget() const
{
    return mAnchorTarget.Get();
}

void UIRect::SetLeftAnchor(float aRelative, int aAbsolute)
{
    mAnchors[0] = {true, aRelative, aAbsolute};
    mAnchorsPending = true;
}

void UIRect::SetBottomAnchor(float aRelative, int aAbsolute)
{
    mAnchors[1] = {true, aRelative, aAbsolute};
    mAnchorsPending = true;
}

void UIRect::SetRightAnchor(float aRelative, int aAbsolute)
{
    mAnchors[2] = {true, aRelative, aAbsolute};
    mAnchorsPending = true;
}

void UIRect::SetTopAnchor(float aRelative, int aAbsolute)
{
    mAnchors[3] = {true, aRelative, aAbsolute};
    mAnchorsPending = true;
}

void UIRect::SetAnchorsStretched(Transform* aTarget, int aLeft, int aBottom, int aRight, int aTop)
{
    SetAnchorTarget(aTarget);
    SetLeftAnchor(0, aLeft);
    SetBottomAnchor(0, aBottom);
    // Offsets add towards +x and +y, so the right and top insets are negated to point inwards: on
    // a target spanning 0 to 100, insets of 10 give edges at 10 and 90.
    SetRightAnchor(1, -aRight);
    SetTopAnchor(1, -aTop);
}

void UIRect::SetLeftOffset(int aAbsolute)
{
    // Going through the anchor setter also enables the edge and marks the anchors pending.
    SetLeftAnchor(mAnchors[0].mRelative, aAbsolute);
}

void UIRect::SetBottomOffset(int aAbsolute)
{
    SetBottomAnchor(mAnchors[1].mRelative, aAbsolute);
}

void UIRect::SetRightOffset(int aAbsolute)
{
    SetRightAnchor(mAnchors[2].mRelative, aAbsolute);
}

void UIRect::SetTopOffset(int aAbsolute)
{
    SetTopAnchor(mAnchors[3].mRelative, aAbsolute);
}

void UIRect::ClearAnchors()
{
    // Nothing is recomputed here, so the rect stays where the anchors last put it.
    mAnchors = {};
    mAnchorTarget = Ref<Transform>();
}

bool UIRect::IsAnchored() const
{
    return std::any_of(mAnchors.begin(), mAnchors.end(),
                       [](const UIEdgeAnchor& aAnchor) { return aAnchor.mEnabled; });
}

void UIRect::OnEnable()
{
    mAnchorsPending = true;
}

void UIRect::UpdateAnchors()
{
    // Cleared before the early returns, so a call that finds no anchors or no parent still uses up
    // the request.
    mAnchorsPending = false;
    if (!IsAnchored())
        return;
    const Transform* parent = GetTransform()->Parent();
    if (!parent)
        return;
    // No target set: the nearest rect above, or the root.
    const Transform* target = mAnchorTarget.Get();
    if (!target)
        target = parent;
    // Anchoring to itself would feed each result into the next calculation.
    if (target == GetTransform())
        return;
    const Rect targetRect = UIRectOf(*target, *parent);
    const Rect own = RectIn(*parent);
    ApplyAnchoredRect(ResolveAnchors(own, targetRect, mAnchors[0], mAnchors[1], mAnchors[2], mAnchors[3]));
}

std::array<Vector3, 4> UIRect::WorldCorners() const
{
    const Rect r = LocalRect();
    const Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    return {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.x, r.y + r.height, 0}),
            m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}),
            m.MultiplyPoint3x4({r.x + r.width, r.y, 0})};
}

Rect UIRect::RectIn(const Transform& aSpace) const
{
    const Matrix4x4 toSpace = aSpace.LocalToWorldMatrix().Inverse();
    // The limits start reversed so that the first corner replaces all four. With a rotation the
    // result is the enclosing box: a square of side 100 turned by 45 degrees measures about 141
    // each way.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& corner : WorldCorners())
    {
        const Vector3 p = toSpace.MultiplyPoint3x4(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect UIRectOf(const Transform& aTarget, const Transform& aSpace)
{
    if (const UIRect* rect = aTarget.GetGameObject()->GetComponent<UIRect>())
        return rect->RectIn(aSpace);
    const Matrix4x4 toSpace = aSpace.LocalToWorldMatrix().Inverse();
    if (const UIRoot* root = aTarget.GetGameObject()->GetComponent<UIRoot>())
    {
        const Rect r = root->LocalRect();
        const Matrix4x4 m = toSpace * aTarget.LocalToWorldMatrix();
        const Vector3 a = m.MultiplyPoint3x4({r.x, r.y, 0});
        const Vector3 b = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
        // Sorting the two corners keeps the size from going negative when the mapping flips an
        // axis.
        return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y));
    }
    const Vector3 p = toSpace.MultiplyPoint3x4(aTarget.Position());
    return {p.x, p.y, 0, 0};
}

} // namespace vel
