/*
 * Clamps a value to the range 0 to 1 and shows it by drawing part of a foreground widget and
 * placing an optional thumb. SetValue snaps the value to the steps, redraws through ForceUpdate
 * and then raises OnChange, while changing the direction, foreground or thumb only redraws.
 * SetValueFromLocalPoint goes the other way, from a point in the foreground's parent space to a
 * value, over the same BarRect that places the thumb.
 */
#include "engine/ui/UIProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

Ref<UIProgressBar>& CurrentBar()
{
    static Ref<UIProgressBar> sCurrent;
    return sCurrent;
}

bool Horizontal(EUIBarDirection aDirection)
{
    return aDirection == EUIBarDirection::eLeftToRight || aDirection == EUIBarDirection::eRightToLeft;
}

bool Reversed(EUIBarDirection aDirection)
{
    return aDirection == EUIBarDirection::eRightToLeft || aDirection == EUIBarDirection::eTopToBottom;
}

} // namespace

UIProgressBar* UIProgressBar::Current()
{
    return CurrentBar().Get();
}

void UIProgressBar::SetValue(float aValue)
{
    float value = std::clamp(aValue, 0.0f, 1.0f);
    // mSteps counts positions, both ends included: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
    // With 0 or 1 the value stays continuous.
    if (mSteps > 1)
        value = std::round(value * static_cast<float>(mSteps - 1)) / static_cast<float>(mSteps - 1);
    // Compared after snapping, so a drag within one step raises no event and a handler that sets
    // the same value again doesn't recurse.
    if (value == mValue)
        return;
    mValue = value;
    ForceUpdate();
    Ref<UIProgressBar> previous = CurrentBar();
    CurrentBar() = this;
    OnChange.Invoke(mValue);
    CurrentBar() = previous;
}

void UIProgressBar::SetNumberOfSteps(int aSteps)
{
    mSteps = std::max(0, aSteps);
    // Snaps the current value to the new steps, raising OnChange if it moves.
    SetValue(mValue);
}

void UIProgressBar::SetDirection(EUIBarDirection aDirection)
{
    mDirection = aDirection;
    ForceUpdate();
}

void UIProgressBar::SetForeground(UIWidget* aWidget)
{
    mForeground = aWidget;
    ForceUpdate();
}

// The foreground's full rect in its parent's space (where the thumb and touches live).
Rect UIProgressBar::BarRect() const
{
    const UIWidget* foreground = mForeground.Get();
    if (!foreground)
        return {};
    const Rect r = foreground->LocalRect();
    const Vector3 p = foreground->GetTransform()->LocalPosition();
    const Vector3 s = foreground->GetTransform()->LocalScale();
    return {p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
}

void UIProgressBar::SetThumb(UIWidget* aWidget)
{
    mThumb = aWidget;
    ForceUpdate();
}

void UIProgressBar::Awake()
{
    ForceUpdate();
}

void UIProgressBar::ForceUpdate()
{
    UIWidget* foreground = mForeground.Get();
    if (!foreground)
        return;
    auto* sprite = dynamic_cast<UISprite*>(foreground);
    // A filled sprite takes the amount itself; mDirection then affects only the thumb and point
    // input.
    if (sprite && sprite->Type() == EUISpriteType::eFilled)
    {
        sprite->SetFillAmount(mValue);
    }
    else
    {
        // The foreground keeps its rect and draws the filled part of it.
        const float v = mValue;
        switch (mDirection)
        {
        case EUIBarDirection::eLeftToRight:
            foreground->SetDrawRegion({0, 0, v, 1});
            break;
        case EUIBarDirection::eRightToLeft:
            // The region is a low and a high corner in fractions of the rect: at 0.25 this draws
            // from 0.75 to 1.
            foreground->SetDrawRegion({1 - v, 0, 1, 1});
            break;
        case EUIBarDirection::eBottomToTop:
            foreground->SetDrawRegion({0, 0, 1, v});
            break;
        case EUIBarDirection::eTopToBottom:
            foreground->SetDrawRegion({0, 1 - v, 1, 1});
            break;
        }
    }
    if (UIWidget* thumb = mThumb.Get())
    {
        const Rect bar = BarRect();
        // Only the coordinate along the bar changes below; the thumb keeps its place across it.
        Vector3 p = thumb->GetTransform()->LocalPosition();
        switch (mDirection)
        {
        case EUIBarDirection::eLeftToRight:
            p.x = std::round(bar.x + bar.width * mValue);
            break;
        case EUIBarDirection::eRightToLeft:
            p.x = std::round(bar.x + bar.width * (1 - mValue));
            break;
        case EUIBarDirection::eBottomToTop:
            p.y = std::round(bar.y + bar.height * mValue);
            break;
        case EUIBarDirection::eTopToBottom:
            p.y = std::round(bar.y + bar.height * (1 - mValue));
            break;
        }
        thumb->GetTransform()->SetLocalPosition(p);
    }
}

void UIProgressBar::SetValueFromLocalPoint(float aX, float aY)
{
    if (!mForeground.Get())
        return;
    const Rect bar = BarRect();
    const float along = Horizontal(mDirection) ? (bar.width > 0 ? (aX - bar.x) / bar.width : 0)
                                               : (bar.height > 0 ? (aY - bar.y) / bar.height : 0);
    // On a bar from -100 to 100, x = 50 is 0.75 along, or 0.25 from right to left. SetValue clamps
    // points past the ends.
    SetValue(Reversed(mDirection) ? 1 - along : along);
}

} // namespace vel
