#include "game/frontend/menu/MenuManagerConnector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/TextUtils.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/garage/RTSCam.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/panels/MenuPanelsConnector.h"
#include "game/frontend/settings/StatsMenuManager.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/UILocalizationManager.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/UISaveLoad.h"
#include "game/services/ZQVFacebook.h"
#include "game/shell/GameLoader.h"
#include "game/shell/UIMessageBox.h"
#include "game/shell/ZQVUtils.h"

namespace vel
{
namespace
{
using EModeType = GameScenario::EModeType;

GameScenario& Scenario()
{
    return GameScenario::Instance();
}
PlayerData& Data()
{
    return PlayerData::Instance();
}

// The services keep pictures as images: one copy per scene picture, so a picture they hand
// back is known as the scene's own and shown without a new texture.
GameServiceInterface::Picture ServicesPicture(const std::shared_ptr<UIImage>& aImage)
{
    static std::weak_ptr<UIImage> sSource;
    static GameServiceInterface::Picture sPicture;
    if (!aImage)
        return nullptr;
    if (sSource.lock() != aImage)
    {
        sSource = aImage;
        sPicture = std::make_shared<const Image>(aImage->mWidth, aImage->mHeight, aImage->mRgba);
    }
    return sPicture;
}
} // namespace

IMenuManager* MenuManagerConnector::MenuManagerInterface() const
{
    return GetComponent<MenuManager>();
}

RTSCam* MenuManagerConnector::ShowroomCamera() const
{
    const Camera* camera = MainCamera.Get();
    return camera ? camera->GetGameObject()->GetComponent<RTSCam>() : nullptr;
}

MenuCarrierManager* MenuManagerConnector::CarrierManager() const
{
    return GetComponent<MenuCarrierManager>();
}

void MenuManagerConnector::Awake()
{
    IMenuManager* menu = MenuManagerInterface();
    // Online play stays off until the online connector beside this one switches it on.
    if (menu)
        menu->SetAuthenticatedAndInternetConnectionOK(false);
    // The services live for the whole run; their answers reach this menu only while it lives.
    std::weak_ptr<int> alive = mAlive;
    GameServiceInterface& services = GameServiceInterface::Instance();
    mAuthenticatedHandler = services.AddAuthenticatedHandler(
        [this, alive](bool aOkkay)
        {
            if (!alive.expired())
                OnGameServiceAuthenticated(aOkkay);
        });
    mAuthenticatedSubscribed = true;
    services.SignIn({}, true);
    Scenario().Init();
    if (menu)
    {
        if (Config::Menu::LoadCarrierMenu)
        {
            menu->SetInitialState(EMenuState::eCarrierLevelSelection);
            Config::Menu::LoadCarrierMenu = false;
        }
        else
            menu->SetInitialState(EMenuState::eMainMenu);
    }
}

void MenuManagerConnector::Start()
{
    // The menu draws at full quality, whatever the last race had to drop to.
    QualitySettings::SetLevel(1);
    // Every menu start: the first starts the social library, later ones report an activation.
    ZQVFacebook::Instance().Initialize();
    Time::SetTimeScale(Config::Game::TimeScale);
    Scenario().UseNitro = false;
    if (Scenario().ShowWhatIsNew)
        mDelayed.InvokeLater(*this, WHAT_IS_NEW_DELAY, [] { ShowWhatIsNew(); });
    IMenuManager* menu = MenuManagerInterface();
    if (menu)
    {
        InitMenuManager();
        mDelayed.InvokeLater(*this, 0.2f, [] { UILocalizationManager::Instance().ApplyMenuLocalization(); });
        std::weak_ptr<int> alive = mAlive;
        // The view dies with this component's scene; the handlers still check that it lives.
        auto guard = [this, alive](auto aAction)
        {
            return [this, alive, aAction](auto&&... aArgs)
            {
                if (!alive.expired())
                    (this->*aAction)(aArgs...);
            };
        };
        menu->OnLoadGameEvent.Add(
            [this, alive](const std::function<void(float)>& aProgress)
            {
                if (!alive.expired())
                    OnLoadGame(aProgress);
            });
        menu->OnGarageEnter.Add(
            [this, alive]
            {
                if (alive.expired())
                    return;
                ZoomCamera(true, {});
                if (UIGarage* garage = GetComponent<UIGarage>())
                    garage->OnGarageEnter();
            });
        menu->OnGarageExit.Add(
            [this, alive](const std::function<void()>& aOnComplete)
            {
                if (!alive.expired())
                    ZoomCamera(false, aOnComplete);
            });
        menu->OnEnableMainCamera.Add(
            [this, alive]
            {
                if (!alive.expired())
                    SwitchMainCamera(true);
            });
        menu->OnDisableMainCamera.Add(
            [this, alive]
            {
                if (!alive.expired())
                    SwitchMainCamera(false);
            });
        menu->OnTimeOfDayChanged.Add(guard(&MenuManagerConnector::OnTimeOfDayChanged));
        menu->OnModeSelected.Add(guard(&MenuManagerConnector::RefreshScenarioLine));
        menu->OnTrackSelected.Add(guard(&MenuManagerConnector::SetMenuHighScores));
        MultiplayerManager::Instance().AvatarGuestTexture = AvatarGuestTexture;
        if (MenuCarrierManager* carrier = CarrierManager())
        {
            carrier->CarrierRaceInfoEvent.Add(
                [this, alive](const std::string& aLevel, int aTimeOfDay, int aWay)
                {
                    if (!alive.expired())
                        OnCarrierRaceInfo(aLevel, aTimeOfDay, aWay);
                });
            carrier->SetLevelNames();
            menu->OnCarrierModeSelected.Add(guard(&MenuManagerConnector::OnCarrierModeSelected));
        }
    }
    ShowPlayerInfo();
    mSound = MenuSoundRef(SoundController.Get());
}

void MenuManagerConnector::ShowPlayerInfo()
{
    GameServiceInterface& services = GameServiceInterface::Instance();
    const GameServiceInterface::Picture guest = ServicesPicture(AvatarGuestTexture);
    services.SetGuestAvatarTexture(guest);
    IMenuManager* menu = MenuManagerInterface();
    if (!menu)
        return;
    const std::string name = services.IsAuthenticated() ? TextUtils::ToUpper(services.PlayerName())
                                                        : LocalizedStringBuilder::Guest();
    menu->SetPlayerInfo(nullptr, &name);
    // The services keep this and call it again when the player's photo arrives.
    std::weak_ptr<int> alive = mAlive;
    services.GetAvatarTexture(
        [this, alive, guest](GameServiceInterface::Picture aPicture)
        {
            if (alive.expired() || !aPicture)
                return;
            IMenuManager* live = MenuManagerInterface();
            if (!live)
                return;
            if (aPicture == guest)
                live->SetPlayerInfo(AvatarGuestTexture, nullptr);
            else if (!aPicture->IsEmpty())
                live->SetPlayerInfo(UIImage::Make(aPicture->Width(), aPicture->Height(), aPicture->Pixels()),
                                    nullptr);
        });
}

void MenuManagerConnector::OnGameServiceAuthenticated(bool aOkkay)
{
    GameServiceInterface& services = GameServiceInterface::Instance();
    IMenuManager* menu = MenuManagerInterface();
    const StatsMenuManager* stats = GetComponent<StatsMenuManager>();
    UILabel* statsName = stats ? stats->PlayerNameLabel.Get() : nullptr;
    if (!aOkkay && !services.IsAuthenticated())
    {
        const std::string guest = LocalizedStringBuilder::Guest();
        if (menu)
            menu->SetPlayerInfo(AvatarGuestTexture, &guest);
        if (statsName)
            statsName->SetText(guest);
        return;
    }
    // The photo is not asked for again: it comes through the services' kept callback.
    const std::string name = TextUtils::ToUpper(services.PlayerName());
    if (menu)
        menu->SetPlayerInfo(nullptr, &name);
    if (statsName)
        statsName->SetText(name);
}

void MenuManagerConnector::OnDestroy()
{
    mAlive.reset();
    if (mAuthenticatedSubscribed)
        GameServiceInterface::Instance().RemoveAuthenticatedHandler(mAuthenticatedHandler);
    mAuthenticatedSubscribed = false;
    if (UISaveLoad* panel = mCloudSave.Get())
        panel->OnGameLoadedEvent.Remove(mCloudSaveHandler);
}

void MenuManagerConnector::ShowWhatIsNew()
{
    UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
    // Another box on screen: the news waits for the next visit.
    if (!box || box->IsOpen())
        return;
    Scenario().ShowWhatIsNew = false;
    const std::string heading = std::string(Config::Menu::GreenColoredTextTag) +
                                LocalizedStringBuilder::WhatIsNew(
                                    ZQVUtils::Instance().GetVersionString(Config::Game::SoftwareVersion)) +
                                "[-]";
    const std::string text = "-" + LocalizedStringBuilder::NewVehicleAdded() + "\n-" +
                             LocalizedStringBuilder::BugsFixed() + "\n\n" +
                             LocalizedStringBuilder::ThankYouForPlayingVelocitra();
    box->ShowWithOneButton(heading, text, LocalizedStringBuilder::Done(), {}, {}, false);
}

void MenuManagerConnector::Update()
{
    WatchCloudSave();
}

void MenuManagerConnector::WatchCloudSave()
{
    constexpr int LOOKUP_EVERY_FRAMES = 30;
    if (mCloudSave.Get() || ++mCloudSaveLookupFrames < LOOKUP_EVERY_FRAMES)
        return;
    mCloudSaveLookupFrames = 0;
    UISaveLoad* panel = Object::FindObjectOfType<UISaveLoad>();
    if (!panel)
        return;
    mCloudSave = panel;
    Ref<MenuManagerConnector> self(this);
    mCloudSaveHandler = panel->OnGameLoadedEvent.Add(
        [self]
        {
            if (MenuManagerConnector* live = self.Get())
                live->OnGameLoadedFromCloud();
        });
}

void MenuManagerConnector::OnGameLoadedFromCloud()
{
    InitMenuManager();
    SetMenuHighScores();
    if (MenuPanelsConnector* panels = Object::FindObjectOfType<MenuPanelsConnector>())
        panels->InitializeSettings();
    UILocalizationManager::Instance().ApplyMenuLocalization();
    if (!GarageManager::IsDestroyed())
        GarageManager::Instance().OnGameLoadedFromCloud();
    if (IMenuManager* menu = MenuManagerInterface())
        menu->CloseSettingsThenGoHome();
}

void MenuManagerConnector::InitMenuManager()
{
    IMenuManager* menu = MenuManagerInterface();
    if (!menu)
        return;
    PlayerData& data = Data();
    menu->SetTrackEnabled(data.DesertTrackEnabled(), data.CityTrackEnabled(), data.HighwayEveningEnabled(),
                          data.HighwayNightEnabled(), data.DesertEveningEnabled(), data.DesertNightEnabled(),
                          data.CityEveningEnabled(), data.CityNightEnabled());
    using namespace Config::Game::Prices;
    menu->SetTrackPrices(DesertTrackPrice, CityTrackPrice, HighwayEveningPrice, HighwayNightPrice,
                         DesertEveningPrice, DesertNightPrice, CityEveningPrice, CityNightPrice);
    GameScenario& scenario = Scenario();
    const float density = (data.TrafficDensity() - Config::Game::MinTrafficDensity) /
                          (Config::Game::MaxTrafficDensity - Config::Game::MinTrafficDensity);
    menu->InitializeToggles(
        scenario.Vehicle(), static_cast<int>(scenario.TimeOfDayType()) - 1,
        static_cast<int>(scenario.WayType()) - 1, static_cast<int>(scenario.ModeType()) - 1,
        static_cast<int>(scenario.MultiRaceType()) - 1, scenario.GetLevelIndex(scenario.Level()), density);
    menu->SetCash(data.Cash(), false, false, 1.0f);
    menu->SetGold(data.Gold(), false, false, 1.0f);
    menu->SetCredits(data.MultiPlayerRaceCoin(), false, false, 1.0f);
}

void MenuManagerConnector::RefreshScenarioLine()
{
    IMenuManager* menu = MenuManagerInterface();
    if (!menu)
        return;
    GameScenario& scenario = Scenario();
    menu->SetScenarioInfo(static_cast<int>(scenario.TimeOfDayType()) - 1,
                          static_cast<int>(scenario.WayType()) - 1, static_cast<int>(scenario.ModeType()) - 1,
                          static_cast<int>(scenario.MultiRaceType()) - 1,
                          scenario.GetLevelIndex(scenario.Level()), true, {});
}

void MenuManagerConnector::OnTimeOfDayChanged(int aIndex)
{
    if (aIndex == 0)
        SelectMorning();
    else if (aIndex == 1)
        SelectEvening();
    else if (aIndex == 2)
        SelectMidnightg();
    RefreshScenarioLine();
}

void MenuManagerConnector::SetMenuHighScores()
{
    IMenuManager* menu = MenuManagerInterface();
    if (!menu)
        return;
    PlayerData& data = Data();
    switch (Scenario().ModeType())
    {
    case EModeType::eINFINITE:
        menu->SetHighScores(data.MaxInfiniteScoreOneWay(), data.MaxInfiniteScoreTwoWay(), -1, -1);
        break;
    case EModeType::eTIME:
        menu->SetHighScores(data.MaxTimeScoreOneWay(), data.MaxTimeScoreTwoWay(), -1, -1);
        break;
    case EModeType::eMULTIPLAYER:
        menu->SetHighScores(-1, -1, data.MultiplayerRaceWins() - data.FriendMultiplayerRaceWins(),
                            data.FriendMultiplayerRaceWins());
        break;
    default:
        menu->SetHighScores(-1, -1, -1, -1);
        break;
    }
}

void MenuManagerConnector::OnLoadGame(const std::function<void(float)>& aProgress)
{
    if (GameLoader::Instance().LoadGame(aProgress))
        return;
    // The loader logged why; the screen the launch came from takes input again.
    if (IMenuManager* menu = MenuManagerInterface())
        menu->SetState(Scenario().ModeType() == EModeType::eCARRIER ? EMenuState::eCarrierLevelSelection
                                                                    : EMenuState::eScenerioOptionsSelection);
}

void MenuManagerConnector::SetCarrierRaceInfo()
{
    MenuCarrierManager* carrier = CarrierManager();
    IMenuManager* menu = MenuManagerInterface();
    const PlayerData::CarrierInfo* mission = carrier ? carrier->SelectedCarrierInfo() : nullptr;
    if (!mission || !menu)
        return;
    std::string race, priceText, price, bonusText, bonus;
    bool bonusIsOnlineCredit = false;
    LocalizedStringBuilder::GetCarrierModeStrings(*mission, race, priceText, price, bonusText, bonus,
                                                  bonusIsOnlineCredit);
    menu->SetCarrierRaceInfo(race, priceText, price, bonusText, bonus, bonusIsOnlineCredit);
}

void MenuManagerConnector::OnCarrierRaceInfo(const std::string& aLevel, int aTimeOfDay, int aWay)
{
    IMenuManager* menu = MenuManagerInterface();
    MenuCarrierManager* carrier = CarrierManager();
    if (!menu || !carrier)
        return;
    GameScenario& scenario = Scenario();
    std::weak_ptr<int> alive = mAlive;
    menu->SetScenarioInfo(aTimeOfDay - 1, aWay - 1, static_cast<int>(scenario.ModeType()) - 1,
                          static_cast<int>(scenario.MultiRaceType()) - 1, scenario.GetLevelIndex(aLevel),
                          true,
                          [this, alive]
                          {
                              if (!alive.expired())
                                  SetCarrierRaceInfo();
                          });
    IMenuManager::Action gate;
    if (!carrier->VehiclePerformanceRatingOK())
    {
        const PlayerData::CarrierInfo* mission = carrier->SelectedCarrierInfo();
        const int rating = mission ? mission->PerformanceRating : 0;
        Ref<MenuManager> view(GetComponent<MenuManager>());
        gate = [rating, view]
        {
            UIMessageBox* box = Object::FindObjectOfType<UIMessageBox>();
            if (!box)
                return;
            box->ShowWithTwoButton(
                LocalizedStringBuilder::UpdateNeeded(),
                LocalizedStringBuilder::GetVehiclePerformanceNotEnough(rating),
                LocalizedStringBuilder::Upgrade(), LocalizedStringBuilder::Cancel(),
                [view]
                {
                    if (MenuManager* live = view.Get())
                        live->OnGarageButtonClicked();
                },
                {}, {}, false);
        };
    }
    menu->SetNextButtonState(carrier->SelectedCarrierAvailable(), std::move(gate));
}

void MenuManagerConnector::OnCarrierModeSelected()
{
    if (MenuCarrierManager* carrier = CarrierManager())
    {
        carrier->AdjustCarrierModeUI();
        carrier->OnCarrierModeScrollClickedProcess(Data().CurrentCarrierStage());
    }
}

void MenuManagerConnector::SwitchMainCamera(bool aOn)
{
    if (Camera* camera = MainCamera.Get())
        camera->SetEnabled(aOn);
}

void MenuManagerConnector::ZoomCamera(bool aGarageMode, std::function<void()> aOnComplete)
{
    Camera* camera = MainCamera.Get();
    if (!camera)
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    GameObject* owner = camera->GetGameObject();
    Ref<Camera> ref(camera);
    TweenSettings fov;
    fov.mTime = CAMERA_TWEEN_TIME;
    fov.mEase = EEase::eExpoOut;
    TweenSettings clip = fov;
    if (RTSCam* showroom = ShowroomCamera())
    {
        if (aGarageMode)
            showroom->SetDistance(GarageCameraDistance, GarageCameraStrafe, GarageCameraUp);
        else
            showroom->SetDistance(MenuCameraDistance, 0.0f, 0.3f);
        showroom->SetAutoRotationEnabled(!aGarageMode);
    }
    if (aGarageMode)
    {
        fov.mOnComplete = aOnComplete;
        Tween::Value(owner, MENU_FOV, GarageCameraFOV, fov,
                     [ref](float aValue)
                     {
                         if (Camera* live = ref.Get())
                             live->SetFieldOfView(aValue);
                     });
        Tween::Value(owner, MENU_NEAR_CLIP, GARAGE_NEAR_CLIP, clip,
                     [ref](float aValue)
                     {
                         if (Camera* live = ref.Get())
                             live->SetNearClipPlane(aValue);
                     });
        return;
    }
    fov.mOnComplete = [ref, aOnComplete]
    {
        if (Camera* live = ref.Get())
            live->SetNearClipPlane(MENU_NEAR_CLIP);
        if (aOnComplete)
            aOnComplete();
    };
    Tween::Value(owner, GarageCameraFOV, MENU_FOV, fov,
                 [ref](float aValue)
                 {
                     if (Camera* live = ref.Get())
                         live->SetFieldOfView(aValue);
                 });
    Tween::Value(owner, GARAGE_NEAR_CLIP, MENU_NEAR_CLIP, clip,
                 [ref](float aValue)
                 {
                     if (Camera* live = ref.Get())
                         live->SetNearClipPlane(aValue);
                 });
}

// Scenario handlers -----------------------------------------------------------------------------

void MenuManagerConnector::SelectCarrierMode()
{
    Scenario().SetModeType(EModeType::eCARRIER);
}

void MenuManagerConnector::SelectInfiniteMode()
{
    Scenario().SetModeType(EModeType::eINFINITE);
    Scenario().SetTrafficDensity(13.0f);
}

void MenuManagerConnector::SelectTimeMode()
{
    Scenario().SetModeType(EModeType::eTIME);
    Scenario().SetTrafficDensity(13.0f);
}

void MenuManagerConnector::SelectFreeMode()
{
    Scenario().SetModeType(EModeType::eFREE);
    Scenario().SetTrafficDensity(13.0f);
}

void MenuManagerConnector::SelectMultiplayerMode()
{
    Scenario().SetModeType(EModeType::eMULTIPLAYER);
    Scenario().SetTrafficDensity(10.0f);
    Scenario().SetWayType(GameScenario::EWayType::eTWO_WAY);
}

void MenuManagerConnector::SelectOneWay()
{
    Scenario().SetWayType(GameScenario::EWayType::eONE_WAY);
}
void MenuManagerConnector::SelectTwoWay()
{
    Scenario().SetWayType(GameScenario::EWayType::eTWO_WAY);
}
void MenuManagerConnector::SelectHiwghay()
{
    Scenario().SetLevel("Highway");
}
void MenuManagerConnector::SelectDesert()
{
    Scenario().SetLevel("Desert");
}
void MenuManagerConnector::SelectCity()
{
    Scenario().SetLevel("City");
}
void MenuManagerConnector::SelectWinter()
{
    Scenario().SetLevel("City");
}
void MenuManagerConnector::SelectMorning()
{
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMORNING);
}
void MenuManagerConnector::SelectEvening()
{
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eEVENING);
}
void MenuManagerConnector::SelectMidnightg()
{
    Scenario().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
}
void MenuManagerConnector::SelectRandomRace()
{
    Scenario().SetMultiRaceType(GameScenario::EMultiRaceType::eRANDOM);
}
void MenuManagerConnector::SelectFriendRace()
{
    Scenario().SetMultiRaceType(GameScenario::EMultiRaceType::eFRIEND);
}

void MenuManagerConnector::SetTraffic()
{
    const UIProgressBar* slider = UIProgressBar::Current();
    if (!slider)
        return;
    Scenario().SetTrafficDensity(Config::Game::MinTrafficDensity +
                                 slider->Value() *
                                     (Config::Game::MaxTrafficDensity - Config::Game::MinTrafficDensity));
}

void MenuManagerConnector::SetNitro()
{
    Scenario().UseNitro = true;
    if (IMenuManager* menu = MenuManagerInterface())
        menu->SetNitroUsage(true);
    PlayButtonSound();
}

} // namespace vel
