/*
 * Drives the scene's Next widget through the view's references: enabling needs the button found by
 * FindButton first, while the override and the labels work without it.
 */
#include "game/frontend/menu/MenuNextButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "game/frontend/menu/MenuManager.h"

namespace vel
{

void MenuNextButton::FindButton()
{
    if (UIWidget* next = mView.NextButton.Get())
        mButton = next->GetGameObject()->GetComponentInChildren<UIButton>(true);
}

void MenuNextButton::SetState(bool aEnabled, Action aOverrideFunction)
{
    SetEnabled(aEnabled);
    // Replaced on each call, so passing {} removes an override.
    mOverrideFunction = std::move(aOverrideFunction);
}

void MenuNextButton::SetEnabled(bool aEnabled)
{
    if (UIButton* next = mButton.Get())
        next->SetIsEnabled(aEnabled);
}

void MenuNextButton::SetLabelState(bool aRace, bool aShowCreditsIcon)
{
    auto show = [](const Ref<UIWidget>& aWidget, bool aShow)
    {
        if (UIWidget* live = aWidget.Get())
            live->GetGameObject()->SetActive(aShow);
    };
    // Label and icon are chosen separately; (true, false) gives the race label with the race icon.
    show(mView.NextButtonNextLabel, !aRace);
    show(mView.NextButtonRaceLabel, aRace);
    show(mView.NextButtonRaceIcon, !aShowCreditsIcon);
    show(mView.NextButtonCreditsIcon, aShowCreditsIcon);
}

} // namespace vel
