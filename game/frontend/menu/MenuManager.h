/*
 * Gives the main menu one scene component with several kinds of user. The scene fills the public
 * Ref fields, the controller talks to it through IMenuManager, and buttons call handlers that take
 * no arguments. The parts, held by unique_ptr, do the work; as friends they reach the view's
 * widgets, its sound and its delayed calls, so those members are shared by the whole group. The
 * order of the private members decides when parts are built and when guarded calls stop.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/frontend/menu/IMenuManager.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/time/DelayedInvoke.h"

#include <memory>
#include <string>
#include <vector>

namespace vel
{

// Names are enough here, because the fields hold these types through Ref, a vector of Ref or
// unique_ptr. Code that uses one of them has to include its own header, as MenuManager.cpp does
// for the parts.
class Component;
class MenuCounters;
class MenuDialogs;
class MenuNavigation;
class MenuNextButton;
class MenuPanels;
class MenuScenarioSelection;
class MenuTrackLocks;
class NotEnoughCashMenu;
class ToggleAnimation;
class ToggleOnOff;
class Transform;
class UIButton;
class UILabel;
class UILoadingScene;
class UIRect;
class UISlider;
class UISprite;
class UITexture;
class UIWidget;

// The main-menu view: owns the menu panels, slides them, runs the screen state machine, shows
// the chosen race options, the counters and the player. It reports what the player did
// through the events of IMenuManager; the controller, the garage and the unlocks tell it what
// to show. Each of those steps is a part of its own (navigation, panels, selection, locks,
// counters, dialogs, the Next button); the view holds the scene's widgets and hands on.
class MenuManager : public Behaviour, public IMenuManager
{
public:
    using EMenuState = vel::EMenuState;

    // Inside this class the name Config means this struct. It hides the wider Config that the
    // connector uses for prices and limits, so a method of the view has to qualify that one to
    // reach it.
    struct Config
    {
        static constexpr float MenuTranstitionTime = 0.18f;
        static constexpr float ScenerioInfoShift = 140.0f;
        static constexpr float MenuDelayTime = 0.03f;
        // Handed over with each mode and track press. Time-of-day, way and opponent presses pass
        // an index alone, without a delay.
        static constexpr float ModeAndLevelDirectSelectionDelay = 0.15f;
    };

    // Option keys: the sprite names of the options' reference sprites.
    static constexpr std::string_view CARRIER_MODE = "CarrierMode";
    // Spelling, spaces and capitals are all part of a key. Changing one here without the matching
    // sprite name would break the match, and nothing at build time would tell.
    static constexpr std::string_view ENLESS_MODE = "Enless Mode";
    static constexpr std::string_view AGAINST_TIME = "Against Time";
    static constexpr std::string_view FREE_RIDE = "Free Ride";
    static constexpr std::string_view MULTIPLAYER_MODE = "Multiplayer Mode";
    static constexpr std::string_view HIGHWAY_KEY = "HighWay";
    static constexpr std::string_view DESERT_KEY = "Desert";
    static constexpr std::string_view CITY_KEY = "City";
    static constexpr std::string_view WINTER_KEY = "Winter";
    static constexpr std::string_view RANDOM_USER = "RandomUser";

    // Scene data: dialogs the view consults (components implementing IMenuDialogInterface).
    // The cloud-save panel is the services' own (it outlives the menu) and is found when asked.
    Ref<Component> mDailyBonusController;
    Ref<Component> mRateUsMenu;
    Ref<Component> mExitGameMenu;
    Ref<Component> mMultiplayerFilterInput;
    // The class is written with vel:: because a widget field further down is also called
    // NotEnoughCashMenu and takes over the plain name inside this class. The two are different
    // things: this one refers to the class of that name, the other to a UIWidget.
    Ref<vel::NotEnoughCashMenu> NotEnoughCash;
    Ref<UILoadingScene> LoadingScene;
    // Read in Start to make mSound, so it has to be assigned before then; assigning it later
    // leaves the sound already taken unchanged.
    Ref<Transform> SoundController;

    // Main menu.
    Ref<UIWidget> MainDownMenu;
    // A Ref does not own its widget and Get can give null, so the pointer is tested before use, as
    // SetLoadedVehicleInfo does. These buttons have their own Show and Hide pair, apart from
    // MainDownMenu.
    Ref<UIWidget> MainDownMenuButtons;
    Ref<UIWidget> MainRightMenu;
    Ref<UIWidget> RateUsButton;

    // Scenario selection.
    Ref<UIWidget> ModeSelectionMenu;
    Ref<UIWidget> TrackSelectionMenu;
    Ref<UIWidget> CarrierSelectionMenu;
    Ref<UIWidget> ScenerioOptionsMenu;
    Ref<UIWidget> MultiplayerSearchingMenu;
    Ref<UIWidget> LeftMenuBackGround;
    Ref<UIWidget> ScenarioSelectionBackGround;
    Ref<UIWidget> ScenarioSelectionInfo;
    Ref<UIWidget> ScenarioLabel;
    Ref<UIWidget> ScenarioLine;
    Ref<UIWidget> ModeLabel;
    Ref<UIWidget> TrackLabel;
    Ref<UIWidget> LevelLabel;
    Ref<UIWidget> OptionsLabel;
    Ref<UIWidget> SelectedScenarioModeWidget;

    // Option rows.
    std::vector<Ref<ToggleAnimation>> TimeOfDays;
    // Way presses send 0 for one way and 1 for two way; time-of-day presses send 0 for morning, 1
    // for evening and 2 for midnight.
    std::vector<Ref<ToggleAnimation>> WayTypes;
    // A mode press is sent by key, for example "Against Time", but InitializeToggles names the
    // starting mode by number. The tracks in Levels work the same way, with a number from
    // GetLevelIndex.
    std::vector<Ref<ToggleAnimation>> RaceModes;
    std::vector<Ref<ToggleAnimation>> Levels;
    // Presses send 0 for a random opponent and 1 for an invited one.
    std::vector<Ref<ToggleAnimation>> MultiplayerRaceTypes;
    Ref<UIWidget> TimeOfDayWidget;
    Ref<UIWidget> WayTypeWidget;
    Ref<UIWidget> UseNitroWidget;
    Ref<UIWidget> MultiplayerRaceTypeWidget;
    Ref<UIWidget> TrafficDensityWidget;
    Ref<UISlider> TrafficDensitySlider;
    Ref<ToggleOnOff> OptionsNitroOnOff;
    Ref<ToggleOnOff> CarrierNitroOnOff;

    // Summary sprites.
    Ref<UISprite> SeletedVehicleSprite;
    Ref<UISprite> SeletedModeSprite;
    Ref<UISprite> SeletedLevelSprite;
    Ref<UISprite> SeletedOptions1Sprite;
    Ref<UISprite> SeletedOptions2Sprite;
    Ref<UISprite> SeletedOptions3Sprite;

    // Career information.
    Ref<UIWidget> CarrierModeInfoMainWidget;
    Ref<UIWidget> MultiplayerModeInfoMainWidget;
    Ref<UILabel> CarrierModeMainLabel;
    Ref<UILabel> CarrierModePriceTextLabel;
    Ref<UILabel> CarrierModePriceLabel;
    Ref<UILabel> CarrierModeBonusTextLabel;
    Ref<UILabel> CarrierModeBonusLabel;
    Ref<UISprite> CarrierModeBonusSprite;
    Ref<UISprite> CarrierModeBonusArrowSprite;

    // Lock badges.
    Ref<UIWidget> DesertPurchaseWidget;
    Ref<UIWidget> CityPurchaseWidget;
    // There is one evening badge and one night badge, while SetTrackEnabled brings separate
    // evening and night flags for highway, desert and city. A badge alone therefore does not tell
    // which track its lock belongs to.
    Ref<UIWidget> EveningPurchaseWidget;
    Ref<UIWidget> NightPurchaseWidget;
    Ref<UILabel> DesertPriceLabel;
    Ref<UILabel> CityPriceLabel;
    Ref<UILabel> EveningPriceLabel;
    Ref<UILabel> NightPriceLabel;

    // Garage panels.
    Ref<UIWidget> GarageDownMenu;
    Ref<UIWidget> GarageUpMenu;
    Ref<UIWidget> GarageLeftMenu;
    Ref<UIWidget> GaragePerformanceRating;
    Ref<UIWidget> GarageTuningMainMenu;
    Ref<UIWidget> GarageUnlockMenu;
    Ref<UIWidget> GarageChangeCarButtons;
    Ref<UIButton> GarageChangePrevButton;
    Ref<UIButton> GarageChangeNextButton;

    // Overlays.
    Ref<UIWidget> SettingsMenu;
    Ref<UIWidget> GameServicesMenu;
    Ref<UIWidget> StatsMenu;
    Ref<UIWidget> NotEnoughCashMenu;
    Ref<UIWidget> GiftsMenu;
    Ref<UIWidget> FilterSprite;

    // Next and Back.
    Ref<UIWidget> NextButton;
    Ref<UIWidget> BackButton;
    Ref<UIWidget> NextButtonNextLabel;
    Ref<UIWidget> NextButtonRaceLabel;
    Ref<UIWidget> NextButtonRaceIcon;
    Ref<UIWidget> NextButtonCreditsIcon;

    // Counters and player.
    Ref<UILabel> CashLabel;
    Ref<UILabel> CoinLabel;
    Ref<UILabel> CreditsLabel;
    Ref<UILabel> OneWayHighScore;
    Ref<UILabel> TwoWayHighScore;
    Ref<UILabel> RandomMultiplayerHighScore;
    Ref<UILabel> InviteMultiplayerHighScore;
    Ref<UITexture> PlayerAvatarTexture;
    Ref<UILabel> PlayerNameLabel;
    Ref<Behaviour> DailyBonusButtonAnimation;
    Ref<Behaviour> MultiplayerSearchAnimation1;
    Ref<Behaviour> MultiplayerSearchAnimation2;
    Ref<UILabel> MultiplayerSearchingLabel;

    MenuManager();
    ~MenuManager() override;

    void Start() override;
    void Update() override;

    // IMenuManager.
    void SetAuthenticatedAndInternetConnectionOK(bool aOk) override;
    void SetLoadedVehicleInfo(std::string aName, bool aOwned, Action aOnHide) override;
    void SetNextButtonState(bool aEnabled, Action aOverrideFunction) override;
    // aTrafficDens is a share of the allowed range, 0 at the lowest density and 1 at the highest,
    // and not the density itself. The option numbers start at 0, so a caller holding enum values
    // has to convert them first.
    void InitializeToggles(std::string aSelectedVehicle, int aTimeOfDay, int aWayType, int aRaceMode,
                           int aMultiplayerType, int aLevel, float aTrafficDens) override;
    void SetScenarioInfo(int aTimeOfDay, int aWayType, int aRaceMode, int aMultiplayerType, int aLevel,
                         bool aWithAnimation, Action aOnSet) override;
    // Price and bonus arrive as finished text, so formatting and translation are the caller's job.
    // aBonusIsOnlineCredit tells the kind of bonus separately from its text.
    void SetCarrierRaceInfo(std::string aMainText, std::string aPriceText, std::string aPrice,
                            std::string aBonusText, std::string aBonus, bool aBonusIsOnlineCredit) override;
    // The highway itself and winter have no flag here and no price below, so neither of these two
    // tracks can be locked through this call.
    void SetTrackEnabled(bool aDesertEnabled, bool aCityEnabled, bool aHighwayEveningEnabled,
                         bool aHighwayNightEnabled, bool aDesertEveningEnabled, bool aDesertNightEnabled,
                         bool aCityEveningEnabled, bool aCityNightEnabled) override;
    void SetTrackPrices(int aDesertPrice, int aCityPrice, int aHighwayEveningPrice, int aHighwayNightPrice,
                        int aDesertEveningPrice, int aDesertNightPrice, int aCityEveningPrice,
                        int aCityNightPrice) override;
    bool IsInGarageMenuState() const override;
    // Not the same as IsInGarageMenuState: that one asks navigation which screen is current, this
    // one asks the panels whether the garage is enabled.
    bool IsGarageEnabled() const override;
    void SetCash(int aCash, bool aWithEffect, bool aWithSound, float aAnimationTime) override;
    void SetGold(int aGold, bool aWithEffect, bool aWithSound, float aAnimationTime) override;
    void SetCredits(int aCredits, bool aWithEffect, bool aWithSound, float aAnimationTime) override;
    void SetPlayerInfo(std::shared_ptr<UIImage> aAvatar, const std::string* aPlayerName) override;
    void SetNitroUsage(bool aEnabled) override;
    void SetHighScores(int aOneWay, int aTwoWay, int aRandomMultiplayer, int aInviteMultiplayer) override;
    void OnNotEnoughCashDialog(bool aIsGold) override;
    void OnGarageButtonClicked() override;
    // Has an effect only before Start. The connector uses it in Awake to begin either on the main
    // screen or on career level selection.
    void SetInitialState(EMenuState aState) override;
    void SetState(EMenuState aState) override;
    void SetDailyBonusAnimationEnabled(bool aEnabled) override;
    void CancelMultiplayerGame() override;
    void SetMultiplayerSearching(std::string aText, bool aSearching) override;
    void LoadGame() override;
    void CloseSettingsThenGoHome() override;
    void SetNextPrevChangeVehicleButtonsState(bool aPrevEnabled, bool aNextEnabled) override;
    EMenuState MenuState() const override;

    // Screen moves.
    void OnNextButtonClicked();
    // This is the on-screen button. The Back key takes another way: Update offers it to the
    // dialogs first and then calls navigation's OnBackKey.
    void OnBackButtonClicked();
    void GoToMainMenu();
    void OnSettingsButtonClicked();
    void OnCloseSettingsButtonClicked();
    void OnGameServicesButtonClicked();
    void OnCloseGameServicesButtonClicked();
    void OnStatsButtonClicked();
    void OnCloseStatsButtonClicked();
    void OnGiftsButtonClicked();
    void OnCloseGiftsButtonClicked();
    void OnCloseNotEnoughCashButtonClicked();

    // Option presses.
    void OnCarrierModeClicked();
    void OnInfiniteModeClicked();
    void OnAgainstTimeModeClicked();
    void OnFreeDriveModeClicked();
    void OnMultiplayerModeClicked();
    void OnHighwayClicked();
    void OnDesertClicked();
    void OnCityClicked();
    void OnWinterClicked();
    void OnMorningClicked();
    void OnEveningClicked();
    void OnMidnightClicked();
    void OnOneWayClicked();
    void OnTwoWayClicked();
    void OnRandomMultiplayerRaceClicked();
    void OnInviteMultiplayerRaceClicked();

    // Side buttons.
    void OnMoreGamesButtonClicked();
    void OnShareButtonClicked();
    void OnRateUsButtonClicked();
    void OnDailyBonusButtonCliced();

    // Panel moves (duration, delay, completion).
    void ShowModeSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    // The completion may be left out. Duration and delay are both floats, so a swapped pair
    // compiles and goes unnoticed.
    void HideModeSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowTrackSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideTrackSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowCarrierLevelSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideCarrierLevelSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowScenerioOptionsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideScenerioOptionsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowMultiplayerSearchingMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideMultiplayerSearchingMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowMainDownMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideMainDownMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowMainDownMenuButtons(float aDuration, float aDelay, Action aOnComplete = {});
    void HideMainDownMenuButtons(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowRightMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideRightMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowNextButton(float aDuration, float aDelay, Action aOnComplete = {});
    void HideNextButton(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowBackButton(float aDuration, float aDelay, Action aOnComplete = {});
    void HideBackButton(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowLeftMenuBackGround(float aDuration, float aDelay, Action aOnComplete = {});
    void HideLeftMenuBackGround(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowScanarioSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    // The spelling differs from the Show method above, and the panels part uses the same two
    // spellings, so a rename has to cover both classes.
    void HideScanerioSelectionMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowSettingsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideSettingsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowGameServicesMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideGameServicesMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowStatsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideStatsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowNotEnoughCashMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideNotEnoughCashMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowGiftsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideGiftsMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void ShowGarageMenu(float aDuration, float aDelay, Action aOnComplete = {});
    void HideGarageMenu(float aDuration, float aDelay, Action aOnComplete = {});

    void SetNextButtonLabelState(bool aRace, bool aShowCreditsIcon);
    // Has no completion, unlike the panel moves, so the caller is not told when the fade ends.
    void FadeScenarioBackgroundIn(float aDuration, float aDelay);
    void PlayButtonSound();

    // The option keys the summary shows; "" when the sprite is missing.
    std::string ShownMode() const;
    std::string ShownLevel() const;
    bool IsMultiplayerShown() const;

private:
    // The view's parts, each one step of what the view does; they reach the scene's widgets
    // through the view and each other through it.
    friend class MenuCounters;
    friend class MenuDialogs;
    friend class MenuNavigation;
    friend class MenuNextButton;
    friend class MenuPanels;
    friend class MenuScenarioSelection;
    friend class MenuTrackLocks;

    // A closure that runs only while this view lives.
    Action Guard(Action aAction);
    // aAction may be empty: Guard then makes the delayed call do nothing.
    void After(float aDelay, Action aAction);

    // False until the panels are built. It blocks a second Start and, once true, closes
    // SetInitialState.
    bool mStarted = false;
    MenuSoundRef mSound;
    // Declared before the parts and so destroyed after them, which keeps it valid while their
    // destructors run.
    DelayedInvoke mDelayed;
    // The constructor fills all seven parts, which is why the source calls them without a null
    // test.
    std::unique_ptr<MenuNavigation> mNavigation;
    std::unique_ptr<MenuNextButton> mNextButton;
    std::unique_ptr<MenuPanels> mPanels;
    std::unique_ptr<MenuScenarioSelection> mSelection;
    std::unique_ptr<MenuTrackLocks> mTrackLocks;
    std::unique_ptr<MenuCounters> mCounters;
    std::unique_ptr<MenuDialogs> mDialogs;
    // Declared last so that it goes first: the token expires before the parts are destroyed, and a
    // guarded call fired during the teardown does nothing. The 0 is not read; what matters is
    // whether the token still exists.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vel
