/*
 * Blends the widget's colour without clamping, so an eased value outside 0..1 goes past the end
 * colours.
 */
#include "engine/ui/UITweenColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace vel
{

void UITweenColor::OnSample(float aEased)
{
    if (UIWidget* widget = GetGameObject()->GetComponent<UIWidget>())
        widget->SetColor(Color::LerpUnclamped(mFrom, mTo, aEased));
}

} // namespace vel
