#pragma once

#include "game/frontend/menu/IMenuManager.h"

#include <string>

namespace vel
{

class MenuManager;

// The menu's screen state machine: which screen is up, the moves of Next and Back from each,
// home, the garage, the overlays over a screen (and the screen they return to), the online
// search and the back key once no dialog has taken it.
class MenuNavigation
{
public:
    using Action = IMenuManager::Action;
    using PanelMove = void (MenuManager::*)(float, float, Action);

    explicit MenuNavigation(MenuManager& aView);

    EMenuState State() const { return mMenuState; }
    void SetState(EMenuState aState) { mMenuState = aState; }
    void SetInitialState(EMenuState aState) { mInitialMenuState = aState; }
    // The main menu, or straight into the career's level list.
    void OpenInitialState();

    void OnNextButtonClicked();
    void OnBackButtonClicked();
    void OnBackKey();
    void GoToMainMenu();
    void OnGarageButtonClicked();
    bool IsInGarageMenuState() const;
    void LoadGame();

    // An overlay opens over the screen under it and closes back onto it.
    void OpenOverlay(EMenuState aState, PanelMove aShow);
    void CloseOverlay(PanelMove aHide);
    void OnSettingsButtonClicked();
    void OnGameServicesButtonClicked();
    void OnStatsButtonClicked();
    void OnGiftsButtonClicked();
    void OnNotEnoughCashDialog(bool aIsGold);
    void OnCloseSettingsButtonClicked();
    void OnCloseGameServicesButtonClicked();
    void OnCloseStatsButtonClicked();
    void OnCloseGiftsButtonClicked();
    void OnCloseNotEnoughCashButtonClicked();
    void CloseSettingsThenGoHome();

    void CancelMultiplayerGame();
    // The search's end leaves a pending transition on the options.
    void OnSearchingChanged(bool aSearching);

private:
    void OnMultiplayerStartAnswer(bool aOk);
    // The friend-code panel's answer: a code starts the search, an empty text goes back.
    void OnFriendCodeDone(const std::string& aCode);
    // The code a search again sends: the friend panel's for a friend race, else none.
    std::string SearchAgainCode() const;

    MenuManager& mView;
    EMenuState mMenuState = EMenuState::eMainMenu;
    EMenuState mLastMenuState = EMenuState::eMainMenu;
    EMenuState mInitialMenuState = EMenuState::eMainMenu;
    std::string mFriendMultiplayerTextureName;
};

} // namespace vel
