/*
 * Looks up a widget's colour by index, acting only when the index changes.
 */
#include "game/shell/controls/GUIColorChangeFromInt.h"

#include "engine/core/GameObject.h"

namespace vel
{

void GUIColorChangeFromInt::Awake()
{
    mWidget = GetComponent<UIWidget>();
    mOldValue = -1;
}

void GUIColorChangeFromInt::SetValue(int aValue)
{
    UIWidget* widget = mWidget.Get();
    if (widget && !Colors.empty() && aValue != mOldValue && aValue >= 0 &&
        aValue < static_cast<int>(Colors.size()))
        widget->SetColor(Colors[static_cast<std::size_t>(aValue)]);
    // Out-of-table indices are remembered too: after 1, -5, 1 the second 1 sets the colour again.
    mOldValue = aValue;
}

} // namespace vel
