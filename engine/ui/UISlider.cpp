/*
 * Turns presses and drags into a bar value by taking the last touch position from screen pixels
 * through the root into the foreground's parent space, the space SetValueFromLocalPoint expects.
 * Input is ignored while the slider is disabled, and releasing changes nothing.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace vel
{

void UISlider::Awake()
{
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(true);
    UIProgressBar::Awake();
}

void UISlider::SetValueFromScreen(const Vector2& aPixel)
{
    UIWidget* foreground = Foreground();
    if (!foreground || !foreground->GetTransform()->Parent())
        return;
    const UIRoot* root = UIRoot::Find(*GetTransform());
    if (!root)
        return;
    const Vector3 local = root->ScreenToLocal(aPixel, *foreground->GetTransform()->Parent());
    SetValueFromLocalPoint(local.x, local.y);
}

void UISlider::OnUIPress(bool aPressed)
{
    if (aPressed && Enabled())
        SetValueFromScreen(UISystem::Instance().LastTouchPosition());
}

void UISlider::OnUIDrag(const Vector2& /*aPixelDelta*/)
{
    // Uses the absolute position instead of the delta, so the value can't drift away from the
    // finger.
    if (Enabled())
        SetValueFromScreen(UISystem::Instance().LastTouchPosition());
}

} // namespace vel
