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
    if (mSteps > 1)
        value = std::round(value * static_cast<float>(mSteps - 1)) / static_cast<float>(mSteps - 1);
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
    if (!aWidget)
        return;
    mFullWidth = aWidget->Width();
    mFullHeight = aWidget->Height();
    const Rect r = aWidget->LocalRect();
    const Vector3 p = aWidget->GetTransform()->LocalPosition();
    mEdgeX = p.x + (Reversed(mDirection) && Horizontal(mDirection) ? r.x + r.width : r.x);
    mEdgeY = p.y + (Reversed(mDirection) && !Horizontal(mDirection) ? r.y + r.height : r.y);
    ForceUpdate();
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
    if (sprite && sprite->Type() == EUISpriteType::eFilled)
    {
        sprite->SetFillAmount(mValue);
    }
    else
    {
        // Resize along the bar and keep the starting edge where it was.
        Transform* t = foreground->GetTransform();
        Vector3 p = t->LocalPosition();
        const Vector2 pivot = foreground->PivotOffset();
        if (Horizontal(mDirection))
        {
            const int w = std::max(2, static_cast<int>(std::lround(mFullWidth * mValue)));
            foreground->SetWidth(w);
            p.x = Reversed(mDirection) ? mEdgeX - (1.0f - pivot.x) * static_cast<float>(w)
                                       : mEdgeX + pivot.x * static_cast<float>(w);
        }
        else
        {
            const int h = std::max(2, static_cast<int>(std::lround(mFullHeight * mValue)));
            foreground->SetHeight(h);
            p.y = Reversed(mDirection) ? mEdgeY - (1.0f - pivot.y) * static_cast<float>(h)
                                       : mEdgeY + pivot.y * static_cast<float>(h);
        }
        t->SetLocalPosition(p);
    }
    if (UIWidget* thumb = mThumb.Get())
    {
        Vector3 p = thumb->GetTransform()->LocalPosition();
        if (Horizontal(mDirection))
            p.x = std::round(mEdgeX + (Reversed(mDirection) ? -mFullWidth * mValue : mFullWidth * mValue));
        else
            p.y = std::round(mEdgeY + (Reversed(mDirection) ? -mFullHeight * mValue : mFullHeight * mValue));
        thumb->GetTransform()->SetLocalPosition(p);
    }
}

void UIProgressBar::SetValueFromLocalPoint(float aX, float aY)
{
    if (!mForeground.Get())
        return;
    float value = 0;
    if (Horizontal(mDirection))
        value = mFullWidth > 0 ? (aX - mEdgeX) / static_cast<float>(mFullWidth) : 0;
    else
        value = mFullHeight > 0 ? (aY - mEdgeY) / static_cast<float>(mFullHeight) : 0;
    SetValue(Reversed(mDirection) ? -value : value);
}

} // namespace vel
