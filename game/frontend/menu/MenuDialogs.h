#pragma once

#include "engine/core/Ref.h"

namespace vel
{

class Component;
class IMenuDialogInterface;
class MenuManager;
class RateUsMenuManager;

// The dialogs the menu consults over its screens (exit, rate us, daily bonus, friend code,
// the cloud save, a message box, a services screen): whether one covers the menu, the back
// key's turn to close the top one, and the side buttons of the main menu that open one
// without a change of screen.
class MenuDialogs
{
public:
    explicit MenuDialogs(MenuManager& aView) : mView(aView) {}

    bool AnyDialogOpen() const;
    // The back key closes the dialog on top; false when none took it.
    bool TakeBackKey();
    void OpenExitPrompt();
    bool RateUsEnabled() const;
    // A prompt answered for good takes the menu's rate-us button with it.
    void WatchRateUs();
    // The prompt's own check, when the menu opens on its main screen.
    void WarnForRateUs();

    void OnMoreGamesButtonClicked();
    void OnShareButtonClicked();
    void OnRateUsButtonClicked();
    void OnDailyBonusButtonCliced();

private:
    IMenuDialogInterface* Dialog(const Ref<Component>& aComponent) const;
    RateUsMenuManager* RateUs() const;

    MenuManager& mView;
};

} // namespace vel
