/*
 * Runs the menu as a state machine: a handler switches on mMenuState, starts panel moves on the
 * MenuManager view, and the completion callback of a move writes the next state. During a chain of
 * moves the state is normally eMenuTranstiton, which has no case in the Next, Back and back-key
 * switches. Overlays keep the screen beneath them in mLastMenuState and put it back once they have
 * slid away. Online play also waits for answers from event listeners, which test a weak copy of
 * mView.mAlive before touching this object. SetInitialState has to come before OpenInitialState to
 * open on the career list.
 */
#include "game/frontend/menu/MenuNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/frontend/menu/MenuDialogs.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuNextButton.h"
#include "game/frontend/menu/MenuPanels.h"
#include "game/frontend/menu/MenuScenarioSelection.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/frontend/online/MultiplayerFriendsInput.h"
#include "game/shell/dialogs/UILoadingScene.h"

namespace vel
{
namespace
{
// D is how long a slide takes and M the delay put before slides that follow another one; the
// timelines below use these two.
constexpr float D = MenuManager::Config::MenuTranstitionTime;
constexpr float M = MenuManager::Config::MenuDelayTime;
} // namespace

// The view is kept by reference and must outlive this object. The texture name is compared with
// the opponent sprite to tell a friend race from an open one.
MenuNavigation::MenuNavigation(MenuManager& aView) : mView(aView), mFriendMultiplayerTextureName("FriendUser")
{
}

void MenuNavigation::OpenInitialState()
{
    if (mInitialMenuState != EMenuState::eCarrierLevelSelection)
    {
        mView.mNextButton->SetLabelState(false, false);
        mMenuState = EMenuState::eMainMenu;
        // Never over the career list the menu opens on after a career race.
        mView.mDialogs->WarnForRateUs();
        return;
    }
    // This path skips the main menu, so the panels that Next would have moved are put in place
    // here with zero duration and delay.
    mView.ShowBackButton(0.0f, 0.0f);
    mView.HideRightMenu(0.0f, 0.0f);
    // Alpha is set directly because no FadeScenarioBackgroundIn runs on this path.
    if (UIWidget* background = mView.ScenarioSelectionBackGround.Get())
        background->SetAlpha(1.0f);
    if (!mView.OnDisableMainCamera.Empty())
        mView.OnDisableMainCamera.Invoke();
    mView.ShowLeftMenuBackGround(0.0f, 0.0f,
                                 [this]
                                 {
                                     mView.ShowScanarioSelectionMenu(D / 2.0f, 0.0f);
                                     mView.mPanels->ShowScenarioStrip(D / 2.0f, 0.0f);
                                     // The state must read mode selection before the click below,
                                     // so the career mode is picked from the same state as after a
                                     // Next press on the mode screen.
                                     mMenuState = EMenuState::eModeSelecttion;
                                     mView.mSelection->OnCommonRaceModeClicked(
                                         std::string(MenuManager::CARRIER_MODE), D / 2.0f);
                                 });
}

void MenuNavigation::OnBackKey()
{
    // Screens share the Back button's path, while an overlay goes to its own close handler because
    // it needs its own hide function. In eMenuTranstiton the key does nothing, so it can't
    // interrupt a running move.
    switch (mMenuState)
    {
    case EMenuState::eMainMenu:
        mView.mDialogs->OpenExitPrompt();
        break;
    case EMenuState::eModeSelecttion:
    case EMenuState::eTrackSelection:
    case EMenuState::eCarrierLevelSelection:
    case EMenuState::eMultiplayerSelection:
    case EMenuState::eScenerioOptionsSelection:
    case EMenuState::eGarage:
    case EMenuState::eMultiplayerSearching:
        OnBackButtonClicked();
        break;
    case EMenuState::eSettings:
        OnCloseSettingsButtonClicked();
        break;
    case EMenuState::eNotEnoughCash:
        OnCloseNotEnoughCashButtonClicked();
        break;
    case EMenuState::eGameServicesMenu:
        OnCloseGameServicesButtonClicked();
        break;
    case EMenuState::eStats:
        OnCloseStatsButtonClicked();
        break;
    case EMenuState::eGifts:
        OnCloseGiftsButtonClicked();
        break;
    default:
        break;
    }
}

bool MenuNavigation::IsInGarageMenuState() const
{
    // The garage flag is set when the panels start to slide in, but the state becomes eGarage when
    // they have arrived. An overlay opened over the garage changes the state and so gives false
    // too.
    return mView.mPanels->GarageEnabled() && mMenuState == EMenuState::eGarage &&
           !mView.mDialogs->AnyDialogOpen();
}

void MenuNavigation::LoadGame()
{
    if (mView.OnLoadGameEvent.Empty())
        return;
    UILoadingScene* loading = mView.LoadingScene.Get();
    // The loading scene is optional; without it the listener receives an empty progress action and
    // has to test it before calling.
    mView.OnLoadGameEvent.Invoke(loading ? loading->LoadingAction() : IMenuManager::ProgressAction{});
}

// Next ------------------------------------------------------------------------------------------

void MenuNavigation::OnNextButtonClicked()
{
    mView.PlayButtonSound();
    // An override takes the whole press, whatever the state, and the switch below is not reached.
    if (mView.mNextButton->OverrideFunction())
    {
        // A copy is called because the action may itself set a new override on the button, which
        // would destroy the stored function while it is still running.
        Action action = mView.mNextButton->OverrideFunction();
        action();
        return;
    }
    switch (mMenuState)
    {
    case EMenuState::eMainMenu:
        // The state changes before the first slide starts, so a second press during the move finds
        // no case here.
        mMenuState = EMenuState::eMenuTranstiton;
        mView.FadeScenarioBackgroundIn(D, 0.0f);
        mView.ShowBackButton(D, 0.0f);
        mView.HideRightMenu(D, 0.0f);
        // Two slides run one after the other: the background from 0 to D, then the mode panel from
        // D to 2D. The state settles at 2D, when the second one completes.
        mView.ShowLeftMenuBackGround(D, 0.0f,
                                     mView.Guard(
                                         [this]
                                         {
                                             mView.mPanels->ShowScenarioStrip(D, 0.0f);
                                             mView.ShowScanarioSelectionMenu(D, 0.0f);
                                             mView.ShowModeSelectionMenu(
                                                 D, 0.0f,
                                                 mView.Guard(
                                                     [this]
                                                     {
                                                         mMenuState = EMenuState::eModeSelecttion;
                                                         // The main camera event comes at the end of the
                                                         // chain, so the camera stays on while the panels are
                                                         // still moving.
                                                         if (!mView.OnDisableMainCamera.Empty())
                                                             mView.OnDisableMainCamera.Invoke();
                                                     }));
                                         }));
        break;
    case EMenuState::eModeSelecttion:
        mView.mSelection->OnCommonRaceModeClicked("", 0.0f);
        break;
    case EMenuState::eTrackSelection:
        mView.mSelection->OnCommonLevelClicked("", 0.0f);
        break;
    case EMenuState::eCarrierLevelSelection:
        // Set before loading starts, so that a second press cannot ask for another load.
        mMenuState = EMenuState::eMenuTranstiton;
        LoadGame();
        break;
    case EMenuState::eScenerioOptionsSelection:
        // Set before the credits question, whose answer may come later; until then another press
        // cannot ask again.
        mMenuState = EMenuState::eMenuTranstiton;
        if (mView.mSelection->IsMultiplayerShown())
        {
            // Without an answer from anyone the screen stays usable.
            if (mView.OnMultiplayerCheckCreditsEvent.Empty())
            {
                mMenuState = EMenuState::eScenerioOptionsSelection;
                return;
            }
            // The answer may arrive after the menu is gone, so the weak pointer is tested before
            // this is used.
            mView.OnMultiplayerCheckCreditsEvent.Invoke(
                [this, alive = std::weak_ptr<int>(mView.mAlive)](bool aOk)
                {
                    if (!alive.expired())
                        OnMultiplayerStartAnswer(aOk);
                });
            return;
        }
        LoadGame();
        break;
    case EMenuState::eGarage:
        mMenuState = EMenuState::eMenuTranstiton;
        // The garage leaves completely before the mode screen comes in; the slides that follow
        // start together after a further delay of M.
        mView.HideGarageMenu(D, 0.0f,
                             mView.Guard(
                                 [this]
                                 {
                                     mView.FadeScenarioBackgroundIn(D, M);
                                     mView.mPanels->ShowScenarioStrip(D, M);
                                     mView.ShowScanarioSelectionMenu(D, M);
                                     mView.ShowMainDownMenu(D, M);
                                     mView.ShowModeSelectionMenu(
                                         D, M,
                                         mView.Guard(
                                             [this]
                                             {
                                                 mMenuState = EMenuState::eModeSelecttion;
                                                 // The garage exit takes a completion callback, and
                                                 // the main camera is disabled when that is called.
                                                 // Without a listener the function ends here and
                                                 // sends no camera event.
                                                 if (mView.OnGarageExit.Empty())
                                                     return;
                                                 std::weak_ptr<int> alive = mView.mAlive;
                                                 mView.OnGarageExit.Invoke(
                                                     [this, alive]
                                                     {
                                                         if (!alive.expired() &&
                                                             !mView.OnDisableMainCamera.Empty())
                                                             mView.OnDisableMainCamera.Invoke();
                                                     });
                                             }));
                                 }));
        break;
    case EMenuState::eMultiplayerSearching:
        // Next on the search screen means searching again: the state stays as it is and the
        // credits are checked anew.
        if (mView.OnMultiplayerCheckCreditsEvent.Empty())
            return;
        mView.OnMultiplayerCheckCreditsEvent.Invoke(
            [this, alive = std::weak_ptr<int>(mView.mAlive)](bool aOk)
            {
                if (alive.expired() || !aOk)
                    return;
                // The button is off while the new search runs; CancelMultiplayerGame turns it on
                // again.
                mView.mNextButton->SetState(false, {});
                mView.OnSearchMultiplayerGameEvent.Invoke(SearchAgainCode());
            });
        break;
    default:
        break;
    }
}

// Runs with the state still in eMenuTranstiton from the Next press. Both outcomes have to leave
// that state, or Next and Back would stay without effect.
void MenuNavigation::OnMultiplayerStartAnswer(bool aOk)
{
    if (!aOk)
    {
        mMenuState = EMenuState::eScenerioOptionsSelection;
        return;
    }
    // This also clears an override left from the options screen, so it cannot fire during the
    // search.
    mView.mNextButton->SetState(false, {});
    mView.HideScenerioOptionsMenu(
        D, 0.0f,
        mView.Guard(
            [this]
            {
                // This must precede the branches below: OnFriendCodeDone drops answers in another
                // state, and OnBackButtonClicked takes its cancel path from this one.
                mMenuState = EMenuState::eMultiplayerSearching;
                const UISprite* opponent = mView.SeletedOptions3Sprite.Get();
                // The choice is read from the sprite on the options screen, and a missing sprite
                // counts as an open race.
                const bool friendRace = opponent && opponent->SpriteName() == mFriendMultiplayerTextureName;
                // The cast gives null both when no input panel is set and when it is of another
                // type.
                auto* friendInput =
                    dynamic_cast<MultiplayerFriendsInput*>(mView.mMultiplayerFilterInput.Get());
                if (friendRace && friendInput)
                {
                    // The search does not start yet; OnFriendCodeDone starts it when the panel
                    // delivers a code.
                    friendInput->FadeInUI(
                        D, 0.0f, {},
                        [this, alive = std::weak_ptr<int>(mView.mAlive)](const std::string& aCode)
                        {
                            if (!alive.expired())
                                OnFriendCodeDone(aCode);
                        });
                    return;
                }
                if (friendRace)
                {
                    // A friend race cannot go on without the code panel, so this returns to the
                    // options as if the player had cancelled.
                    OnBackButtonClicked();
                    return;
                }
                mView.ShowMultiplayerSearchingMenu(D, M);
                mView.OnSearchMultiplayerGameEvent.Invoke("");
            }));
}

void MenuNavigation::OnFriendCodeDone(const std::string& aCode)
{
    // The panel can answer after the player has left the search, and a late answer must not start
    // a new one.
    if (mMenuState != EMenuState::eMultiplayerSearching)
        return;
    // Closed without a code: back to the options, as Back does.
    if (aCode.empty())
    {
        OnBackButtonClicked();
        return;
    }
    mView.ShowMultiplayerSearchingMenu(D, M);
    mView.OnSearchMultiplayerGameEvent.Invoke(aCode);
}

std::string MenuNavigation::SearchAgainCode() const
{
    // The same sprite test as in OnMultiplayerStartAnswer, so that repeating a friend race
    // searches for a friend race again.
    const UISprite* opponent = mView.SeletedOptions3Sprite.Get();
    if (opponent == nullptr || opponent->SpriteName() != mFriendMultiplayerTextureName)
        return "";
    const auto* friendInput =
        dynamic_cast<const MultiplayerFriendsInput*>(mView.mMultiplayerFilterInput.Get());
    return friendInput ? friendInput->FriendVariant() : "";
}

// Back ------------------------------------------------------------------------------------------

void MenuNavigation::OnBackButtonClicked()
{
    mView.PlayButtonSound();
    // The search is handled first and returns, because CancelMultiplayerGame enables Next and
    // starts the slides itself.
    if (mMenuState == EMenuState::eMultiplayerSearching)
    {
        CancelMultiplayerGame();
        mView.OnCancelMultiplayerSearchEvent.Invoke();
        return;
    }
    // Enable also drops an override, so one set for the screen being left does not act on the next
    // screen.
    mView.mNextButton->Enable();
    // Shared by the track and career cases, which both return to the mode screen: the marker goes
    // to the mode caption and the strip to 0. It captures this alone, so the callbacks can hold a
    // copy after this method has returned.
    auto markerToModeAndStripHome = [this]
    {
        if (UIWidget* mode = mView.ModeLabel.Get())
            mView.mSelection->MoveMarkerTo(mode->GetTransform()->LocalPosition(), D, M);
        mView.mSelection->MoveStrip(0.0f, D, M, 1);
    };
    switch (mMenuState)
    {
    case EMenuState::eModeSelecttion:
        mMenuState = EMenuState::eMenuTranstiton;
        if (!mView.OnEnableMainCamera.Empty())
            mView.OnEnableMainCamera.Invoke();
        mView.ShowRightMenu(D, D / 2.0f);
        mView.HideBackButton(D, D / 2.0f);
        mView.HideScanerioSelectionMenu(1.5f * D, 0.0f);
        mView.HideModeSelectionMenu(D, 0.0f);
        // Timeline: the mode panel leaves from 0 to D, the captions from 0 to 1.5D, the right menu
        // arrives from D/2 to 1.5D, and this background leaves from D to 2D. It ends last, so it
        // carries the state change.
        mView.HideLeftMenuBackGround(D, D, mView.Guard([this] { mMenuState = EMenuState::eMainMenu; }));
        break;
    case EMenuState::eTrackSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        mView.HideTrackSelectionMenu(
            D, 0.0f,
            mView.Guard(
                [this, markerToModeAndStripHome]
                {
                    // These moves use the same D and M as the mode panel below, so they run
                    // alongside it.
                    markerToModeAndStripHome();
                    mView.ShowModeSelectionMenu(
                        D, M, mView.Guard([this] { mMenuState = EMenuState::eModeSelecttion; }));
                }));
        break;
    case EMenuState::eCarrierLevelSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        mView.HideCarrierLevelSelectionMenu(
            D, 0.0f,
            mView.Guard(
                [this, markerToModeAndStripHome]
                {
                    markerToModeAndStripHome();
                    mView.mNextButton->SetLabelState(false, false);
                    mView.ShowModeSelectionMenu(
                        D, M, mView.Guard([this] { mMenuState = EMenuState::eModeSelecttion; }));
                }));
        break;
    case EMenuState::eScenerioOptionsSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        mView.HideScenerioOptionsMenu(
            D, 0.0f,
            mView.Guard(
                [this]
                {
                    // The options lead back one step, to the tracks: the marker goes to the track
                    // position and the strip to minus one shift, where the mode screen has it at
                    // 0.
                    mView.mSelection->MoveMarkerTo(mView.mSelection->MarkerTrackPosition(), D, M);
                    mView.mSelection->MoveStrip(-MenuManager::Config::ScenerioInfoShift, D, M, 1);
                    mView.mNextButton->SetLabelState(false, false);
                    mView.ShowTrackSelectionMenu(
                        D, M, mView.Guard([this] { mMenuState = EMenuState::eTrackSelection; }));
                }));
        break;
    case EMenuState::eGarage:
        mMenuState = EMenuState::eMenuTranstiton;
        // Back from the garage leads to the main menu, while Next leads on to the mode screen.
        mView.ShowRightMenu(D, D / 2.0f);
        mView.HideBackButton(D, D / 2.0f);
        mView.HideGarageMenu(D, 0.0f);
        mView.ShowMainDownMenu(D, D);
        // HideGarageMenu(D, 0) needs 1.5D: half a duration for the car buttons, then a full one
        // for the rest. The background ends at 2D, so the garage is gone when the state becomes
        // eMainMenu.
        mView.HideLeftMenuBackGround(D, D, mView.Guard([this] { mMenuState = EMenuState::eMainMenu; }));
        mView.OnGarageExit.Invoke({});
        break;
    default:
        break;
    }
}

void MenuNavigation::CancelMultiplayerGame()
{
    // A call with no search on screen changes nothing, the Next button included.
    if (mMenuState != EMenuState::eMultiplayerSearching)
        return;
    mView.mNextButton->Enable();
    mView.HideMultiplayerSearchingMenu(
        D, 0.0f,
        mView.Guard(
            [this]
            {
                mView.ShowScenerioOptionsMenu(
                    D, M, mView.Guard([this] { mMenuState = EMenuState::eScenerioOptionsSelection; }));
            }));
}

void MenuNavigation::OnSearchingChanged(bool aSearching)
{
    // A search that starts changes nothing here, and neither does an end in another state. For
    // example, a Next press on the options leaves eMenuTranstiton; aSearching == false then makes
    // it eScenerioOptionsSelection, so the buttons respond again.
    if (!aSearching && mMenuState == EMenuState::eMenuTranstiton)
        mMenuState = EMenuState::eScenerioOptionsSelection;
}

// Garage and home -------------------------------------------------------------------------------

void MenuNavigation::OnGarageButtonClicked()
{
    mView.mNextButton->Enable();
    // The garage opens from two screens; in other states the method returns without the event or
    // the sound.
    if (mMenuState == EMenuState::eCarrierLevelSelection)
    {
        mMenuState = EMenuState::eMenuTranstiton;
        // The mode screen was entered with the main camera off, so leaving from the career list
        // turns it on.
        if (!mView.OnEnableMainCamera.Empty())
            mView.OnEnableMainCamera.Invoke();
        mView.HideScanerioSelectionMenu(D, 0.0f);
        mView.HideCarrierLevelSelectionMenu(D, 0.0f);
        mView.HideMainDownMenu(
            D, 0.0f,
            mView.Guard(
                [this] {
                    mView.ShowGarageMenu(D, 0.0f, mView.Guard([this] { mMenuState = EMenuState::eGarage; }));
                }));
    }
    else if (mMenuState == EMenuState::eMainMenu)
    {
        mMenuState = EMenuState::eMenuTranstiton;
        mView.ShowBackButton(D, D);
        mView.HideRightMenu(D, D);
        mView.ShowLeftMenuBackGround(D, D / 3.0f);
        // The down menu leaves from 0 to D, and the garage then needs 2D because its car buttons
        // wait for its down panel. The state becomes eGarage at 3D.
        mView.HideMainDownMenu(
            D, 0.0f,
            mView.Guard(
                [this] {
                    mView.ShowGarageMenu(D, 0.0f, mView.Guard([this] { mMenuState = EMenuState::eGarage; }));
                }));
    }
    else
        return;
    // Sent as soon as the move has started, well before the state is eGarage.
    mView.OnGarageEnter.Invoke();
    mView.PlayButtonSound();
}

void MenuNavigation::GoToMainMenu()
{
    // Kept before it is overwritten, because the switch below has to know which screen is being
    // left.
    const EMenuState state = mMenuState;
    if (state == EMenuState::eMainMenu)
        return;
    if (state != EMenuState::eMultiplayerSearching)
        mView.mNextButton->Enable();
    mMenuState = EMenuState::eMenuTranstiton;
    mView.HideBackButton(D, D / 2.0f);
    mView.HideLeftMenuBackGround(D, D);
    mView.HideScanerioSelectionMenu(D, 0.0f, mView.Guard([this] { mMenuState = EMenuState::eMainMenu; }));
    // The parts shared between screens are already on their way out; the switch removes the panel
    // that belongs to the old screen.
    switch (state)
    {
    case EMenuState::eModeSelecttion:
        mView.HideModeSelectionMenu(D, 0.0f);
        break;
    case EMenuState::eTrackSelection:
        mView.HideTrackSelectionMenu(D, 0.0f,
                                     mView.Guard([this] { mView.mSelection->MoveStrip(0.0f, D, M, 1); }));
        break;
    case EMenuState::eCarrierLevelSelection:
        mView.HideCarrierLevelSelectionMenu(
            D, 0.0f, mView.Guard([this] { mView.mSelection->MoveStrip(0.0f, D, M, 1); }));
        break;
    case EMenuState::eScenerioOptionsSelection:
        mView.HideScenerioOptionsMenu(
            D, 0.0f,
            mView.Guard([this]
                        { mView.mSelection->MoveStrip(-MenuManager::Config::ScenerioInfoShift, D, M, 1); }));
        break;
    case EMenuState::eGarage:
        // Home from the garage's settings: the garage goes too, and the camera with it.
        mView.HideGarageMenu(D, 0.0f);
        mView.ShowMainDownMenu(D, D);
        mView.OnGarageExit.Invoke({});
        break;
    case EMenuState::eMultiplayerSearching:
        mView.HideMultiplayerSearchingMenu(D, 0.0f);
        mView.OnCancelMultiplayerSearchEvent.Invoke();
        break;
    default:
        break;
    }
    if (!mView.OnEnableMainCamera.Empty())
        mView.OnEnableMainCamera.Invoke();
    mView.ShowRightMenu(D, D / 2.0f);
}

// Overlays --------------------------------------------------------------------------------------

void MenuNavigation::OpenOverlay(EMenuState aState, PanelMove aShow)
{
    // An overlay over an overlay keeps the screen under the first, so closing never lands on
    // an overlay state with nothing on screen.
    if (mMenuState < EMenuState::eSettings || mMenuState > EMenuState::eGifts)
        mLastMenuState = mMenuState;
    // Written after mLastMenuState is saved. The openers in this class refuse to run in
    // eMenuTranstiton, because that would be saved as the screen to return to and closing would
    // leave the menu stuck in it.
    mMenuState = EMenuState::eMenuTranstiton;
    (mView.*aShow)(D, 0.0f, mView.Guard([this, aState] { mMenuState = aState; }));
    mView.PlayButtonSound();
}

void MenuNavigation::CloseOverlay(PanelMove aHide)
{
    // A second press on close while the panel is still moving is ignored.
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    // Example: settings over the garage saved eGarage, so closing goes from eSettings to
    // eMenuTranstiton, then to eGarage when the panel has slid out.
    mMenuState = EMenuState::eMenuTranstiton;
    (mView.*aHide)(D, 0.0f, mView.Guard([this] { mMenuState = mLastMenuState; }));
    mView.PlayButtonSound();
}

void MenuNavigation::OnSettingsButtonClicked()
{
    // A search blocks this and the game services, while stats, gifts and the cash notice can still
    // open over it.
    if (mMenuState == EMenuState::eMultiplayerSearching || mMenuState == EMenuState::eMenuTranstiton)
        return;
    OpenOverlay(EMenuState::eSettings, &MenuManager::ShowSettingsMenu);
}

void MenuNavigation::OnGameServicesButtonClicked()
{
    if (mMenuState == EMenuState::eMultiplayerSearching || mMenuState == EMenuState::eMenuTranstiton)
        return;
    OpenOverlay(EMenuState::eGameServicesMenu, &MenuManager::ShowGameServicesMenu);
}

void MenuNavigation::OnStatsButtonClicked()
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    // Sent before the slide starts, so what a listener changes at once is in place when the panel
    // appears.
    mView.OnStatsOpened.Invoke();
    OpenOverlay(EMenuState::eStats, &MenuManager::ShowStatsMenu);
}

