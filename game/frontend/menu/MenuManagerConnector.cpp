/*
 * Connects the menu view to the player's data, the race scenario, the online services and the
 * garage. Awake subscribes to sign-in and picks the first screen; Start fills the view with stored
 * values and then listens to its events, which lead on to the race setup, the camera or the
 * loader. Update looks for the cloud-save panel, and a loaded save fills the view again. The
 * services and that panel can outlive this component, so their callbacks test mAlive or a Ref
 * before touching it, and OnDestroy unsubscribes.
 */
#include "game/frontend/menu/MenuManagerConnector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/TextUtils.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuRaceSetup.h"
#include "game/frontend/menu/MenuShowroomCamera.h"
#include "game/frontend/panels/MenuPanelsConnector.h"
#include "game/frontend/settings/StatsMenuManager.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/UILocalizationManager.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/UISaveLoad.h"
#include "game/services/ZQVFacebook.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/shell/utils/ZQVUtils.h"
#include "game/startup/GameLoader.h"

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
    // The cache has one entry. Its source is held weakly, so it does not keep a scene's picture in
    // memory once the scene is gone.
    static std::weak_ptr<UIImage> sSource;
    static GameServiceInterface::Picture sPicture;
    if (!aImage)
        return nullptr;
    // Pointers are compared, not pixels. An expired source locks to null, which differs from the
    // non-null aImage, so a new scene's picture is copied again even if it lands at the old
    // address.
    if (sSource.lock() != aImage)
    {
        sSource = aImage;
        sPicture = std::make_shared<const Image>(aImage->mWidth, aImage->mHeight, aImage->mRgba);
    }
    return sPicture;
}
} // namespace

MenuManagerConnector::MenuManagerConnector()
    : mRaceSetup(std::make_unique<MenuRaceSetup>(*this)), mCamera(std::make_unique<MenuShowroomCamera>(*this))
{
}

MenuManagerConnector::~MenuManagerConnector() = default;

