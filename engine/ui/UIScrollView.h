#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IUIEventHandlerInterface.h"

namespace vel
{

class UIPanel;

enum class EUIScrollMovement
{
    eHorizontal,
    eVertical,
    eUnrestricted,
    eCustom // along CustomMovement
};

// Scrolls the contents of a clipping panel (on the same object) by dragging: the panel moves and
// its clip offset moves back, so the window stays while the contents slide. Releasing keeps some
// momentum, and contents dragged past their bounds spring back.
class UIScrollView : public Behaviour, public IUIEventHandlerInterface
{
public:
    Event<> OnDragStarted;
    Event<> OnDragFinished;

    EUIScrollMovement Movement() const { return mMovement; }
    void SetMovement(EUIScrollMovement aMovement) { mMovement = aMovement; }
    const Vector2& CustomMovement() const { return mCustom; }
    void SetCustomMovement(const Vector2& aAxes) { mCustom = aAxes; }
    bool CanMoveHorizontally() const;
    bool CanMoveVertically() const;
    bool RestrictWithinPanel() const { return mRestrict; }
    void SetRestrictWithinPanel(bool aRestrict) { mRestrict = aRestrict; }
    float Momentum() const { return mMomentumAmount; }
    void SetMomentum(float aAmount) { mMomentumAmount = aAmount; }
    bool IsDragging() const { return mPressed; }

    UIPanel* Panel() const;
    // The contents' box in the panel's space.
    Rect Bounds() const;
    // Moves the contents by aDelta root units (the panel moves, its clip offset moves back).
    void MoveRelative(const Vector3& aDelta);
    // Springs back inside the bounds; true when it had to move.
    bool RestrictWithinBounds(bool aInstant);
    // Contents to the start (top-left).
    void ResetPosition();

    // Drag input, from this object or forwarded by UIDragScrollView on the contents.
    void OnUIPress(bool aPressed) override;
    void OnUIDrag(const Vector2& aPixelDelta) override;

protected:
    void Update() override;

private:
    Vector3 Constrain(const Vector3& aDelta) const;

    EUIScrollMovement mMovement = EUIScrollMovement::eHorizontal;
    Vector2 mCustom{1, 0};
    bool mRestrict = true;
    float mMomentumAmount = 35.0f;
    bool mPressed = false;
    Vector3 mMomentum;
};

// Forwards presses and drags on a content widget to the scroll view above it.
class UIDragScrollView : public Behaviour, public IUIEventHandlerInterface
{
public:
    void OnUIPress(bool aPressed) override;
    void OnUIDrag(const Vector2& aPixelDelta) override;

protected:
    void Awake() override;

private:
    UIScrollView* Target() const;
};

// Moves a panel's object towards a target with a spring, keeping its clip window in place.
class UISpringPanel : public Behaviour
{
public:
    // Starts (or retargets) the spring on the panel's object.
    static UISpringPanel* Begin(GameObject* aPanelObject, const Vector3& aTarget, float aStrength);

    Event<> OnFinished;
    const Vector3& Target() const { return mTarget; }
    float Strength() const { return mStrength; }

protected:
    void Update() override;

private:
    Vector3 mTarget;
    float mStrength = 10.0f;
};

} // namespace vel
