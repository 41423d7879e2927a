/*
 * Works out a panel's rect, tests points against nested clip regions, and fits the clip region to
 * anchors. LocalRect adds mClipOffset to the stored centre and ApplyAnchoredRect subtracts it, so
 * the two must change together. Both tree searches start at the object itself and go up through
 * its parents.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/UIRoot.h"

namespace vel
{

Rect UIPanel::LocalRect() const
{
    if (Clips())
    {
        const float cx = mClipRegion.x + mClipOffset.x, cy = mClipRegion.y + mClipOffset.y;
        return {cx - mClipRegion.z * 0.5f, cy - mClipRegion.w * 0.5f, mClipRegion.z, mClipRegion.w};
    }
    if (const UIRoot* root = UIRoot::Find(*GetTransform()))
        return UIRectOf(*root->GetTransform(), *GetTransform());
    return {-640, -360, 1280, 720};
}

bool UIPanel::IsVisible(const Vector3& aWorldPoint) const
{
    for (const Transform* t = GetTransform(); t; t = t->Parent())
    {
        const UIPanel* panel = t->GetGameObject()->GetComponent<UIPanel>();
        if (!panel || !panel->Clips())
            continue;
        // Each clip rect is in its own panel's space, so the point is converted anew at each
        // clipping level. Points on an edge count as inside.
        const Vector3 local = t->LocalToWorldMatrix().Inverse().MultiplyPoint3x4(aWorldPoint);
        const Rect r = panel->LocalRect();
        if (local.x < r.x || local.y < r.y || local.x > r.x + r.width || local.y > r.y + r.height)
            return false;
    }
    return true;
}

UIPanel* UIPanel::Find(Transform& aTransform)
{
    for (Transform* t = &aTransform; t; t = t->Parent())
    {
        if (UIPanel* panel = t->GetGameObject()->GetComponent<UIPanel>())
            return panel;
    }
    return nullptr;
}

void UIPanel::ApplyAnchoredRect(const Rect& aParentRect)
{
    // An anchored panel moves its clip region, not its transform.
    if (!Clips())
        return;
    const Vector3 p = GetTransform()->LocalPosition();
    // A parent rect centred at 100, with the panel at 30 and an offset of 10, stores 60; LocalRect
    // then answers a centre of 70 in local space.
    mClipRegion = {aParentRect.x + aParentRect.width * 0.5f - p.x - mClipOffset.x,
                   aParentRect.y + aParentRect.height * 0.5f - p.y - mClipOffset.y, aParentRect.width,
                   aParentRect.height};
}

} // namespace vel
