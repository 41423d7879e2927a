/*
 * Converts between screen pixels, root units and world space, and keeps a shared list of the
 * enabled roots. Roots join the list in OnEnable and leave it in OnDisable, and the static
 * broadcast walks it to refresh the anchors of each live interface. The pixel conversions depend
 * on SetScreenSize having supplied the current screen.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

namespace vel
{

namespace
{

std::vector<Ref<UIRoot>>& Roots()
{
    // A function-local static is built on first use, so it doesn't depend on the initialisation
    // order of other files.
    static std::vector<Ref<UIRoot>> sRoots;
    return sRoots;
}

void UpdateAnchorsBelow(Transform& aTransform)
{
    // An object's own rects go before its children, because a child anchored to its parent must
    // measure the parent's new rect.
    for (UIRect* rect : aTransform.GetGameObject()->GetComponents<UIRect>())
        rect->UpdateAnchors();
    for (int i = 0; i < aTransform.ChildCount(); ++i)
        UpdateAnchorsBelow(*aTransform.GetChild(i));
}

} // namespace

void UIRoot::SetManualHeight(int aHeight)
{
    mManualHeight = std::max(aHeight, 1);
    mScale.mVirtualHeight = static_cast<float>(mManualHeight);
}

void UIRoot::SetScreenSize(int aWidth, int aHeight)
{
    mScale.mScreenWidth = static_cast<float>(std::max(aWidth, 1));
    mScale.mScreenHeight = static_cast<float>(std::max(aHeight, 1));
    mScale.mVirtualHeight = static_cast<float>(mManualHeight);
}

Rect UIRoot::LocalRect() const
{
    // The exact screen, not the whole-unit extents, so that edge anchors sit on the screen edge.
    const float w = mScale.mScreenWidth * mScale.UnitsPerPixel();
    const float h = mScale.mVirtualHeight;
    // Centred on the origin: 1280 by 720 units give x -640 and y -360.
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Vector3 UIRoot::WorldToRoot(const Vector3& aWorld) const
{
    return GetTransform()->LocalToWorldMatrix().Inverse().MultiplyPoint3x4(aWorld);
}

Vector3 UIRoot::RootToWorld(const Vector3& aRoot) const
{
    return GetTransform()->LocalToWorldMatrix().MultiplyPoint3x4(aRoot);
}

Vector2 UIRoot::WorldToScreen(const Vector3& aWorld) const
{
    const Vector3 root = WorldToRoot(aWorld);
    return RootToScreen({root.x, root.y});
}

Vector3 UIRoot::ScreenToLocal(const Vector2& aPixel, const Transform& aSpace) const
{
    const Vector2 root = ScreenToRoot(aPixel);
    // The pixel is placed on the root's z = 0 plane, taken to world space and then into aSpace.
    return aSpace.LocalToWorldMatrix().Inverse().MultiplyPoint3x4(RootToWorld({root.x, root.y, 0}));
}

void UIRoot::BroadcastUpdateAnchors()
{
    UpdateAnchorsBelow(*GetTransform());
}

void UIRoot::BroadcastUpdateAnchorsAll()
{
    for (const Ref<UIRoot>& root : Roots())
    {
        if (UIRoot* r = root.Get())
            r->BroadcastUpdateAnchors();
    }
}

const std::vector<Ref<UIRoot>>& UIRoot::All()
{
    // Dead entries are dropped first. The caller gets a reference to the live list, so enabling or
    // disabling a root during a loop over it invalidates the iterators.
    std::erase_if(Roots(), [](const Ref<UIRoot>& aRoot) { return !aRoot.Get(); });
    return Roots();
}

UIRoot* UIRoot::Find(const Transform& aTransform)
{
    for (const Transform* t = &aTransform; t; t = t->Parent())
    {
        // The search starts at the transform itself, and the nearest root wins.
        if (UIRoot* root = t->GetGameObject()->GetComponent<UIRoot>())
            return root;
    }
    return nullptr;
}

void UIRoot::OnEnable()
{
    mScale.mVirtualHeight = static_cast<float>(mManualHeight);
    Roots().push_back(Ref<UIRoot>(this));
}

void UIRoot::OnDisable()
{
    std::erase_if(Roots(), [this](const Ref<UIRoot>& aRoot) { return !aRoot.Get() || aRoot.Get() == this; });
}

} // namespace vel
