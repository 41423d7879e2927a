/*
 * Turns calls from the controller, the scene's buttons and the Back key into calls on the view's
 * parts, keeping little logic of its own. Start takes the sound, finds the Next button, builds the
 * panels and then opens the first screen, so that screen finds its panels ready. Afterwards Update
 * routes the Back key, and the public methods pass their arguments to navigation, panels,
 * selection, locks, counters, dialogs or the Next button. Delayed work goes through After and
 * Guard, which tie it to the life of mAlive.
 */
#include "game/frontend/menu/MenuManager.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UISprite.h"
#include "game/frontend/menu/MenuCounters.h"
#include "game/frontend/menu/MenuDialogs.h"
#include "game/frontend/menu/MenuNavigation.h"
#include "game/frontend/menu/MenuNextButton.h"
#include "game/frontend/menu/MenuPanels.h"
#include "game/frontend/menu/MenuScenarioSelection.h"
#include "game/frontend/menu/MenuTrackLocks.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UILoadingScene.h"

namespace vel
{

// The parts receive the view while it is still being built. They are made in the header's
// declaration order, navigation first and dialogs last, and mAlive is made after them. A part's
// constructor may therefore store the reference, but must not call Guard, After or a part declared
// later than itself.
MenuManager::MenuManager()
    : mNavigation(std::make_unique<MenuNavigation>(*this)),
      mNextButton(std::make_unique<MenuNextButton>(*this)), mPanels(std::make_unique<MenuPanels>(*this)),
      mSelection(std::make_unique<MenuScenarioSelection>(*this)),
      mTrackLocks(std::make_unique<MenuTrackLocks>(*this)), mCounters(std::make_unique<MenuCounters>(*this)),
      mDialogs(std::make_unique<MenuDialogs>(*this))
{
}

// Defaulted here, where the part classes are complete: unique_ptr needs the full type to delete
// its object, and the header only forward-declares them.
MenuManager::~MenuManager() = default;

// Wraps an action so that it can be left with a timer without outliving the view. The returned
// closure holds no pointer to the view, just a token to test first; what the action itself
// captured is touched only if that test passes.
IMenuManager::Action MenuManager::Guard(Action aAction)
{
    // The capture has to be weak. A shared copy inside a pending closure would keep the token
    // alive, and the test would then pass even after the view was gone.
    std::weak_ptr<int> alive = mAlive;
    return [alive, action = std::move(aAction)]
    {
        // The token is tested before the action is run, and an empty action counts as nothing to
        // do, so Guard({}) gives a closure that does nothing.
        if (!alive.expired() && action)
            action();
    };
}

void MenuManager::After(float aDelay, Action aAction)
{
    // The guard is put on before the action is queued, so a view destroyed during the delay leaves
    // behind a call that does nothing.
    mDelayed.InvokeLater(*this, aDelay, Guard(std::move(aAction)));
}

void MenuManager::Start()
{
    // A repeated Start would build the panels and open the first screen a second time; the flag
    // turns it into a no-op.
    if (mStarted)
        return;
    mSound = MenuSoundRef(SoundController.Get());
    mNextButton->FindButton();
    mPanels->Build();
    // Set after the panels exist and before the first screen opens. From here on SetInitialState
    // is ignored, including a call made while OpenInitialState is running.
    mStarted = true;
    mNavigation->OpenInitialState();
    mDialogs->WatchRateUs();
}

void MenuManager::Update()
{
    if (!Input::BackPressed())
        return;
    // True means a dialog used the press. Returning here keeps one press from acting twice, once
    // on the dialog and once on the screen behind it.
    if (mDialogs->TakeBackKey())
        return;
    mNavigation->OnBackKey();
}

void MenuManager::PlayButtonSound()
{
    mSound.PlayButtonSound();
}

// IMenuManager ----------------------------------------------------------------------------------

void MenuManager::SetAuthenticatedAndInternetConnectionOK(bool aOk)
{
    mSelection->SetAuthenticatedAndInternetConnectionOK(aOk);
}

void MenuManager::SetLoadedVehicleInfo(std::string aName, bool aOwned, Action aOnHide)
{
    // The vehicle's name doubles as the sprite's name. A scene without this sprite loses just the
    // picture; ownership still reaches the panels and the Next button below.
    if (UISprite* sprite = SeletedVehicleSprite.Get())
        sprite->SetSpriteName(aName);
    mPanels->SetLoadedVehicle(aOwned, std::move(aOnHide));
    // A car that is not owned passes false, so Next does not stay enabled from the car shown
    // before it.
    mNextButton->SetEnabled(aOwned);
}

void MenuManager::SetNextButtonState(bool aEnabled, Action aOverrideFunction)
{
    mNextButton->SetState(aEnabled, std::move(aOverrideFunction));
}

void MenuManager::InitializeToggles(std::string aSelectedVehicle, int aTimeOfDay, int aWayType, int aRaceMode,
                                    int aMultiplayerType, int aLevel, float aTrafficDens)
{
    mSelection->InitializeToggles(std::move(aSelectedVehicle), aTimeOfDay, aWayType, aRaceMode,
                                  aMultiplayerType, aLevel, aTrafficDens);
}

void MenuManager::SetScenarioInfo(int aTimeOfDay, int aWayType, int aRaceMode, int aMultiplayerType,
                                  int aLevel, bool aWithAnimation, Action aOnSet)
{
    mSelection->SetScenarioInfo(aTimeOfDay, aWayType, aRaceMode, aMultiplayerType, aLevel, aWithAnimation,
                                std::move(aOnSet));
}

void MenuManager::SetCarrierRaceInfo(std::string aMainText, std::string aPriceText, std::string aPrice,
                                     std::string aBonusText, std::string aBonus, bool aBonusIsOnlineCredit)
{
    mSelection->SetCarrierRaceInfo(std::move(aMainText), std::move(aPriceText), std::move(aPrice),
                                   std::move(aBonusText), std::move(aBonus), aBonusIsOnlineCredit);
}

void MenuManager::SetTrackEnabled(bool aDesertEnabled, bool aCityEnabled, bool aHighwayEveningEnabled,
                                  bool aHighwayNightEnabled, bool aDesertEveningEnabled,
                                  bool aDesertNightEnabled, bool aCityEveningEnabled, bool aCityNightEnabled)
{
    // Eight flags of one type stand in a row, so the compiler cannot catch a swap. The order is
    // desert, city, then evening and night for highway, desert and city in turn.
    mTrackLocks->SetTrackEnabled(aDesertEnabled, aCityEnabled, aHighwayEveningEnabled, aHighwayNightEnabled,
                                 aDesertEveningEnabled, aDesertNightEnabled, aCityEveningEnabled,
                                 aCityNightEnabled);
}

void MenuManager::SetTrackPrices(int aDesertPrice, int aCityPrice, int aHighwayEveningPrice,
                                 int aHighwayNightPrice, int aDesertEveningPrice, int aDesertNightPrice,
                                 int aCityEveningPrice, int aCityNightPrice)
{
    // The prices keep the order of the flags in SetTrackEnabled: the third number, for example,
    // belongs to the highway in the evening in both calls.
    mTrackLocks->SetTrackPrices(aDesertPrice, aCityPrice, aHighwayEveningPrice, aHighwayNightPrice,
                                aDesertEveningPrice, aDesertNightPrice, aCityEveningPrice, aCityNightPrice);
}

bool MenuManager::IsInGarageMenuState() const
{
    return mNavigation->IsInGarageMenuState();
}

bool MenuManager::IsGarageEnabled() const
{
    return mPanels->GarageEnabled();
}

void MenuManager::SetCash(int aCash, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    mCounters->SetCash(aCash, aWithEffect, aWithSound, aAnimationTime);
}

void MenuManager::SetGold(int aGold, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    mCounters->SetGold(aGold, aWithEffect, aWithSound, aAnimationTime);
}

void MenuManager::SetCredits(int aCredits, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    mCounters->SetCredits(aCredits, aWithEffect, aWithSound, aAnimationTime);
}

void MenuManager::SetPlayerInfo(std::shared_ptr<UIImage> aAvatar, const std::string* aPlayerName)
{
    // Either argument may be null when just one of the two is meant: the connector sends a name
    // without a picture, and later a picture without a name. The name pointer leads to a caller's
    // local string, so it must not be kept after the call.
    mCounters->SetPlayerInfo(std::move(aAvatar), aPlayerName);
}

void MenuManager::SetNitroUsage(bool aEnabled)
{
    mCounters->SetNitroUsage(aEnabled);
}

void MenuManager::SetHighScores(int aOneWay, int aTwoWay, int aRandomMultiplayer, int aInviteMultiplayer)
{
    mCounters->SetHighScores(aOneWay, aTwoWay, aRandomMultiplayer, aInviteMultiplayer);
}

void MenuManager::OnNotEnoughCashDialog(bool aIsGold)
{
    mNavigation->OnNotEnoughCashDialog(aIsGold);
}

void MenuManager::OnGarageButtonClicked()
{
    mNavigation->OnGarageButtonClicked();
}

void MenuManager::SetInitialState(EMenuState aState)
{
    // The choice counts only before Start has opened a screen. Later it is dropped without notice,
    // and a screen change has to go through SetState.
    if (!mStarted)
        mNavigation->SetInitialState(aState);
}

void MenuManager::SetState(EMenuState aState)
{
    mNavigation->SetState(aState);
}

void MenuManager::SetDailyBonusAnimationEnabled(bool aEnabled)
{
    mCounters->SetDailyBonusAnimationEnabled(aEnabled);
}

void MenuManager::CancelMultiplayerGame()
{
    mNavigation->CancelMultiplayerGame();
}

void MenuManager::SetMultiplayerSearching(std::string aText, bool aSearching)
{
    // The counters get the text and the flag first, so the searching display has been told before
    // navigation reacts to the same flag.
    mCounters->SetSearching(aText, aSearching);
    mNavigation->OnSearchingChanged(aSearching);
}

void MenuManager::LoadGame()
{
    mNavigation->LoadGame();
}

void MenuManager::CloseSettingsThenGoHome()
{
    mNavigation->CloseSettingsThenGoHome();
}

void MenuManager::SetNextPrevChangeVehicleButtonsState(bool aPrevEnabled, bool aNextEnabled)
{
    // The previous button's flag comes first, although the method's name starts with Next.
    mPanels->SetChangeCarButtons(aPrevEnabled, aNextEnabled);
}

EMenuState MenuManager::MenuState() const
{
    // The view keeps no copy of the current state, so this answer cannot drift from navigation's.
    return mNavigation->State();
}

// Screen moves ----------------------------------------------------------------------------------

#define MENU_FORWARD(PART, NAME)                                                                             \
    void MenuManager::NAME()                                                                                 \
    {                                                                                                        \
        PART->NAME();                                                                                        \
    }

// Each line makes one button handler without arguments. The same NAME serves the view's method and
// the part's, so renaming one side alone stops the build. Screen changes go to navigation, while
// the last four lines go to the dialogs.
MENU_FORWARD(mNavigation, OnNextButtonClicked)
MENU_FORWARD(mNavigation, OnBackButtonClicked)
MENU_FORWARD(mNavigation, GoToMainMenu)
MENU_FORWARD(mNavigation, OnSettingsButtonClicked)
MENU_FORWARD(mNavigation, OnCloseSettingsButtonClicked)
MENU_FORWARD(mNavigation, OnGameServicesButtonClicked)
MENU_FORWARD(mNavigation, OnCloseGameServicesButtonClicked)
MENU_FORWARD(mNavigation, OnStatsButtonClicked)
MENU_FORWARD(mNavigation, OnCloseStatsButtonClicked)
MENU_FORWARD(mNavigation, OnGiftsButtonClicked)
MENU_FORWARD(mNavigation, OnCloseGiftsButtonClicked)
MENU_FORWARD(mNavigation, OnCloseNotEnoughCashButtonClicked)
MENU_FORWARD(mDialogs, OnMoreGamesButtonClicked)
MENU_FORWARD(mDialogs, OnShareButtonClicked)
MENU_FORWARD(mDialogs, OnRateUsButtonClicked)
MENU_FORWARD(mDialogs, OnDailyBonusButtonCliced)
#undef MENU_FORWARD

// Option presses --------------------------------------------------------------------------------

#define MENU_MODE_PRESS(NAME, KEY)                                                                           \
    void MenuManager::NAME()                                                                                 \
    {                                                                                                        \
        mSelection->OnCommonRaceModeClicked(std::string(KEY), Config::ModeAndLevelDirectSelectionDelay);     \
    }
#define MENU_TRACK_PRESS(NAME, KEY)                                                                          \
    void MenuManager::NAME()                                                                                 \
    {                                                                                                        \
        mSelection->OnCommonLevelClicked(std::string(KEY), Config::ModeAndLevelDirectSelectionDelay);        \
    }
#define MENU_OPTION_PRESS(NAME, ROW, INDEX)                                                                  \
    void MenuManager::NAME()                                                                                 \
    {                                                                                                        \
        mSelection->ROW(INDEX);                                                                              \
    }

MENU_MODE_PRESS(OnCarrierModeClicked, CARRIER_MODE)
MENU_MODE_PRESS(OnInfiniteModeClicked, ENLESS_MODE)
MENU_MODE_PRESS(OnAgainstTimeModeClicked, AGAINST_TIME)
MENU_MODE_PRESS(OnFreeDriveModeClicked, FREE_RIDE)
MENU_MODE_PRESS(OnMultiplayerModeClicked, MULTIPLAYER_MODE)
MENU_TRACK_PRESS(OnHighwayClicked, HIGHWAY_KEY)
MENU_TRACK_PRESS(OnDesertClicked, DESERT_KEY)
MENU_TRACK_PRESS(OnCityClicked, CITY_KEY)
MENU_TRACK_PRESS(OnWinterClicked, WINTER_KEY)
MENU_OPTION_PRESS(OnMorningClicked, OnTimeOfDayClicked, 0)
MENU_OPTION_PRESS(OnEveningClicked, OnTimeOfDayClicked, 1)
MENU_OPTION_PRESS(OnMidnightClicked, OnTimeOfDayClicked, 2)
MENU_OPTION_PRESS(OnOneWayClicked, OnWayClicked, 0)
MENU_OPTION_PRESS(OnTwoWayClicked, OnWayClicked, 1)
MENU_OPTION_PRESS(OnRandomMultiplayerRaceClicked, OnOpponentClicked, 0)
MENU_OPTION_PRESS(OnInviteMultiplayerRaceClicked, OnOpponentClicked, 1)
#undef MENU_MODE_PRESS
#undef MENU_TRACK_PRESS
#undef MENU_OPTION_PRESS

// Panel moves -----------------------------------------------------------------------------------

#define MENU_PANEL_MOVES(NAME)                                                                               \
    void MenuManager::Show##NAME(float aDuration, float aDelay, Action aOnComplete)                          \
    {                                                                                                        \
        mPanels->Show##NAME(aDuration, aDelay, std::move(aOnComplete));                                      \
    }                                                                                                        \
    void MenuManager::Hide##NAME(float aDuration, float aDelay, Action aOnComplete)                          \
    {                                                                                                        \
        mPanels->Hide##NAME(aDuration, aDelay, std::move(aOnComplete));                                      \
    }

MENU_PANEL_MOVES(ModeSelectionMenu)
MENU_PANEL_MOVES(TrackSelectionMenu)
MENU_PANEL_MOVES(CarrierLevelSelectionMenu)
MENU_PANEL_MOVES(ScenerioOptionsMenu)
MENU_PANEL_MOVES(MultiplayerSearchingMenu)
MENU_PANEL_MOVES(MainDownMenu)
MENU_PANEL_MOVES(MainDownMenuButtons)
MENU_PANEL_MOVES(RightMenu)
MENU_PANEL_MOVES(NextButton)
MENU_PANEL_MOVES(BackButton)
MENU_PANEL_MOVES(LeftMenuBackGround)
MENU_PANEL_MOVES(SettingsMenu)
MENU_PANEL_MOVES(GameServicesMenu)
MENU_PANEL_MOVES(StatsMenu)
MENU_PANEL_MOVES(NotEnoughCashMenu)
MENU_PANEL_MOVES(GiftsMenu)
MENU_PANEL_MOVES(GarageMenu)
#undef MENU_PANEL_MOVES

// The scenario column's pair is spelt two ways.
void MenuManager::ShowScanarioSelectionMenu(float aDuration, float aDelay, Action aOnComplete)
{
    // The panel macro pastes one name after both Show and Hide, which this pair does not share, so
    // its two methods are written out. Duration comes before delay, as in the other panel moves.
    mPanels->ShowScanarioSelectionMenu(aDuration, aDelay, std::move(aOnComplete));
}

void MenuManager::HideScanerioSelectionMenu(float aDuration, float aDelay, Action aOnComplete)
{
    mPanels->HideScanerioSelectionMenu(aDuration, aDelay, std::move(aOnComplete));
}

void MenuManager::SetNextButtonLabelState(bool aRace, bool aShowCreditsIcon)
{
    mNextButton->SetLabelState(aRace, aShowCreditsIcon);
}

void MenuManager::FadeScenarioBackgroundIn(float aDuration, float aDelay)
{
    mPanels->FadeScenarioBackgroundIn(aDuration, aDelay);
}

std::string MenuManager::ShownMode() const
{
    // The result is an option key, for example "Free Ride", so callers compare it with the
    // header's constants and not with translated text.
    return mSelection->ShownMode();
}

std::string MenuManager::ShownLevel() const
{
    return mSelection->ShownLevel();
}

bool MenuManager::IsMultiplayerShown() const
{
    return mSelection->IsMultiplayerShown();
}

} // namespace vel
