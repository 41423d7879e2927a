/*
 * Forwards text to the label on the same object, if present.
 */
#include "game/shell/UILabelText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

namespace vel
{

void UILabelText::SetText(std::string aText)
{
    if (UILabel* label = GetComponent<UILabel>())
        label->SetText(aText);
}

} // namespace vel
