/*
 * Scrolls by moving the panel's object while shifting its clip offset the opposite way. Drags move
 * the contents directly and build up momentum, which Update plays out after release. Whenever the
 * contents leave the window, RestrictWithinBounds works out the correction and either applies it
 * at once or hands it to a UISpringPanel on the same object. Momentum and spring both move the
 * panel, so a press stops both and a starting spring ends the momentum.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

// Moves a panel's object and takes the movement back from its clip offset.
void MovePanel(UIPanel& aPanel, const Vector3& aDelta)
{
    // Moving the object by +10 in x lowers the clip offset by 10, so the two cancel out for the
    // window and only the contents appear to move. Both must change together.
    Transform* t = aPanel.GetTransform();
    t->SetLocalPosition(t->LocalPosition() + aDelta);
    const Vector2 offset = aPanel.ClipOffset();
    aPanel.SetClipOffset({offset.x - aDelta.x, offset.y - aDelta.y});
}

// The spring's share of the remaining distance for one frame.
float SpringFactor(float aStrength, float aDelta)
{
    // Exponential decay makes the motion independent of frame rate: two half-length frames leave
    // the same distance as one full frame. Strength 13 at 1/60 s covers about 19% of the way.
    return 1.0f - std::exp(-aStrength * aDelta);
}

} // namespace

UIPanel* UIScrollView::Panel() const
{
    return GetGameObject()->GetComponent<UIPanel>();
}

bool UIScrollView::CanMoveHorizontally() const
{
    return mMovement == EUIScrollMovement::eHorizontal || mMovement == EUIScrollMovement::eUnrestricted ||
           (mMovement == EUIScrollMovement::eCustom && mCustom.x != 0);
}

bool UIScrollView::CanMoveVertically() const
{
    return mMovement == EUIScrollMovement::eVertical || mMovement == EUIScrollMovement::eUnrestricted ||
           (mMovement == EUIScrollMovement::eCustom && mCustom.y != 0);
}

Rect UIScrollView::Bounds() const
{
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Transform* space = GetTransform();
    for (UIWidget* w : GetGameObject()->GetComponentsInChildren<UIWidget>())
    {
        const Rect r = w->RectIn(*space);
        // The first widget sets the box outright; merging it with the zero start values would pull
        // the origin into the bounds. Without widgets the result is an empty rect at the origin.
        if (!any)
        {
            x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            any = true;
            continue;
        }
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector3 UIScrollView::Constrain(const Vector3& aDelta) const
{
    Vector3 d = aDelta;
    // Custom movement scales each axis instead of switching it on or off: axes (1, 0.5) turn a
    // delta of (10, 10) into (10, 5).
    if (mMovement == EUIScrollMovement::eCustom)
        return {d.x * mCustom.x, d.y * mCustom.y, 0};
    if (!CanMoveHorizontally())
        d.x = 0;
    if (!CanMoveVertically())
        d.y = 0;
    d.z = 0;
    return d;
}

void UIScrollView::MoveRelative(const Vector3& aDelta)
{
    if (UIPanel* panel = Panel())
        MovePanel(*panel, aDelta);
}

bool UIScrollView::RestrictWithinBounds(bool aInstant)
{
    UIPanel* panel = Panel();
    if (!panel)
        return false;
    const Rect clip = panel->LocalRect();
    const Rect content = Bounds();
    // How far the contents must move so that they cover the window (or start at its top-left
    // when they are smaller).
    auto axis = [](float aMin, float aMax, float aClipMin, float aClipMax, bool aFromLow)
    {
        // With a window of 0 to 100, contents at 20 to 150 move by -20 and contents at -80 to 60
        // move by +40. Smaller contents align to the low edge in x and the high edge in y, which
        // is the top because y points up.
        if (aMax - aMin < aClipMax - aClipMin)
            return aFromLow ? aClipMin - aMin : aClipMax - aMax;
        if (aMin > aClipMin)
            return aClipMin - aMin;
        if (aMax < aClipMax)
            return aClipMax - aMax;
        return 0.0f;
    };
    Vector3 offset{axis(content.x, content.x + content.width, clip.x, clip.x + clip.width, true),
                   axis(content.y, content.y + content.height, clip.y, clip.y + clip.height, false), 0};
    // Corrections on a locked axis are removed before the test, so they can't start a spring.
    offset = Constrain(offset);
    // Errors under half a unit count as in place, which keeps tiny rounding differences from
    // restarting the spring.
    if (std::abs(offset.x) < 0.5f && std::abs(offset.y) < 0.5f)
        return false;
    if (aInstant)
        MoveRelative(offset);
    else
        UISpringPanel::Begin(GetGameObject(), GetTransform()->LocalPosition() + offset, 13.0f);
    return true;
}

void UIScrollView::ResetPosition()
{
    mMomentum = {};
    RestrictWithinBounds(true);
}

void UIScrollView::OnUIPress(bool aPressed)
{
    if (!Enabled())
        return;
    mPressed = aPressed;
    if (aPressed)
    {
        // Touching the contents catches them: leftover momentum and a running spring would
        // otherwise pull them from under the finger.
        mMomentum = {};
        if (UISpringPanel* spring = GetGameObject()->GetComponent<UISpringPanel>())
            spring->SetEnabled(false);
        OnDragStarted.Invoke();
        return;
    }
    if (mRestrict)
        RestrictWithinBounds(false);
    OnDragFinished.Invoke();
}

void UIScrollView::OnUIDrag(const Vector2& aPixelDelta)
{
    if (!Enabled())
        return;
    const UIRoot* root = UIRoot::Find(*GetTransform());
    // Drags arrive in pixels and the panel moves in root units. Without a root they are taken one
    // to one.
    const float k = root ? root->PixelSizeAdjustment() : 1.0f;
    Vector3 delta = Constrain({aPixelDelta.x * k, aPixelDelta.y * k, 0});
    // Past the bounds the contents follow the finger at half the speed.
    if (mRestrict)
    {
        const UIPanel* panel = Panel();
        const Rect content = Bounds();
        if (panel)
        {
            const Rect clip = panel->LocalRect();
            // The gaps are measured before this delta is applied. Contents smaller than the window
            // leave a gap at one edge or the other, so they move at half speed too.
            if (content.x > clip.x || content.x + content.width < clip.x + clip.width)
                delta.x *= 0.5f;
            if (content.y > clip.y || content.y + content.height < clip.y + clip.height)
                delta.y *= 0.5f;
        }
    }
    MoveRelative(delta);
    // The floor keeps a zero or very short frame from blowing up the division below.
    const float dt = std::max(Time::UnscaledDeltaTime(), 1.0f / 120.0f);
    // Averages the old momentum with the new drag speed, so one jerky frame doesn't decide the
    // throw. With the default amount of 35, a steady 10 units per 0.02 s (500 units per second)
    // settles at 350 units per second.
    mMomentum = mMomentum * 0.5f + delta * (0.5f * mMomentumAmount * 0.02f / dt);
}

void UIScrollView::Update()
{
    if (mPressed || (std::abs(mMomentum.x) < 0.01f && std::abs(mMomentum.y) < 0.01f))
        return;
    const float dt = Time::UnscaledDeltaTime();
    MoveRelative(mMomentum * dt);
    mMomentum = mMomentum * std::exp(-9.0f * dt);
    // Once the spring takes over, momentum has to stop or the two would fight over the position.
    if (mRestrict && RestrictWithinBounds(false))
        mMomentum = {};
}

void UIDragScrollView::Awake()
{
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(true);
}

UIScrollView* UIDragScrollView::Target() const
{
    return GetGameObject()->GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnUIPress(bool aPressed)
{
    // A view on this same object is skipped because it handles the event itself; forwarding would
    // deliver it twice.
    if (UIScrollView* view = Target(); view && view->GetGameObject() != GetGameObject())
        view->OnUIPress(aPressed);
}

void UIDragScrollView::OnUIDrag(const Vector2& aPixelDelta)
{
    if (UIScrollView* view = Target(); view && view->GetGameObject() != GetGameObject())
        view->OnUIDrag(aPixelDelta);
}

UISpringPanel* UISpringPanel::Begin(GameObject* aPanelObject, const Vector3& aTarget, float aStrength)
{
    if (!aPanelObject)
        return nullptr;
    // An existing spring is reused, so a new call retargets it instead of adding a second one that
    // pulls elsewhere.
    UISpringPanel* spring = aPanelObject->GetComponent<UISpringPanel>();
    if (!spring)
        spring = aPanelObject->AddComponent<UISpringPanel>();
    spring->mTarget = aTarget;
    spring->mStrength = aStrength;
    spring->SetEnabled(true);
    return spring;
}

void UISpringPanel::Update()
{
    UIPanel* panel = GetGameObject()->GetComponent<UIPanel>();
    Transform* t = GetTransform();
    const Vector3 before = t->LocalPosition();
    Vector3 after = before + (mTarget - before) * SpringFactor(mStrength, Time::UnscaledDeltaTime());
    // The exponential approach never quite arrives, so the last half unit is snapped.
    const bool done = (mTarget - after).Magnitude() < 0.5f;
    if (done)
        after = mTarget;
    if (panel)
        MovePanel(*panel, after - before);
    else
        t->SetLocalPosition(after);
    if (done)
    {
        // Disabled before the event, so that a handler calling Begin can start the spring again.
        SetEnabled(false);
        OnFinished.Invoke();
    }
}

} // namespace vel
