/*
 * Switches pages without animation by activating one and deactivating the rest, colouring the tab
 * buttons to match. Handle filters out repeated presses and records the index, while SwitchTab
 * does the work.
 */
#include "game/shell/controls/UITabControlType2.h"

#include "engine/core/GameObject.h"

namespace vel
{

void UITabControlType2::Start()
{
    mSound = MenuSoundRef(SoundController.Get());
    // Calls SwitchTab directly because Handle would ignore the current index, and no sound should
    // play here.
    SwitchTab(mCurrentTabIndex);
}

void UITabControlType2::Handle(int aIndex)
{
    if (aIndex == mCurrentTabIndex)
        return;
    PlayButtonSound();
    SwitchTab(aIndex);
    mCurrentTabIndex = aIndex;
}

void UITabControlType2::SwitchTab(int aIndex)
{
    if (aIndex < 0 || aIndex >= static_cast<int>(Widgets.size()))
        return;
    for (int page = 0; page < static_cast<int>(Widgets.size()); ++page)
    {
        const bool chosen = page == aIndex;
        if (UIRect* widget = Widgets[page].Get())
            widget->GetGameObject()->SetActive(chosen);
        // Pages beyond the button list are still switched; only the colouring is skipped.
        if (page >= static_cast<int>(Buttons.size()))
            continue;
        if (UIButton* button = Buttons[page].Get())
        {
            const Color& colour = chosen ? ActivatedColor : DisabledColor;
            // All four button states get one colour, so hovering or pressing does not change the
            // tab's look.
            button->SetDefaultColor(colour);
            button->SetHoverColor(colour);
            button->SetPressedColor(colour);
            button->SetDisabledColor(colour);
        }
    }
}

} // namespace vel