void MenuNavigation::OnGiftsButtonClicked()
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    OpenOverlay(EMenuState::eGifts, &MenuManager::ShowGiftsMenu);
}

void MenuNavigation::OnNotEnoughCashDialog(bool aIsGold)
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    // The text is chosen before the panel moves; if the component is missing, the panel opens with
    // the text it has.
    if (vel::NotEnoughCashMenu* text = mView.NotEnoughCash.Get())
        text->SetText(aIsGold);
    OpenOverlay(EMenuState::eNotEnoughCash, &MenuManager::ShowNotEnoughCashMenu);
}

// The five close handlers differ in the hide function they pass; returning to the screen beneath
// is left to CloseOverlay.
void MenuNavigation::OnCloseSettingsButtonClicked()
{
    CloseOverlay(&MenuManager::HideSettingsMenu);
}
void MenuNavigation::OnCloseGameServicesButtonClicked()
{
    CloseOverlay(&MenuManager::HideGameServicesMenu);
}
void MenuNavigation::OnCloseStatsButtonClicked()
{
    CloseOverlay(&MenuManager::HideStatsMenu);
}
void MenuNavigation::OnCloseGiftsButtonClicked()
{
    CloseOverlay(&MenuManager::HideGiftsMenu);
}
void MenuNavigation::OnCloseNotEnoughCashButtonClicked()
{
    CloseOverlay(&MenuManager::HideNotEnoughCashMenu);
}

void MenuNavigation::CloseSettingsThenGoHome()
{
    mView.HideSettingsMenu(D, 0.0f,
                           mView.Guard(
                               [this]
                               {
                                   // Restored first, because GoToMainMenu picks the panels to hide
                                   // from mMenuState. With eGarage beneath, the garage is closed;
                                   // had the state still been eSettings, the default case would
                                   // leave it up. With eMainMenu beneath, it returns at once.
                                   mMenuState = mLastMenuState;
                                   GoToMainMenu();
                               }));
}

} // namespace vel
