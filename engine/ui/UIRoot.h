#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UILayout.h"

#include <vector>

namespace vel
{

class Transform;

// The top of an interface: a fixed virtual height so that the interface scales with the
// screen. Its local space is in root units, origin at the screen centre, +y up.
class UIRoot : public Behaviour
{
public:
    int ManualHeight() const { return mManualHeight; }
    // The height in root units the interface is laid out for (the manual height).
    int ActiveHeight() const { return mManualHeight; }
    void SetManualHeight(int aHeight);

    // The screen in pixels; the interface system sets it every frame.
    void SetScreenSize(int aWidth, int aHeight);
    const UIScreenScale& ScreenScale() const { return mScale; }
    float PixelSizeAdjustment() const { return mScale.UnitsPerPixel(); }
    // Extents in root units.
    float Width() const { return mScale.RootWidth(); }
    float Height() const { return mScale.RootHeight(); }
    Rect LocalRect() const;

    Vector2 ScreenToRoot(const Vector2& aPixel) const { return mScale.ScreenToRoot(aPixel); }
    Vector2 RootToScreen(const Vector2& aRoot) const { return mScale.RootToScreen(aRoot); }
    Vector3 WorldToRoot(const Vector3& aWorld) const;
    Vector3 RootToWorld(const Vector3& aRoot) const;
    Vector2 WorldToScreen(const Vector3& aWorld) const;
    // A screen pixel into the local space of any transform under this root.
    Vector3 ScreenToLocal(const Vector2& aPixel, const Transform& aSpace) const;

    // Every rect under this root recomputes its anchors now.
    void BroadcastUpdateAnchors();
    static void BroadcastUpdateAnchorsAll();

    static const std::vector<Ref<UIRoot>>& All();
    static UIRoot* Find(const Transform& aTransform);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int mManualHeight = 720;
    UIScreenScale mScale;
};

} // namespace vel
