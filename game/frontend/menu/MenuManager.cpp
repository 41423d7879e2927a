#include "game/frontend/menu/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/data/ZQVStringKeys.h"
#include "game/frontend/dialogs/RateUsMenuManager.h"
#include "game/frontend/menu/IMenuDialogInterface.h"
#include "game/frontend/menu/MenuAnimators.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/frontend/online/MultiplayerFriendsInput.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/race/PointsCounter.h"
#include "game/services/UISaveLoad.h"
#include "game/services/UIServiceOverlay.h"
#include "game/services/ZQVSharing.h"
#include "game/shell/ToggleAnimation.h"
#include "game/shell/ToggleOnOff.h"
#include "game/shell/UILoadingScene.h"
#include "game/shell/UIMessageBox.h"

#include <charconv>

namespace vel
{
namespace
{
constexpr float D = MenuManager::Config::MenuTranstitionTime;
constexpr float M = MenuManager::Config::MenuDelayTime;

void OpenLink(const std::string& aLink)
{
    if (aLink.empty())
        Log::Info("MenuManager: no link to open");
    else
        Device::OpenUrl(aLink);
}
} // namespace

MenuManager::MenuManager() : mFriendMultiplayerTextureName("FriendUser") {}

MenuManager::~MenuManager() = default;

IMenuManager::Action MenuManager::Guard(Action aAction)
{
    std::weak_ptr<int> alive = mAlive;
    return [alive, action = std::move(aAction)]
    {
        if (!alive.expired() && action)
            action();
    };
}

void MenuManager::After(float aDelay, Action aAction)
{
    mDelayed.InvokeLater(*this, aDelay, Guard(std::move(aAction)));
}

void MenuManager::Start()
{
    if (mStarted)
        return;
    mSound = MenuSoundRef(SoundController.Get());
    if (UIWidget* next = NextButton.Get())
        mNextButtonCompoent = next->GetGameObject()->GetComponentInChildren<UIButton>(true);
    InitializeAnimationEnablers();
    mStarted = true;
    OpenInitialState();
    // A prompt answered for good takes the menu's rate-us button with it.
    if (RateUsMenuManager* rate = RateUs())
        rate->OnClosedEvent.Add(Guard(
            [this]
            {
                if (!RateUsEnabled())
                    HideRateUsButton(D, 0.0f);
            }));
}

RateUsMenuManager* MenuManager::RateUs() const
{
    return dynamic_cast<RateUsMenuManager*>(mRateUsMenu.Get());
}

bool MenuManager::RateUsEnabled() const
{
    const RateUsMenuManager* rate = RateUs();
    return rate && rate->IsRateUsEnabled();
}

void MenuManager::OpenInitialState()
{
    if (mInitialMenuState != EMenuState::eCarrierLevelSelection)
    {
        SetNextButtonLabelState(false, false);
        mMenuState = EMenuState::eMainMenu;
        // Never over the career list the menu opens on after a career race.
        if (RateUsMenuManager* rate = RateUs())
            rate->WarnForRateUs();
        return;
    }
    Animators& a = *mAnimators;
    ShowBackButton(0.0f, 0.0f);
    HideRightMenu(0.0f, 0.0f);
    if (UIWidget* background = ScenarioSelectionBackGround.Get())
        background->SetAlpha(1.0f);
    if (!OnDisableMainCamera.Empty())
        OnDisableMainCamera.Invoke();
    ShowLeftMenuBackGround(0.0f, 0.0f,
                           [this, &a]
                           {
                               ShowScanarioSelectionMenu(D / 2.0f, 0.0f);
                               if (a.mScenarioSelectionInfo)
                                   a.mScenarioSelectionInfo->Show(D / 2.0f, 0.0f, {}, {}, 1, true);
                               mMenuState = EMenuState::eModeSelecttion;
                               OnCommonRaceModeClicked(std::string(CARRIER_MODE), D / 2.0f);
                           });
}

void MenuManager::SetInitialState(EMenuState aState)
{
    if (!mStarted)
        mInitialMenuState = aState;
}

void MenuManager::Update()
{
    BackKey();
}

IMenuDialogInterface* MenuManager::Dialog(const Ref<Component>& aComponent) const
{
    return dynamic_cast<IMenuDialogInterface*>(aComponent.Get());
}

namespace
{
// Found, never made: the panel exists once the settings have opened it.
UISaveLoad* CloudSavePanel()
{
    return Object::FindObjectOfType<UISaveLoad>();
}
} // namespace

bool MenuManager::AnyDialogOpen() const
{
    for (const Ref<Component>* dialog :
         {&mExitGameMenu, &mRateUsMenu, &mDailyBonusController, &mMultiplayerFilterInput})
        if (IMenuDialogInterface* live = Dialog(*dialog); live && live->IsOpen())
            return true;
    if (const UISaveLoad* cloud = CloudSavePanel(); cloud && cloud->IsOpen())
        return true;
    if (UIServiceOverlay::HasTakenBackKey())
        return true;
    UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
    return box && box->IsOpen();
}

void MenuManager::BackKey()
{
    if (!Input::BackPressed())
        return;
    // A services screen over the menu (the saved-games picker, sign-in, the boards) closes on
    // this press itself; one press closes one screen.
    if (UIServiceOverlay::HasTakenBackKey())
        return;
    for (const Ref<Component>* dialog : {&mExitGameMenu, &mRateUsMenu})
        if (IMenuDialogInterface* live = Dialog(*dialog); live && live->IsOpen())
        {
            live->OnCloseButtonClicked();
            return;
        }
    if (UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>(); box && box->IsOpen())
    {
        box->OnCloseButtonClicked();
        return;
    }
    if (UISaveLoad* cloud = CloudSavePanel(); cloud && cloud->IsOpen())
    {
        cloud->OnCloseButtonClicked();
        return;
    }
    for (const Ref<Component>* dialog : {&mDailyBonusController, &mMultiplayerFilterInput})
        if (IMenuDialogInterface* live = Dialog(*dialog); live && live->IsOpen())
        {
            live->OnCloseButtonClicked();
            return;
        }
    switch (mMenuState)
    {
    case EMenuState::eMainMenu:
        if (IMenuDialogInterface* exit = Dialog(mExitGameMenu))
            exit->FadeInUI(D, 0.0f);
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

bool MenuManager::IsInGarageMenuState() const
{
    return mGarageEnabled && mMenuState == EMenuState::eGarage && !AnyDialogOpen();
}

void MenuManager::PlayButtonSound()
{
    mSound.PlayButtonSound();
}

void MenuManager::EnableNext()
{
    SetNextButtonState(true, {});
}

void MenuManager::SetNextButtonState(bool aEnabled, Action aOverrideFunction)
{
    if (UIButton* next = mNextButtonCompoent.Get())
        next->SetIsEnabled(aEnabled);
    mNextButtonOverrideFunction = std::move(aOverrideFunction);
}

void MenuManager::SetNextButtonLabelState(bool aRace, bool aShowCreditsIcon)
{
    auto show = [](const Ref<UIWidget>& aWidget, bool aShow)
    {
        if (UIWidget* live = aWidget.Get())
            live->GetGameObject()->SetActive(aShow);
    };
    show(NextButtonNextLabel, !aRace);
    show(NextButtonRaceLabel, aRace);
    show(NextButtonRaceIcon, !aShowCreditsIcon);
    show(NextButtonCreditsIcon, aShowCreditsIcon);
}

void MenuManager::LoadGame()
{
    if (OnLoadGameEvent.Empty())
        return;
    UILoadingScene* loading = LoadingScene.Get();
    OnLoadGameEvent.Invoke(loading ? loading->LoadingAction() : ProgressAction{});
}

// Next ------------------------------------------------------------------------------------------

void MenuManager::OnNextButtonClicked()
{
    PlayButtonSound();
    if (mNextButtonOverrideFunction)
    {
        Action action = mNextButtonOverrideFunction;
        action();
        return;
    }
    Animators& a = *mAnimators;
    switch (mMenuState)
    {
    case EMenuState::eMainMenu:
        mMenuState = EMenuState::eMenuTranstiton;
        FadeScenarioBackgroundIn(D, 0.0f);
        ShowBackButton(D, 0.0f);
        HideRightMenu(D, 0.0f);
        ShowLeftMenuBackGround(D, 0.0f,
                               Guard(
                                   [this, &a]
                                   {
                                       if (a.mScenarioSelectionInfo)
                                           a.mScenarioSelectionInfo->Show(D, 0.0f, {}, {}, 1, true);
                                       ShowScanarioSelectionMenu(D, 0.0f);
                                       ShowModeSelectionMenu(D, 0.0f,
                                                             Guard(
                                                                 [this]
                                                                 {
                                                                     mMenuState = EMenuState::eModeSelecttion;
                                                                     if (!OnDisableMainCamera.Empty())
                                                                         OnDisableMainCamera.Invoke();
                                                                 }));
                                   }));
        break;
    case EMenuState::eModeSelecttion:
        OnCommonRaceModeClicked("", 0.0f);
        break;
    case EMenuState::eTrackSelection:
        OnCommonLevelClicked("", 0.0f);
        break;
    case EMenuState::eCarrierLevelSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        LoadGame();
        break;
    case EMenuState::eScenerioOptionsSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        if (IsMultiplayerShown())
        {
            // Without an answer from anyone the screen stays usable.
            if (OnMultiplayerCheckCreditsEvent.Empty())
            {
                mMenuState = EMenuState::eScenerioOptionsSelection;
                return;
            }
            OnMultiplayerCheckCreditsEvent.Invoke(
                [this, alive = std::weak_ptr<int>(mAlive)](bool aOk)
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
        HideGarageMenu(D, 0.0f,
                       Guard(
                           [this, &a]
                           {
                               FadeScenarioBackgroundIn(D, M);
                               if (a.mScenarioSelectionInfo)
                                   a.mScenarioSelectionInfo->Show(D, M, {}, {}, 1, true);
                               ShowScanarioSelectionMenu(D, M);
                               ShowMainDownMenu(D, M);
                               ShowModeSelectionMenu(D, M,
                                                     Guard(
                                                         [this]
                                                         {
                                                             mMenuState = EMenuState::eModeSelecttion;
                                                             if (OnGarageExit.Empty())
                                                                 return;
                                                             std::weak_ptr<int> alive = mAlive;
                                                             OnGarageExit.Invoke(
                                                                 [this, alive]
                                                                 {
                                                                     if (!alive.expired() &&
                                                                         !OnDisableMainCamera.Empty())
                                                                         OnDisableMainCamera.Invoke();
                                                                 });
                                                         }));
                           }));
        break;
    case EMenuState::eMultiplayerSearching:
        if (OnMultiplayerCheckCreditsEvent.Empty())
            return;
        OnMultiplayerCheckCreditsEvent.Invoke(
            [this, alive = std::weak_ptr<int>(mAlive)](bool aOk)
            {
                if (alive.expired() || !aOk)
                    return;
                SetNextButtonState(false, {});
                OnSearchMultiplayerGameEvent.Invoke(SearchAgainCode());
            });
        break;
    default:
        break;
    }
}

void MenuManager::OnMultiplayerStartAnswer(bool aOk)
{
    if (!aOk)
    {
        mMenuState = EMenuState::eScenerioOptionsSelection;
        return;
    }
    SetNextButtonState(false, {});
    HideScenerioOptionsMenu(
        D, 0.0f,
        Guard(
            [this]
            {
                mMenuState = EMenuState::eMultiplayerSearching;
                const UISprite* opponent = SeletedOptions3Sprite.Get();
                const bool friendRace = opponent && opponent->SpriteName() == mFriendMultiplayerTextureName;
                auto* friendInput = dynamic_cast<MultiplayerFriendsInput*>(mMultiplayerFilterInput.Get());
                if (friendRace && friendInput)
                {
                    friendInput->FadeInUI(D, 0.0f, {},
                                          [this, alive = std::weak_ptr<int>(mAlive)](const std::string& aCode)
                                          {
                                              if (!alive.expired())
                                                  OnFriendCodeDone(aCode);
                                          });
                    return;
                }
                if (friendRace)
                {
                    OnBackButtonClicked();
                    return;
                }
                ShowMultiplayerSearchingMenu(D, M);
                OnSearchMultiplayerGameEvent.Invoke("");
            }));
}

void MenuManager::OnFriendCodeDone(const std::string& aCode)
{
    if (mMenuState != EMenuState::eMultiplayerSearching)
        return;
    // Closed without a code: back to the options, as Back does.
    if (aCode.empty())
    {
        OnBackButtonClicked();
        return;
    }
    ShowMultiplayerSearchingMenu(D, M);
    OnSearchMultiplayerGameEvent.Invoke(aCode);
}

std::string MenuManager::SearchAgainCode() const
{
    const UISprite* opponent = SeletedOptions3Sprite.Get();
    if (opponent == nullptr || opponent->SpriteName() != mFriendMultiplayerTextureName)
        return "";
    const auto* friendInput = dynamic_cast<const MultiplayerFriendsInput*>(mMultiplayerFilterInput.Get());
    return friendInput ? friendInput->FriendVariant() : "";
}

// Back ------------------------------------------------------------------------------------------

void MenuManager::OnBackButtonClicked()
{
    PlayButtonSound();
    if (mMenuState == EMenuState::eMultiplayerSearching)
    {
        CancelMultiplayerGame();
        OnCancelMultiplayerSearchEvent.Invoke();
        return;
    }
    EnableNext();
    auto markerToModeAndStripHome = [this]
    {
        if (UIWidget* mode = ModeLabel.Get())
            MoveMarkerTo(mode->GetTransform()->LocalPosition(), D, M);
        MoveStrip(0.0f, D, M, 1);
    };
    switch (mMenuState)
    {
    case EMenuState::eModeSelecttion:
        mMenuState = EMenuState::eMenuTranstiton;
        if (!OnEnableMainCamera.Empty())
            OnEnableMainCamera.Invoke();
        ShowRightMenu(D, D / 2.0f);
        HideBackButton(D, D / 2.0f);
        HideScanerioSelectionMenu(1.5f * D, 0.0f);
        HideModeSelectionMenu(D, 0.0f);
        HideLeftMenuBackGround(D, D, Guard([this] { mMenuState = EMenuState::eMainMenu; }));
        break;
    case EMenuState::eTrackSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        HideTrackSelectionMenu(D, 0.0f,
                               Guard(
                                   [this, markerToModeAndStripHome]
                                   {
                                       markerToModeAndStripHome();
                                       ShowModeSelectionMenu(
                                           D, M, Guard([this] { mMenuState = EMenuState::eModeSelecttion; }));
                                   }));
        break;
    case EMenuState::eCarrierLevelSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        HideCarrierLevelSelectionMenu(
            D, 0.0f,
            Guard(
                [this, markerToModeAndStripHome]
                {
                    markerToModeAndStripHome();
                    SetNextButtonLabelState(false, false);
                    ShowModeSelectionMenu(D, M, Guard([this] { mMenuState = EMenuState::eModeSelecttion; }));
                }));
        break;
    case EMenuState::eScenerioOptionsSelection:
        mMenuState = EMenuState::eMenuTranstiton;
        HideScenerioOptionsMenu(
            D, 0.0f,
            Guard(
                [this]
                {
                    MoveMarkerTo(mTargetSelectedScenarioModeWidgetTrackLabelPosition, D, M);
                    MoveStrip(-Config::ScenerioInfoShift, D, M, 1);
                    SetNextButtonLabelState(false, false);
                    ShowTrackSelectionMenu(D, M, Guard([this] { mMenuState = EMenuState::eTrackSelection; }));
                }));
        break;
    case EMenuState::eGarage:
        mMenuState = EMenuState::eMenuTranstiton;
        ShowRightMenu(D, D / 2.0f);
        HideBackButton(D, D / 2.0f);
        HideGarageMenu(D, 0.0f);
        ShowMainDownMenu(D, D);
        HideLeftMenuBackGround(D, D, Guard([this] { mMenuState = EMenuState::eMainMenu; }));
        OnGarageExit.Invoke({});
        break;
    default:
        break;
    }
}

void MenuManager::CancelMultiplayerGame()
{
    if (mMenuState != EMenuState::eMultiplayerSearching)
        return;
    EnableNext();
    HideMultiplayerSearchingMenu(
        D, 0.0f,
        Guard(
            [this] {
                ShowScenerioOptionsMenu(
                    D, M, Guard([this] { mMenuState = EMenuState::eScenerioOptionsSelection; }));
            }));
}

void MenuManager::SetMultiplayerSearching(std::string aText, bool aSearching)
{
    if (UILabel* label = MultiplayerSearchingLabel.Get())
        label->SetText(aText);
    for (const Ref<Behaviour>* spinner : {&MultiplayerSearchAnimation1, &MultiplayerSearchAnimation2})
        if (Behaviour* live = spinner->Get())
            live->SetEnabled(aSearching);
    if (!aSearching && mMenuState == EMenuState::eMenuTranstiton)
        mMenuState = EMenuState::eScenerioOptionsSelection;
}

// Garage and home -------------------------------------------------------------------------------

void MenuManager::OnGarageButtonClicked()
{
    EnableNext();
    if (mMenuState == EMenuState::eCarrierLevelSelection)
    {
        mMenuState = EMenuState::eMenuTranstiton;
        if (!OnEnableMainCamera.Empty())
            OnEnableMainCamera.Invoke();
        HideScanerioSelectionMenu(D, 0.0f);
        HideCarrierLevelSelectionMenu(D, 0.0f);
        HideMainDownMenu(
            D, 0.0f,
            Guard([this] { ShowGarageMenu(D, 0.0f, Guard([this] { mMenuState = EMenuState::eGarage; })); }));
    }
    else if (mMenuState == EMenuState::eMainMenu)
    {
        mMenuState = EMenuState::eMenuTranstiton;
        ShowBackButton(D, D);
        HideRightMenu(D, D);
        ShowLeftMenuBackGround(D, D / 3.0f);
        HideMainDownMenu(
            D, 0.0f,
            Guard([this] { ShowGarageMenu(D, 0.0f, Guard([this] { mMenuState = EMenuState::eGarage; })); }));
    }
    else
        return;
    OnGarageEnter.Invoke();
    PlayButtonSound();
}

void MenuManager::GoToMainMenu()
{
    const EMenuState state = mMenuState;
    if (state == EMenuState::eMainMenu)
        return;
    if (state != EMenuState::eMultiplayerSearching)
        EnableNext();
    mMenuState = EMenuState::eMenuTranstiton;
    HideBackButton(D, D / 2.0f);
    HideLeftMenuBackGround(D, D);
    HideScanerioSelectionMenu(D, 0.0f, Guard([this] { mMenuState = EMenuState::eMainMenu; }));
    switch (state)
    {
    case EMenuState::eModeSelecttion:
        HideModeSelectionMenu(D, 0.0f);
        break;
    case EMenuState::eTrackSelection:
        HideTrackSelectionMenu(D, 0.0f, Guard([this] { MoveStrip(0.0f, D, M, 1); }));
        break;
    case EMenuState::eCarrierLevelSelection:
        HideCarrierLevelSelectionMenu(D, 0.0f, Guard([this] { MoveStrip(0.0f, D, M, 1); }));
        break;
    case EMenuState::eScenerioOptionsSelection:
        HideScenerioOptionsMenu(D, 0.0f, Guard([this] { MoveStrip(-Config::ScenerioInfoShift, D, M, 1); }));
        break;
    case EMenuState::eGarage:
        // Home from the garage's settings: the garage goes too, and the camera with it.
        HideGarageMenu(D, 0.0f);
        ShowMainDownMenu(D, D);
        OnGarageExit.Invoke({});
        break;
    case EMenuState::eMultiplayerSearching:
        HideMultiplayerSearchingMenu(D, 0.0f);
        OnCancelMultiplayerSearchEvent.Invoke();
        break;
    default:
        break;
    }
    if (!OnEnableMainCamera.Empty())
        OnEnableMainCamera.Invoke();
    ShowRightMenu(D, D / 2.0f);
}

// Overlays --------------------------------------------------------------------------------------

void MenuManager::OpenOverlay(EMenuState aState, void (MenuManager::*aShow)(float, float, Action))
{
    // An overlay over an overlay keeps the screen under the first, so closing never lands on
    // an overlay state with nothing on screen.
    if (mMenuState < EMenuState::eSettings || mMenuState > EMenuState::eGifts)
        mLastMenuState = mMenuState;
    mMenuState = EMenuState::eMenuTranstiton;
    (this->*aShow)(D, 0.0f, Guard([this, aState] { mMenuState = aState; }));
    PlayButtonSound();
}

void MenuManager::CloseOverlay(void (MenuManager::*aHide)(float, float, Action))
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    mMenuState = EMenuState::eMenuTranstiton;
    (this->*aHide)(D, 0.0f, Guard([this] { mMenuState = mLastMenuState; }));
    PlayButtonSound();
}

void MenuManager::OnSettingsButtonClicked()
{
    if (mMenuState == EMenuState::eMultiplayerSearching || mMenuState == EMenuState::eMenuTranstiton)
        return;
    OpenOverlay(EMenuState::eSettings, &MenuManager::ShowSettingsMenu);
}

void MenuManager::OnGameServicesButtonClicked()
{
    if (mMenuState == EMenuState::eMultiplayerSearching || mMenuState == EMenuState::eMenuTranstiton)
        return;
    OpenOverlay(EMenuState::eGameServicesMenu, &MenuManager::ShowGameServicesMenu);
}

void MenuManager::OnStatsButtonClicked()
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    OnStatsOpened.Invoke();
    OpenOverlay(EMenuState::eStats, &MenuManager::ShowStatsMenu);
}

void MenuManager::OnGiftsButtonClicked()
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    OpenOverlay(EMenuState::eGifts, &MenuManager::ShowGiftsMenu);
}

void MenuManager::OnNotEnoughCashDialog(bool aIsGold)
{
    if (mMenuState == EMenuState::eMenuTranstiton)
        return;
    if (vel::NotEnoughCashMenu* text = NotEnoughCash.Get())
        text->SetText(aIsGold);
    OpenOverlay(EMenuState::eNotEnoughCash, &MenuManager::ShowNotEnoughCashMenu);
}

void MenuManager::OnCloseSettingsButtonClicked()
{
    CloseOverlay(&MenuManager::HideSettingsMenu);
}
void MenuManager::OnCloseGameServicesButtonClicked()
{
    CloseOverlay(&MenuManager::HideGameServicesMenu);
}
void MenuManager::OnCloseStatsButtonClicked()
{
    CloseOverlay(&MenuManager::HideStatsMenu);
}
void MenuManager::OnCloseGiftsButtonClicked()
{
    CloseOverlay(&MenuManager::HideGiftsMenu);
}
void MenuManager::OnCloseNotEnoughCashButtonClicked()
{
    CloseOverlay(&MenuManager::HideNotEnoughCashMenu);
}

void MenuManager::CloseSettingsThenGoHome()
{
    HideSettingsMenu(D, 0.0f,
                     Guard(
                         [this]
                         {
                             mMenuState = mLastMenuState;
                             GoToMainMenu();
                         }));
}

// Counters, player and side buttons --------------------------------------------------------------

void MenuManager::CountTo(ECounter aCounter, UILabel* aLabel, int aValue, bool aWithEffect,
                          float aAnimationTime)
{
    if (!aLabel)
        return;
    std::unique_ptr<PointsCounter>& counter = mCounters[static_cast<std::size_t>(aCounter)];
    float from = static_cast<float>(aValue);
    float time = 0.0f;
    if (aWithEffect)
    {
        int parsed = 0;
        const std::string& text = aLabel->Text();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        from = error == std::errc{} && end == text.data() + text.size() ? static_cast<float>(parsed) : 0.0f;
        time = aAnimationTime;
    }
    else if (!counter)
    {
        aLabel->SetText(std::to_string(aValue));
        return;
    }
    // One counter per label, restarted by every new balance: a count still running never
    // lands after the newer value (a start at the end value stops it at once).
    const auto format = PointsCounter::EPointsCounterFormat::INTEGER;
    if (counter)
        counter->Init("", aLabel, format, from, static_cast<float>(aValue), time, {});
    else
        counter = std::make_unique<PointsCounter>("", aLabel, format, from, static_cast<float>(aValue), time,
                                                  PointsCounter::Action{});
}

void MenuManager::SetCash(int aCash, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    CountTo(ECounter::eCash, CashLabel.Get(), aCash, aWithEffect, aAnimationTime);
    if (aWithSound)
        if (IMenuSoundInterface* sound = mSound.Get())
            sound->PlayCashSound(aAnimationTime);
}

void MenuManager::SetGold(int aGold, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    CountTo(ECounter::eGold, CoinLabel.Get(), aGold, aWithEffect, aAnimationTime);
    if (aWithSound)
        if (IMenuSoundInterface* sound = mSound.Get())
            sound->PlayGoldSound(aAnimationTime);
}

void MenuManager::SetCredits(int aCredits, bool aWithEffect, bool aWithSound, float aAnimationTime)
{
    CountTo(ECounter::eCredits, CreditsLabel.Get(), aCredits, aWithEffect, aAnimationTime);
    if (aWithSound)
        if (IMenuSoundInterface* sound = mSound.Get())
            sound->PlayCreditsSound(aAnimationTime);
}

void MenuManager::SetPlayerInfo(std::shared_ptr<UIImage> aAvatar, const std::string* aPlayerName)
{
    if (aAvatar)
        if (UITexture* texture = PlayerAvatarTexture.Get())
            texture->SetImage(std::move(aAvatar));
    if (aPlayerName)
        if (UILabel* label = PlayerNameLabel.Get())
            label->SetText(*aPlayerName);
}

void MenuManager::SetHighScores(int aOneWay, int aTwoWay, int aRandomMultiplayer, int aInviteMultiplayer)
{
    auto show = [](const Ref<UILabel>& aLabel, int aValue)
    {
        if (UILabel* live = aLabel.Get())
            live->SetText(aValue < 1 ? std::string("-") : std::to_string(aValue));
    };
    show(OneWayHighScore, aOneWay);
    show(TwoWayHighScore, aTwoWay);
    show(RandomMultiplayerHighScore, aRandomMultiplayer);
    show(InviteMultiplayerHighScore, aInviteMultiplayer);
}

void MenuManager::SetNitroUsage(bool aEnabled)
{
    if (ToggleOnOff* carrier = CarrierNitroOnOff.Get())
        carrier->SetState(aEnabled);
    if (ToggleOnOff* options = OptionsNitroOnOff.Get())
        options->SetState(aEnabled);
}

void MenuManager::SetDailyBonusAnimationEnabled(bool aEnabled)
{
    if (Behaviour* animation = DailyBonusButtonAnimation.Get())
        animation->SetEnabled(aEnabled);
}

void MenuManager::SetNextPrevChangeVehicleButtonsState(bool aPrevEnabled, bool aNextEnabled)
{
    if (UIButton* previous = GarageChangePrevButton.Get())
        previous->SetIsEnabled(aPrevEnabled);
    if (UIButton* next = GarageChangeNextButton.Get())
        next->SetIsEnabled(aNextEnabled);
}

void MenuManager::OnDailyBonusButtonCliced()
{
    PlayButtonSound();
    if (IMenuDialogInterface* bonus = Dialog(mDailyBonusController))
        bonus->FadeInUI(D, 0.0f);
}

void MenuManager::OnRateUsButtonClicked()
{
    PlayButtonSound();
    if (IMenuDialogInterface* rateUs = Dialog(mRateUsMenu))
        rateUs->FadeInUI(D, 0.0f);
}

void MenuManager::OnMoreGamesButtonClicked()
{
    PlayButtonSound();
    UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
    if (!box)
        return;
    box->ShowWithTwoButton(
        "",
        LocalizedStringBuilder::LeaveToMoreGames() + "\n\n" + LocalizedStringBuilder::DoYouWantToContinue(),
        LocalizedStringBuilder::Yes(), LocalizedStringBuilder::No(),
        Guard([this] { After(0.3f, [] { OpenLink(ZQVStringKeys::Instance().TovilaneAndroidLink); }); }), {},
        {}, false);
}

void MenuManager::OnShareButtonClicked()
{
    PlayButtonSound();
    ZQVSharing::Share(LocalizedStringBuilder::Share(), LocalizedStringBuilder::TakeLookAtThis(),
                      ZQVSharing::StoreLink());
}

} // namespace vel