IMenuManager* MenuManagerConnector::MenuManagerInterface() const
{
    return GetComponent<MenuManager>();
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
    // The handler is added before SignIn below, so an answer that comes at once is still heard.
    // The returned value is kept for OnDestroy.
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
            // The view accepts this only until its own Start has run, so the choice is made in
            // Awake. The flag is cleared after use, and the next menu visit opens on the main
            // screen unless it is set again.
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
    // The flag is not cleared here but in ShowWhatIsNew, once the box can really be shown. The
    // delayed closure captures nothing, so it needs no life test.
    if (Scenario().ShowWhatIsNew)
        mDelayed.InvokeLater(*this, WHAT_IS_NEW_DELAY, [] { ShowWhatIsNew(); });
    IMenuManager* menu = MenuManagerInterface();
    if (menu)
    {
        // Filling the view before the handlers are added keeps events it may raise meanwhile from
        // coming back here as if the player had chosen something.
        InitMenuManager();
        mDelayed.InvokeLater(*this, 0.2f, [] { UILocalizationManager::Instance().ApplyMenuLocalization(); });
        std::weak_ptr<int> alive = mAlive;
        // The view dies with this component's scene; the handlers still check that it lives.
        auto guard = [this, alive](auto aAction)
        {
            // Turns a member function into a guarded handler for events of different shapes. The
            // arguments are passed through: a time-of-day event carrying 2 becomes
            // OnTimeOfDayChanged(2), and a mode event without arguments becomes
            // RefreshScenarioLine().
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
                // Unlike entering, leaving comes with a completion from the view, and it travels
                // with the zoom. If this component is gone, neither the zoom nor the completion is
                // started from here.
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
            // Subscribed before SetLevelNames, so race information sent during that call is not
            // lost.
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
    // Called even without a menu, because it also gives the services their guest picture.
    ShowPlayerInfo();
    mSound = MenuSoundRef(SoundController.Get());
}

void MenuManagerConnector::ShowPlayerInfo()
{
    GameServiceInterface& services = GameServiceInterface::Instance();
    const GameServiceInterface::Picture guest = ServicesPicture(AvatarGuestTexture);
    // Set before the avatar is requested, so that the request can answer with this very picture
    // and the callback can recognise it by its pointer.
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
            // For the guest picture the scene's own image is used again. Another picture gets a
            // new UIImage made from its pixels, and an empty one is ignored.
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
    // Two things must hold for a guest: the answer is negative and the services report nobody
    // signed in. If the answer is false while they still report a player, the code goes on and
    // shows that player's name.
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
    // The token goes first, so a callback arriving during the rest of the teardown finds it
    // expired.
    mAlive.reset();
    // The handler value means something only after Awake has subscribed; clearing the flag
    // afterwards prevents a second removal.
    if (mAuthenticatedSubscribed)
        GameServiceInterface::Instance().RemoveAuthenticatedHandler(mAuthenticatedHandler);
    mAuthenticatedSubscribed = false;
    // The panel can outlive this menu, so the handler is taken off it. A null here means it was
    // not found or is already gone.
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
    // The closing "[-]" ends the colour begun by the tag in front.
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
    // While a panel is held, the test stops before the counter is touched. Otherwise, counting
    // from 0, calls 1 to 29 return and the 30th goes on, so the search by type is not made in each
    // frame. If the panel disappears, the counting starts again.
    if (mCloudSave.Get() || ++mCloudSaveLookupFrames < LOOKUP_EVERY_FRAMES)
        return;
    // Reset before the search, so a failed one also waits for another 30 calls.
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
    // A loaded save changes the stored values, so the filling done in Start is repeated. The move
    // home comes last, after the view, settings, texts and garage have been refreshed.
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

// Pushes stored values into the view and changes none of them, so it can run again after a cloud
// load. Locks and prices go in ahead of the selected options.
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
    // Scales the stored density to a share of its range: with limits of 1 and 3, for example, a
    // stored 2 gives (2 - 1) / (3 - 1) = 0.5. The two limits must differ, or this divides by zero.
    const float density = (data.TrafficDensity() - Config::Game::MinTrafficDensity) /
                          (Config::Game::MaxTrafficDensity - Config::Game::MinTrafficDensity);
    // The enum values are one higher than the view's indices, so a value of 3 is passed as 2. The
    // track is different: GetLevelIndex already gives the index, and nothing is taken off.
    menu->InitializeToggles(
        scenario.Vehicle(), static_cast<int>(scenario.TimeOfDayType()) - 1,
        static_cast<int>(scenario.WayType()) - 1, static_cast<int>(scenario.ModeType()) - 1,
        static_cast<int>(scenario.MultiRaceType()) - 1, scenario.GetLevelIndex(scenario.Level()), density);
    menu->SetCash(data.Cash(), false, false, 1.0f);
    menu->SetGold(data.Gold(), false, false, 1.0f);
    menu->SetCredits(data.MultiPlayerRaceCoin(), false, false, 1.0f);
}

void MenuManagerConnector::OnLoadGame(const std::function<void(float)>& aProgress)
{
    // True leaves the rest to the loader. On failure a career race returns to level selection and
    // the other modes to the options screen.
    if (GameLoader::Instance().LoadGame(aProgress))
        return;
    // The loader logged why; the screen the launch came from takes input again.
    if (IMenuManager* menu = MenuManagerInterface())
        menu->SetState(Scenario().ModeType() == EModeType::eCARRIER ? EMenuState::eCarrierLevelSelection
                                                                    : EMenuState::eScenerioOptionsSelection);
}

// Forwarded to the parts ------------------------------------------------------------------------

#define MENU_CONNECTOR_FORWARD(PART, NAME)                                                                   \
    void MenuManagerConnector::NAME()                                                                        \
    {                                                                                                        \
        PART->NAME();                                                                                        \
    }

// Start takes the addresses of some of these, such as RefreshScenarioLine, as event handlers. Each
// NAME has to exist in MenuRaceSetup with the same spelling and be callable without arguments.
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectCarrierMode)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectInfiniteMode)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectTimeMode)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectFreeMode)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectMultiplayerMode)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectOneWay)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectTwoWay)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectHiwghay)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectDesert)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectCity)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectWinter)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectMorning)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectEvening)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectMidnightg)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectRandomRace)
MENU_CONNECTOR_FORWARD(mRaceSetup, SelectFriendRace)
MENU_CONNECTOR_FORWARD(mRaceSetup, SetTraffic)
MENU_CONNECTOR_FORWARD(mRaceSetup, SetNitro)
MENU_CONNECTOR_FORWARD(mRaceSetup, SetMenuHighScores)
MENU_CONNECTOR_FORWARD(mRaceSetup, SetCarrierRaceInfo)
MENU_CONNECTOR_FORWARD(mRaceSetup, OnCarrierModeSelected)
MENU_CONNECTOR_FORWARD(mRaceSetup, RefreshScenarioLine)
#undef MENU_CONNECTOR_FORWARD

void MenuManagerConnector::OnCarrierRaceInfo(const std::string& aLevel, int aTimeOfDay, int aWay)
{
    mRaceSetup->OnCarrierRaceInfo(aLevel, aTimeOfDay, aWay);
}

void MenuManagerConnector::OnTimeOfDayChanged(int aIndex)
{
    mRaceSetup->OnTimeOfDayChanged(aIndex);
}

void MenuManagerConnector::ZoomCamera(bool aGarageMode, std::function<void()> aOnComplete)
{
    // aOnComplete may be empty, as it is on entering the garage, so the camera part has to allow
    // for that.
    mCamera->ZoomCamera(aGarageMode, std::move(aOnComplete));
}

void MenuManagerConnector::SwitchMainCamera(bool aOn)
{
    mCamera->SwitchMainCamera(aOn);
}

} // namespace vel
