/*
 * Decides which dialog over the menu is open and which one a back press closes, and opens the
 * dialogs reached from the main menu's buttons. The view holds some dialogs as plain components,
 * which are cast to the dialog interface on use; the message box and the cloud save panel are
 * searched for each time. AnyDialogOpen and TakeBackKey check the same set, so a new dialog has to
 * be added to both. Otherwise it could cover the menu without taking the back key, or the reverse.
 */
#include "game/frontend/menu/MenuDialogs.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "game/data/ZQVStringKeys.h"
#include "game/frontend/dialogs/RateUsMenuManager.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuPanels.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/UISaveLoad.h"
#include "game/services/UIServiceOverlay.h"
#include "game/services/ZQVSharing.h"
#include "game/shell/dialogs/UIMessageBox.h"

namespace vel
{
namespace
{
// Dialog fades and the rate-us button's slide use the menu's own transition time, which keeps them
// in step with the screens.
constexpr float D = MenuManager::Config::MenuTranstitionTime;

void OpenLink(const std::string& aLink)
{
    if (aLink.empty())
        Log::Info("MenuManager: no link to open");
    else
        Device::OpenUrl(aLink);
}

// Found, never made: the panel exists once the settings have opened it.
UISaveLoad* CloudSavePanel()
{
    return Object::FindObjectOfType<UISaveLoad>();
}
} // namespace

IMenuDialogInterface* MenuDialogs::Dialog(const Ref<Component>& aComponent) const
{
    // Gives null both for a missing component and for one that does not implement the interface,
    // so callers need only one check.
    return dynamic_cast<IMenuDialogInterface*>(aComponent.Get());
}

RateUsMenuManager* MenuDialogs::RateUs() const
{
    return dynamic_cast<RateUsMenuManager*>(mView.mRateUsMenu.Get());
}

bool MenuDialogs::RateUsEnabled() const
{
    // A missing prompt counts as disabled.
    const RateUsMenuManager* rate = RateUs();
    return rate && rate->IsRateUsEnabled();
}

void MenuDialogs::WatchRateUs()
{
    // Adds a handler on each call, with no check for an earlier one. The handler asks again
    // whether the prompt is enabled, because closing it alone does not settle the matter: the
    // button stays if the prompt can still be shown.
    if (RateUsMenuManager* rate = RateUs())
        rate->OnClosedEvent.Add(mView.Guard(
            [this]
            {
                if (!RateUsEnabled())
                    mView.mPanels->HideRateUsButton(D, 0.0f);
            }));
}

void MenuDialogs::WarnForRateUs()
{
    if (RateUsMenuManager* rate = RateUs())
        rate->WarnForRateUs();
}

bool MenuDialogs::AnyDialogOpen() const
{
    // The order does not matter here, since one open dialog is enough; in TakeBackKey it does.
    for (const Ref<Component>* dialog : {&mView.mExitGameMenu, &mView.mRateUsMenu,
                                         &mView.mDailyBonusController, &mView.mMultiplayerFilterInput})
        if (IMenuDialogInterface* live = Dialog(*dialog); live && live->IsOpen())
            return true;
    if (const UISaveLoad* cloud = CloudSavePanel(); cloud && cloud->IsOpen())
        return true;
    if (UIServiceOverlay::HasTakenBackKey())
        return true;
    UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
    return box && box->IsOpen();
}

bool MenuDialogs::TakeBackKey()
{
    // A services screen over the menu (the saved-games picker, sign-in, the boards) closes on
    // this press itself; one press closes one screen.
    if (UIServiceOverlay::HasTakenBackKey())
        return true;
    // From here the order of the checks is the priority, and each branch returns after one close.
    // With a message box and the daily bonus both open, the first press closes the box and the
    // second the bonus.
    for (const Ref<Component>* dialog : {&mView.mExitGameMenu, &mView.mRateUsMenu})
        if (IMenuDialogInterface* live = Dialog(*dialog); live && live->IsOpen())
        {
            live->OnCloseButtonClicked();
            return true;
        }
    if (UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>(); box && box->IsOpen())
    {
        box->OnCloseButtonClicked();
        return true;
    }
    if (UISaveLoad* cloud = CloudSavePanel(); cloud && cloud->IsOpen())
    {
        cloud->OnCloseButtonClicked();
        return true;
    }
    for (const Ref<Component>* dialog : {&mView.mDailyBonusController, &mView.mMultiplayerFilterInput})
        if (IMenuDialogInterface* live = Dialog(*dialog); live && live->IsOpen())
        {
            live->OnCloseButtonClicked();
            return true;
        }
    // Nothing was open, so the press is left for the caller to use on its own screens.
    return false;
}

void MenuDialogs::OpenExitPrompt()
{
    if (IMenuDialogInterface* exit = Dialog(mView.mExitGameMenu))
        exit->FadeInUI(D, 0.0f);
}

void MenuDialogs::OnDailyBonusButtonCliced()
{
    mView.PlayButtonSound();
    if (IMenuDialogInterface* bonus = Dialog(mView.mDailyBonusController))
        bonus->FadeInUI(D, 0.0f);
}

void MenuDialogs::OnRateUsButtonClicked()
{
    mView.PlayButtonSound();
    if (IMenuDialogInterface* rateUs = Dialog(mView.mRateUsMenu))
        rateUs->FadeInUI(D, 0.0f);
}

void MenuDialogs::OnMoreGamesButtonClicked()
{
    // The click sound comes before the lookup, so the button is heard even when there is no box to
    // show.
    mView.PlayButtonSound();
    UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
    if (!box)
        return;
    // Only the first button has an action: it waits 0.3 seconds and then opens the link, which is
    // read at that moment. The second button's callback is empty, so declining changes nothing
    // here.
    box->ShowWithTwoButton(
        "",
        LocalizedStringBuilder::LeaveToMoreGames() + "\n\n" + LocalizedStringBuilder::DoYouWantToContinue(),
        LocalizedStringBuilder::Yes(), LocalizedStringBuilder::No(),
        mView.Guard([this]
                    { mView.After(0.3f, [] { OpenLink(ZQVStringKeys::Instance().TovilaneAndroidLink); }); }),
        {}, {}, false);
}

void MenuDialogs::OnShareButtonClicked()
{
    mView.PlayButtonSound();
    ZQVSharing::Share(LocalizedStringBuilder::Share(), LocalizedStringBuilder::TakeLookAtThis(),
                      ZQVSharing::StoreLink());
}

} // namespace vel
