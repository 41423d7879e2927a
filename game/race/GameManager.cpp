/*
 * Drives one race from scene load to results. Awake registers the controller and waits for the
 * scene notice, which creates the cars and seeds road and traffic; Start then wires everything
 * through Init and StartGame and begins a countdown or hands over to MultiplayerRaceFlow.
 * OnRaceStarted is the one way into the racing state, and Update then advances frame time, world
 * position, score and the mode's own logic in that order. mGameState, with mGameOver and
 * mInitiated, decides which events count. Crashes, time-outs and the game over go to a
 * GameOverFlow component if the scene has one, else to the shorter handling here.
 */
#include "game/race/GameManager.h"

#include "game/race/GameOverRewards.h"

#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"
#include "game/race/MultiplayerRaceFlow.h"
#include "game/race/RaceFlowHost.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/OpponentVehicleSetup.h"
#include "game/vehicle/car/PlayerVehicleController.h"

#include "game/race/CarrierModeManager.h"
#include "game/race/GameOverFlow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "game/data/Config.h"
#include "game/data/GameOverInfo.h"
#include "game/data/GameScenario.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/VehicleInfo.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/interfaces/IVehicleInterface.h"
#include "game/interfaces/RaceClock.h"
#include "game/race/ButtonClickTimeScale.h"
#include "game/race/StartTimer.h"
#include "game/race/UIManager.h"
#include "game/services/ZQVAchievementManager.h"
#include "game/services/ZQVRewardedVideoManager.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/utils/ZQVFPS.h"
#include "game/startup/GameLoader.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/vehicle/look/CarPaint.h"
#include "game/vehicle/look/IVehicleSetupInterface.h"
#include "game/vehicle/look/SkidmarkManager.h"
#include "game/world/road/ObviousRandomRoadSequence.h"
#include "game/world/road/ObviousRandomVehicleID.h"
#include "game/world/road/ObviousRandomVehiclePositions.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"

namespace vel
{

namespace
{
using EModeType = GameScenario::EModeType;
using ECarrierType = PlayerData::CarrierInfo::ECarrierInfoType;

constexpr int SEED_COUNT = 22;
// Only the value the countdown is built with. StartGame replaces it outside career mode, and in
// career mode when no CarrierModeManager is there to set the mission's time.
constexpr float REMAINING_TIMER_INTERVAL = 5.0f;
constexpr std::int64_t RACE_TIMER_INTERVAL = 9999999;
// Twelve hours, 12 * 3600. RaceTime reads elapsed time as the interval less what is left, so the
// interval has to outlast any race.
constexpr double RACE_CLOCK_SECONDS = 43200.0;
constexpr float DEFAULT_RACE_SECONDS = 100.0f;
constexpr float LAST_SECONDS = 10.0f;
constexpr float PERFORMANCE_STEP = 0.01f;
constexpr float PERFORMANCE_SECONDS = 150.0f;
constexpr float NITRO_FULL = 100.0f;
constexpr float NITRO_OFFER_MARGIN = 0.3f;
constexpr float FINISH_MARKER_OFFSET = 1.5f;

// Scoring.
constexpr float SCORE_RATE = 0.000004f;
// 0.65 of the normal rate, so equal driving earns about a third less in endless mode.
constexpr float SCORE_RATE_ENDLESS = 0.0000026f;
// At or below this speed driving earns nothing; overtakes still score.
constexpr float SCORE_SPEED_FLOOR = 70.0f;
constexpr float SCORE_SPEED_OFFSET = 40.0f;
constexpr float REVERSE_LINE_SECONDS = 0.01f;
// Applies to the points only. The multiplier announced to listeners for the oncoming lane is 2,
// see UpdateScore.
constexpr float REVERSE_LINE_FACTOR = 2.5f;
// Seconds added to the race clock per overtake in timed and career races; the popup text is made
// from the same constant.
constexpr float OVERTAKE_TIME_BONUS = 0.1f;
constexpr int OVERTAKE_POINTS = 100;

// Adaptive quality.
constexpr float FPS_HIGH = 57.9f;
// The gap up to FPS_HIGH keeps the quality level from flipping back and forth: an average of 55
// changes nothing at either level.
constexpr float FPS_LOW = 52.9f;

// Endless traffic bursts, metres modulo 5000.
constexpr int BURST_PERIOD = 5000;
// One stretch of road with its own traffic density. Both bounds are exclusive: 4300 to 4330 covers
// the whole metres 4301 to 4329.
struct DensityBurst
{
    int From;
    int To;
    float Density;
};
constexpr DensityBurst DENSITY_BURSTS[] = {{4300, 4330, 18.0f}, {4960, 4999, 13.0f}};

// Parts shown and gauges per camera view.
struct CameraViewParts
{
    ECameraMode Mode;
    int PartsState;
    bool ExteriorGauges;
    bool RightCarrierGauges;
};
constexpr CameraViewParts CAMERA_VIEWS[] = {{ECameraMode::Inside, 0, false, false},
                                            {ECameraMode::Hood, 2, true, false},
                                            {ECameraMode::Overhead, 1, true, true}};
// Used for every view without a row in the table, Outside among them.
constexpr CameraViewParts CAMERA_VIEW_DEFAULT = {ECameraMode::Outside, 1, true, false};

bool IsMode(EModeType aMode)
{
    return GameScenario::Instance().ModeType() == aMode;
}

// The general number format: up to 7 significant digits, no trailing zeros.
std::string GeneralNumber(float aValue)
{
    char text[32];
    // Seven digits hide the float's own error, so 0.1f prints as 0.1 and 100.0f as 100. The
    // longest result, a signed number with an exponent, stays far below 32 characters.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(aValue));
    return text;
}
} // namespace

GameManager::GameManager() = default;

UIManager* GameManager::GetUIManager() const
{
    return mUIManager.Get();
}
StartTimer* GameManager::GetStartTimer() const
{
    return mStartTimer.Get();
}
CameraController* GameManager::GetCameraController() const
{
    return mCameraControl.Get();
}
RoadManager* GameManager::GetRoadManager() const
{
    return mRoadManager.Get();
}
VehicleManager* GameManager::GetVehicleManager() const
{
    return mVehicleManager.Get();
}

// The handler id is kept so that OnDestroy can take the handler off the static event again; left
// there, it would call into a destroyed controller.
void GameManager::Awake()
{
    // The scene's controller is the singleton from its creation on.
    Stored() = this;
    // The car, the puppet, its synchroniser and the traffic step by the race's frame time.
    RaceClock::SetDeltaTimeSource([] { return GameManager::DeltaTime; });
    ButtonClickTimeScale::Reset();
    // Awake runs while the track scene is built; the scene-loaded notice follows before Start.
    mSceneLoadedId = SceneManager::OnSceneLoaded().Add([this](Scene& aScene) { OnSceneLoaded(aScene); });
}

void GameManager::OnDestroy()
{
    // Only the controller that is still the singleton clears the frame-time source. If a newer one
    // has already stored itself, clearing here would remove the source it has just installed.
    if (Stored().Get() == this)
        RaceClock::SetDeltaTimeSource({});
    if (mSceneLoadedId != 0)
        SceneManager::OnSceneLoaded().Remove(mSceneLoadedId);
    mSceneLoadedId = 0;
    UnsubscribeStartTimer();
    // Goes through VehicleControl, not the raw pointer, because the car may be destroyed before
    // the controller.
    if (IVehicleControlInterface* car = VehicleControl())
    {
        car->OnCrashEvent().Remove(mCrashId);
        car->OnOverTakeEvent().Remove(mOvertakeId);
    }
}

// Maps a night scene to the level it shares with its day version: CityNight gives City. Only the
// three listed names are cut; any other name passes unchanged, even if it ends in Night.
std::string GameManager::LevelNameOfScene(std::string_view aSceneName)
{
    constexpr std::string_view NIGHT = "Night";
    std::string name(aSceneName);
    if ((name == "CityNight" || name == "HighwayNight" || name == "DesertNight") &&
        name.size() > NIGHT.size())
        name.resize(name.size() - NIGHT.size());
    return name;
}

int GameManager::MilesRoundedDistance(int aMeters)
{
    // A tenth of a mile is 160 m here; halves go to the even tenth, in whole numbers so that
    // 1200 m (7.5 tenths) does not fall to 7 by rounding error.
    constexpr int TENTH = 160;
    // Traced for 1200 m: 7 tenths with 80 m left, 2 * 80 equals 160 and 7 is odd, so it becomes 8
    // tenths or 1280 m. 1040 m is 6 tenths with 80 m left, and 6 is even, so it drops to 960 m.
    // 1050 m leaves 90 m, more than half, and goes up to 1120 m.
    int tenths = aMeters / TENTH;
    const int rest = aMeters % TENTH;
    if (2 * rest > TENTH || (2 * rest == TENTH && tenths % 2 != 0))
        ++tenths;
    return tenths * TENTH;
}

// Creates the cars and fixes the random sequences before Start runs Init, which hands the cars to
// traffic, camera and road.
void GameManager::OnSceneLoaded(Scene& aScene)
{
    // Start does nothing unless this is set.
    mSceneLoaded = true;
    GameScenario& scenario = GameScenario::Instance();
    scenario.SetLevel(LevelNameOfScene(aScene.Name()));
    const bool online = scenario.ModeType() == EModeType::eMULTIPLAYER && !MultiplayerManager::IsDestroyed();
    // Online, the leader drives lane 2 and the other player lane 3, on both screens.
    const bool leader = online && MultiplayerManager::Instance().IsLeader();
    // Lane 3 is only for the online player who does not lead; offline the car starts in lane 2.
    const Vector3 start(Config::Game::Lines[online && !leader ? 3 : 2], 0.0f, 0.0f);
    const Vector3 opponentStart(Config::Game::Lines[leader ? 3 : 2], 0.0f, 0.0f);
    // A car already assigned is kept. If the template is missing the reference stays empty and
    // RetreiveDependicies looks for a car later.
    if (!PlayerVehicle && Templates::Exists(scenario.Vehicle()))
        PlayerVehicle = Templates::Instantiate(scenario.Vehicle(), start);
    // Every program the race can draw with is compiled before it shows, behind the loading
    // screen: a lamp coming into reach or the first crash compiles none mid-race.
    if (RenderSystem* renderer = RenderSystem::Instance())
        renderer->PrepareShadersBeforeNextFrame();
    GameOverRewards::PrepareSave();
    // Has to follow the creation of the player's car, since PlaceOnlineCars returns at once
    // without one.
    if (online)
        PlaceOnlineCars(start, opponentStart, leader);
    // Both players of an online race drive the road and traffic of the room's shared seed.
    const int seed = scenario.ModeType() == EModeType::eMULTIPLAYER && !MultiplayerManager::IsDestroyed()
                         ? MultiplayerManager::Instance().ObviousRandomSeed
                         : Random::Shared().Range(0, SEED_COUNT);
    if (online)
        Log::Info("GameManager: online race on seed " + std::to_string(seed) + ", " +
                  (leader ? "leading" : "following"));
    // All three sequences take the same seed, so road shape, vehicle kinds and vehicle positions
    // repeat together for a given number.
    ObviousRandomRoadSequence::Seed(seed);
    ObviousRandomVehiclePositions::Seed(seed);
    ObviousRandomVehicleID::Seed(seed);
}

// Makes sure both cars exist and gives each one an entity, a network view and a synchroniser.
// Called from OnSceneLoaded only while MultiplayerManager is alive, which the body relies on.
void GameManager::PlaceOnlineCars(const Vector3& aOwnStart, const Vector3& aOpponentStart, bool aLeader)
{
    GameScenario& scenario = GameScenario::Instance();
    GameObject* own = PlayerVehicle.Get();
    if (own == nullptr)
        return;
    // The car may have been assigned beforehand and not created at the start position, so it is
    // moved there in either case.
    own->GetTransform()->SetPosition(aOwnStart);
    if (!OpponentVehicle)
    {
        // A car this build lacks races as our own model, painted the opponent's colours.
        std::string key = scenario.OpponentVehicle();
        // The fallback key is our own car's template path, or its object name when the path is
        // empty.
        if (!Templates::Exists(key))
            key = own->TemplatePath().empty() ? own->Name() : own->TemplatePath();
        if (Templates::Exists(key))
            OpponentVehicle = Templates::Instantiate(key, aOpponentStart);
    }
    GameObject* other = OpponentVehicle.Get();
    // Leaving here means that neither car gets network components, our own included.
    if (other == nullptr)
    {
        Log::Warning("GameManager: no car for the opponent");
        return;
    }
    other->SetName("OpponentVehicle");
    MultiplayerManager& match = MultiplayerManager::Instance();
    RtmView* views[2] = {};
    GameObject* cars[2] = {own, other};
    // Index 0 is the local car and index 1 the opponent's; the local flag and the owning
    // participant both follow from the index.
    for (int i = 0; i < 2; ++i)
    {
        CarEntity* entity = cars[i]->GetComponent<CarEntity>();
        if (entity == nullptr)
            entity = cars[i]->AddComponent<CarEntity>();
        entity->SetIsLocal(i == 0);
        views[i] = cars[i]->AddComponent<RtmView>();
        views[i]->SetOwnerParticipant(i == 0 ? match.Player() : match.Opponent());
        cars[i]->AddComponent<RtmPlayerSync>();
    }
    // Comes after the loop because it looks up the RtmPlayerSync added there to give it the local
    // car's collider.
    OpponentVehicleSetup(other);
    // The ids belong to the cars, not to the screens: the leader's car is view 1 and the other car
    // view 2 on both devices. On the follower's device that makes the own car 2 and the opponent's
    // 1.
    views[0]->SetViewId(aLeader ? 1 : 2);
    views[1]->SetViewId(aLeader ? 2 : 1);
}

// Dresses the opponent's car from the participant's data and keeps the resulting controller.
// Without a participant the look keeps its default values and the car is still set up.
void GameManager::OpponentVehicleSetup(GameObject* aVehcielObject)
{
    if (aVehcielObject == nullptr)
        return;
    ::vel::OpponentVehicleSetup::Look look;
    if (!MultiplayerManager::IsDestroyed())
        if (const std::shared_ptr<RtmParticipant>& opponent = MultiplayerManager::Instance().Opponent())
        {
            look.Name = opponent->Name;
            look.BodyColor = CarPaint::ShownPaint(opponent->VehicleName, opponent->BodyColor);
            look.RimColor = opponent->RimColor;
        }
    // Stays empty in races without an opponent, which is why each use of this reference checks for
    // null.
    mOpponentVehicleController = ::vel::OpponentVehicleSetup::Apply(*aVehcielObject, look);
    OpponentVehicleController* puppet = mOpponentVehicleController.Get();
    if (puppet == nullptr)
        return;
    // The puppet keeps out of the local car's body.
    if (GameObject* own = PlayerVehicle.Get())
        if (RtmPlayerSync* sync = aVehcielObject->GetComponent<RtmPlayerSync>())
            if (PlayerVehicleController* car = own->GetComponent<PlayerVehicleController>())
                sync->LocalCollider = car->MainCollider;
}

OpponentVehicleController* GameManager::OpponentVehicleControl() const
{
    return mOpponentVehicleController.Get();
}

// Init must come before StartGame, which sets intervals on timers that Init creates, and both
// before a race start, which is refused until mInitiated is set.
void GameManager::Start()
{
    // A race comes with its track scene's load; a controller made by hand only keeps the frame.
    if (!mSceneLoaded)
        return;
    Log::Info("GameManager: Resolution " + std::to_string(Screen::Height()) + " " +
              std::to_string(Screen::Width()) + " 60");
    SetRaceTimeScale(Config::Game::TimeScale);
    // A negative level leaves the current quality setting alone. A level chosen by
    // UpdateAdaptiveQuality in an earlier race comes back here.
    const int quality = PlayerData::Instance().LastQualityLevel();
    if (quality >= 0)
        QualitySettings::SetLevel(quality);
    Init();
    StartGame();
    // Online the countdown does not start here: MultiplayerRaceFlow takes over and calls back into
    // the controller.
    if (!IsMode(EModeType::eMULTIPLAYER))
        StartRace();
    else if (!MultiplayerManager::IsDestroyed())
        GetGameObject()->AddComponent<MultiplayerRaceFlow>()->Begin(*this);
}

// Fills only the references that are still empty, so anything assigned beforehand, by Bind for
// example, is kept and a repeated call replaces nothing that is live.
void GameManager::RetreiveDependicies()
{
    // On the controller's own object, else anywhere in the scene.
    if (!mRoadManager)
        mRoadManager = GetComponent<RoadManager>();
    if (!mRoadManager)
        mRoadManager = Object::FindObjectOfType<RoadManager>();
    if (!mVehicleManager)
        mVehicleManager = GetComponent<VehicleManager>();
    if (!mVehicleManager)
        mVehicleManager = Object::FindObjectOfType<VehicleManager>();
    if (!mVehicleHost)
    {
        // The car is taken from the first source that has one: the assigned reference, an object
        // of that name in the scene, then a template of that name.
        GameObject* car = PlayerVehicle.Get();
        if (car == nullptr)
            car = GameObject::Find("PlayerVehicle");
        if (car == nullptr && Templates::Exists("PlayerVehicle"))
            car = Templates::Instantiate("PlayerVehicle");
        PlayerVehicle = car;
        if (car != nullptr)
            mVehicleControlInterface = car->GetComponent<IVehicleControlInterface>();
        // The interface pointer is raw and cannot tell when the car is gone. The same object seen
        // as a Component can be held by a reference that can, so the two must be set together.
        mVehicleHost = dynamic_cast<Component*>(mVehicleControlInterface);
        if (IVehicleControlInterface* control = VehicleControl())
            if (IVehicleSetupInterface* setup = control->VehicleSetup())
                setup->Load(PlayerData::VehicleInfo::GetVehicleInfoByName(GameScenario::Instance().Vehicle()),
                            true);
        if (!mVehicleHost)
            Log::Warning("GameManager: no player car in the scene");
    }
    // Same search order as for the car: assigned reference, scene object, template.
    if (!mCameraControl)
    {
        GameObject* camera = PlayCamera.Get();
        if (camera == nullptr)
            camera = GameObject::Find("PlayCamera");
        if (camera == nullptr && Templates::Exists("PlayCamera"))
            camera = Templates::Instantiate("PlayCamera");
        PlayCamera = camera;
        if (camera != nullptr)
            mCameraControl = camera->GetComponent<CameraController>();
    }
    if (!mUIManager)
    {
        mUIManager = Object::FindObjectOfType<UIManager>(true);
        if (!mUIManager)
            Log::Warning("GameManager: no race interface in the scene");
    }
    // The countdown belongs to the race interface. Without an interface there is no start timer,
    // and StartRace goes straight to OnRaceStarted.
    if (UIManager* ui = mUIManager.Get(); ui && !mStartTimer)
        mStartTimer = ui->StartTimer;
}

// The one way to reach the car. It returns null when the host reference is empty, so callers must
// check the result and should not keep it across frames.
IVehicleControlInterface* GameManager::VehicleControl() const
{
    return mVehicleHost ? mVehicleControlInterface : nullptr;
}

// Wires the systems to each other for a new race. The order matters in several places: references
// first, then timers, then the interface, the traffic and the career tracker that are given them.
void GameManager::Init()
{
    mGameOver = false;
    RetreiveDependicies();
    IVehicleControlInterface* car = VehicleControl();
    PlayerData& data = PlayerData::Instance();
    GameScenario& scenario = GameScenario::Instance();
    // The simulation runs only when no result is stored yet. The result sits in a static setting,
    // so a later race finds it there and skips the work.
    if (car && !Config::Game::PlayerVehiclePerformancedata)
        Config::Game::PlayerVehiclePerformancedata =
            car->PerformanceSimulation(PERFORMANCE_STEP, PERFORMANCE_SECONDS);
    // Set before the interface is built up, which asks the car for its gearbox mode a few lines
    // below.
    if (car)
        car->SetAutomaticTransmission(data.AutomaticTransmission());

    // The combo timer is handed to the interface and the countdown to the career tracker by
    // address or reference. Replacing these objects leaves those holders with dead ones unless
    // they are handed over again.
    mRemainingRaceTimer = std::make_unique<ZQVTimer>(REMAINING_TIMER_INTERVAL, "RemainingRaceTimer", false);
    mRaceTimer = std::make_unique<ZQVLongTimer>(RACE_TIMER_INTERVAL, "RaceTimer", false);
    mOvertakeComboTimer =
        std::make_unique<ZQVTimer>(Config::Game::ComboOverakeInterval, "OvertakeComboTimer", true);

    mSelectedCarrierInfo = PlayerData::CarrierInfo::GetCarrierInfoByName(data.SelectedCarrierStage());
    // The rounded distance is written back into the mission's own data. Repeating it does no harm,
    // because a multiple of 160 rounds to itself: 1280 stays 1280.
    if (mSelectedCarrierInfo && data.UnitSystem() == EUnitSystem::eImperial &&
        mSelectedCarrierInfo->Type == ECarrierType::eTime)
        mSelectedCarrierInfo->Distance = MilesRoundedDistance(mSelectedCarrierInfo->Distance);

    if (UIManager* ui = mUIManager.Get())
    {
        ui->Init();
        // With no car the interface is set up as for an automatic gearbox.
        ui->SetGearboxUIController(car ? car->IsAutomaticTransmission() : true);
        ui->SetControllerMode(data.ControllerMode());
        ui->FPSCounterEnabled(data.ShowFPS());
        ui->FollowComboTimer(mOvertakeComboTimer.get());
        if (car)
            ui->SetGaugeMaxRPM(car->GetMaxRPM(), car->GetRedLineRPM(), car->GetGaugeMaxRPM());
    }
    Transform* carTransform = car ? car->GetTrasnform() : nullptr;
    if (VehicleManager* traffic = mVehicleManager.Get())
    {
        // The traffic gets its camera before its own Init runs.
        if (CameraController* camera = mCameraControl.Get())
            traffic->SetCameraTransform(camera->GetTransform());
        OpponentVehicleController* puppet = mOpponentVehicleController.Get();
        traffic->Init(carTransform, car, puppet ? puppet->GetTransform() : nullptr);
    }
    if (CameraController* camera = mCameraControl.Get(); camera && car)
        camera->Init(car->GetTopCamTransform(), car->GetDriverTransform(), car->GetHoodTransform(),
                     car->GetBackTransform(), car);
    if (RoadManager* road = mRoadManager.Get())
    {
        if (VehicleManager* traffic = mVehicleManager.Get())
        {
            // The handlers hold a reference instead of the raw pointer, so a road event that
            // arrives after the traffic manager is gone does nothing.
            Ref<VehicleManager> trafficRef(traffic);
            road->OnRoadCreatedEvent.Add(
                [trafficRef](RoadInfo& aInfo)
                {
                    if (VehicleManager* live = trafficRef.Get())
                        live->OnRoadCreated(aInfo);
                });
            road->OnRoadWillDeleteEvent.Add(
                [trafficRef](RoadInfo& aInfo)
                {
                    if (VehicleManager* live = trafficRef.Get())
                        live->OnRoadWillDelete(aInfo);
                });
        }
        // Follows both subscriptions and the traffic's Init, so that roads created during this
        // call already reach a ready traffic manager.
        road->Init(scenario.Level(), carTransform);
    }
    IOManager::Instance().Init(this, car, data.ControllerSensitivity(), data.ControllerMode());
    if (car)
    {
        // Drops a handler left from Bind or an earlier Init. With two of them one crash would be
        // reported twice.
        if (mCrashId != 0)
            car->OnCrashEvent().Remove(mCrashId);
        mCrashId = car->OnCrashEvent().Add([this](Vector3 aImpact, bool aHeavy)
                                           { OnPlayerVehicleCrashed(aImpact, aHeavy); });
        car->SetNitroLevel(scenario.UseNitro ? NITRO_FULL : 0.0f);
        // Free driving does not subscribe, so overtakes there give no points, combo or popup.
        if (!IsMode(EModeType::eFREE))
            mOvertakeId = car->OnOverTakeEvent().Add([this](bool aIsRight) { OnOvertake(aIsRight); });
    }
    // A scene that races to the end carries the crash and results flow and the career tracker.
    mGameOverFlow = GetComponent<GameOverFlow>();
    mCarrierModeManager = GetComponent<CarrierModeManager>();
    if (CarrierModeManager* carrier = mCarrierModeManager.Get();
        carrier && car && mSelectedCarrierInfo && IsMode(EModeType::eCARRIER))
    {
        UIManager* ui = mUIManager.Get();
        // The tracker gets references to the mission data, the countdown and this controller, all
        // of which must outlive its use. A missing gauge is passed as null.
        carrier->Init(ui ? ui->CarrierMultiplayerGauge.Get() : nullptr, *mSelectedCarrierInfo,
                      *mRemainingRaceTimer, *car, *this);
        // Completion is only passed on to the results flow. The handler checks for both the
        // controller and the flow, since either may be absent when the event fires.
        carrier->OnCompletedEvent.Add(
            [self = Ref<GameManager>(this)](bool aWithBonus)
            {
                if (GameManager* race = self.Get(); race && race->mGameOverFlow)
                    race->mGameOverFlow->OnCarrierModeCompleted(aWithBonus);
            });
    }
    // Achievements are not tracked in free driving.
    if (car && !IsMode(EModeType::eFREE))
        ZQVAchievementManager::Instance().Run(*this, *car);
    // Asks for a video ahead of time, so that one can be ready when the race ends.
    if (!ZQVRewardedVideoManager::Instance().IsVideoAvaliable())
        ZQVRewardedVideoManager::Instance().LoadVideo();
    if (UIManager* ui = mUIManager.Get())
        ui->HideBuyNitroMenu(0.0f, 0.0f, {});
    mCancelGamePause = false;
    mNumOfCrash = 0;
    // Set last. StartRace, StartMultiplayerRace and OnRaceStarted all return early while it is
    // false.
    mInitiated = true;
}

// Applies the stored view and the clock lengths; needs the timers from Init.
void GameManager::StartGame()
{
    SetCameraMode(PlayerData::Instance().CameraView());
    // 100 s outside career mode, the mission's own time within it. When a CarrierModeManager
    // exists the interval is left alone, because that class sets the mission's time and this would
    // overwrite it.
    if (!IsMode(EModeType::eCARRIER))
        mRemainingRaceTimer->SetInterval(DEFAULT_RACE_SECONDS);
    else if (mSelectedCarrierInfo && !mCarrierModeManager)
        mRemainingRaceTimer->SetInterval(static_cast<float>(mSelectedCarrierInfo->Time));
    mRaceTimer->SetInterval(RACE_CLOCK_SECONDS);
}

// A plain cast without a range check; a number that has no row in the view table gets the default
// parts and gauges.
void GameManager::SetCameraMode(int aCameraMode)
{
    SetCameraMode(static_cast<ECameraMode>(aCameraMode));
}

// Applies one view to everything that depends on it: camera, car parts, gauges, opponent and
// traffic. Without a camera controller none of them is changed, so they cannot disagree about the
// view.
void GameManager::SetCameraMode(ECameraMode aCameraMode)
{
    CameraController* camera = mCameraControl.Get();
    if (camera == nullptr)
        return;
    camera->SetCameraMode(aCameraMode);
    CameraViewParts view = CAMERA_VIEW_DEFAULT;
    for (const CameraViewParts& entry : CAMERA_VIEWS)
        if (entry.Mode == aCameraMode)
            view = entry;
    IVehicleControlInterface* car = VehicleControl();
    if (car)
        car->SetPartsEnabledState(view.PartsState);
    if (UIManager* ui = mUIManager.Get())
    {
        ui->SetExterriorGaugesActive(view.ExteriorGauges);
        ui->SetRightCarrierGaugesActive(view.RightCarrierGauges);
    }
    if (car)
        car->SetCameraMode(static_cast<int>(aCameraMode));
    // True for the Inside view alone.
    if (OpponentVehicleController* puppet = mOpponentVehicleController.Get())
        puppet->SetMultiplayerExterriorEnabled(aCameraMode == ECameraMode::Inside);
    if (VehicleManager* traffic = mVehicleManager.Get())
        traffic->SetCameraMode(static_cast<int>(aCameraMode));
}

// Steps to the next view and stores it, even when the camera is busy and the view cannot be shown
// yet.
void GameManager::ChangeCamera()
{
    CameraController* camera = mCameraControl.Get();
    if (camera == nullptr)
        return;
    PlayerData& data = PlayerData::Instance();
    const ECameraMode stored = data.CameraView();
    // Hood goes to Overhead by name, while every other view moves to the next value of the enum.
    // Reordering ECameraMode therefore changes the cycle the player sees.
    const ECameraMode next = stored == ECameraMode::Hood
                                 ? ECameraMode::Overhead
                                 : static_cast<ECameraMode>(static_cast<int>(stored) + 1);
    data.SetCameraMode(next);
    // A crash flight owns the camera until the race goes on or ends: putting a view on it now
    // would cancel the flight's end and the offer or results waiting on it. The view picked
    // is the one the race resumes in.
    const ECameraMode mode = camera->CameraMode();
    if (mode == ECameraMode::GameOver || mode == ECameraMode::Nothing)
        return;
    SetCameraMode(next);
}

// Seconds raced so far. The timer counts down, so with an interval of 43200 and 43137.5 left the
// result is 62.5. Before Init there is no timer and the result is 0.
float GameManager::RaceTime() const
{
    return mRaceTimer ? static_cast<float>(mRaceTimer->Interval() - mRaceTimer->Value()) : 0.0f;
}

void GameManager::SetRaceTimeScale(float aScale)
{
    ButtonClickTimeScale::Set(aScale);
}

// Removes the earlier handler first, so at most one is attached however often StartRace runs. A
// second one would start the race twice.
void GameManager::SubscribeStartTimer()
{
    UnsubscribeStartTimer();
    if (StartTimer* timer = mStartTimer.Get())
        mStartTimerCompleteId = timer->OnComplete.Add([this] { OnRaceStarted(); });
}

void GameManager::UnsubscribeStartTimer()
{
    if (StartTimer* timer = mStartTimer.Get(); timer && mStartTimerCompleteId != 0)
        timer->OnComplete.Remove(mStartTimerCompleteId);
    // Cleared even when the timer is gone, so that the old id is not used on another timer.
    mStartTimerCompleteId = 0;
}

// Starts the countdown, both for a new race and when the back key resumes a paused one. The racing
// state comes only when the countdown completes.
void GameManager::StartRace()
{
    if (mGameOver || !mInitiated)
        return;
    mGameState = EGameState::eCountingForStart;
    if (OpponentVehicleController* puppet = mOpponentVehicleController.Get())
        puppet->StartRace();
    // Attached before the timer runs, so its completion cannot be missed.
    SubscribeStartTimer();
    if (StartTimer* timer = mStartTimer.Get())
        timer->Run();
    else
        OnRaceStarted();
    // The nitro offer shows only offline and only if the scenario brings no nitro already.
    // Accepting it fills the tank to 100.
    if (!IsMode(EModeType::eMULTIPLAYER) && !GameScenario::Instance().UseNitro)
    {
        if (UIManager* ui = mUIManager.Get())
        {
            const float interval = mStartTimer ? mStartTimer->Interval : 0.0f;
            ui->ShowBuyNitroMenu(interval - NITRO_OFFER_MARGIN,
                                 [this]
                                 {
                                     if (IVehicleControlInterface* car = VehicleControl())
                                         car->SetNitroLevel(NITRO_FULL);
                                 },
                                 {});
        }
    }
    // Sets the frame count back, so the next quality decision waits for the count to reach
    // FPS_CHECK_FRAMES again.
    mFPSCheckTimer = FPS_CHECK_START;
}

// Readies the cars and traffic for an online start but runs no countdown and attaches to no timer.
// The state stays at counting, with no scoring, until OnRaceStarted is called.
void GameManager::StartMultiplayerRace()
{
    if (mGameOver || !mInitiated)
        return;
    mGameState = EGameState::eCountingForStart;
    SetRaceTimeScale(Config::Game::TimeScale);
    if (IVehicleControlInterface* car = VehicleControl())
    {
        car->InitVehicle(true);
        // False here and true in OnRaceStarted, which makes the second call when the race really
        // begins.
        car->StartRace(false);
    }
    if (OpponentVehicleController* puppet = mOpponentVehicleController.Get())
        puppet->StartRace();
    if (VehicleManager* traffic = mVehicleManager.Get())
        traffic->SetPausedState(false);
    mFPSCheckTimer = FPS_CHECK_START;
}

// Sets everything going again after a countdown, a resume or a continue. Because it runs more than
// once per race, timers already running are left alone.
void GameManager::OnRaceStarted()
{
    // The countdown is done with; the next StartRace attaches again.
    UnsubscribeStartTimer();
    if (mGameOver || !mInitiated)
        return;
    mGameState = EGameState::eRacing;
    SetRaceTimeScale(Config::Game::TimeScale);
    IVehicleControlInterface* car = VehicleControl();
    if (car)
        car->StartRace(true);
    if (VehicleManager* traffic = mVehicleManager.Get())
        traffic->SetPausedState(false);
    // From the start the synchroniser places the opponent's car.
    if (OpponentVehicleController* puppet = mOpponentVehicleController.Get();
        puppet && !puppet->RaceStarted())
        puppet->StartSync();
    IOManager& input = IOManager::Instance();
    input.SetInputsEnabled(true);
    // With automatic throttle the press is made here on the player's behalf, after inputs are
    // enabled. PauseRace makes the matching release.
    if (PlayerData::Instance().AutomaticThrottle())
        input.OnThrottlePressed();
    if (UIManager* ui = mUIManager.Get())
        ui->ShowGamePlayMenu(true);
    // Only timed and career races can run out of time, so only they start the countdown and listen
    // for its end.
    if (IsMode(EModeType::eTIME) || IsMode(EModeType::eCARRIER))
    {
        mRemainingRaceTimer->SetTickCallback([this] { OnRaceTimerTicked(); });
        if (!mRemainingRaceTimer->IsRunning())
            mRemainingRaceTimer->Start(*this);
    }
    if (!mRaceTimer->IsRunning())
        mRaceTimer->Start(*this);
    // The tracker begins in its paused state, so this call is needed on the first start too, not
    // only after a pause.
    if (CarrierModeManager* carrier = mCarrierModeManager.Get())
        carrier->Resume();
    if (UIManager* ui = mUIManager.Get())
        ui->Reset();
    PlaceFinishMarkers();
}

// Places the markers along z, measured from 1.5 behind the car's position: a car at z = 10 gives
// an origin of 8.5. A checkpoint mission gets Count markers at its distance, a time mission a
// single one; other mission types and offline modes get none.
void GameManager::PlaceFinishMarkers()
{
    RoadManager* road = mRoadManager.Get();
    IVehicleControlInterface* car = VehicleControl();
    if (road == nullptr || car == nullptr || car->GetTrasnform() == nullptr)
        return;
    const float z = car->GetTrasnform()->Position().z;
    if (IsMode(EModeType::eCARRIER) && mSelectedCarrierInfo)
    {
        if (mSelectedCarrierInfo->Type == ECarrierType::eCheckPoint)
            road->SetCheckPointData(mSelectedCarrierInfo->Count, mSelectedCarrierInfo->Distance,
                                    z - FINISH_MARKER_OFFSET);
        else if (mSelectedCarrierInfo->Type == ECarrierType::eTime)
            road->SetCheckPointData(1, mSelectedCarrierInfo->Distance, z - FINISH_MARKER_OFFSET);
    }
    else if (IsMode(EModeType::eMULTIPLAYER))
        road->PlaceCheckPoint(z - FINISH_MARKER_OFFSET +
                              static_cast<float>(Config::Game::Multiplayer::RaceDistance));
}

// Stops the race in one of two ways, chosen by the flag and the mode. It does not touch
// mGameState: the caller sets the state, as ApplicationPaused does right after the call.
void GameManager::PauseRace(bool aMultiplayerModePause)
{
    IVehicleControlInterface* car = VehicleControl();
    if (OpponentVehicleController* puppet = mOpponentVehicleController.Get())
        puppet->PauseRace();
    if (IsMode(EModeType::eMULTIPLAYER) && aMultiplayerModePause)
    {
        // An online race's clock runs on: the car is only set back in its lane.
        if (StartTimer* timer = mStartTimer.Get())
            timer->Stop();
        // Without this a countdown handler left behind could still start the race.
        UnsubscribeStartTimer();
        if (car && car->GetTrasnform())
        {
            Transform* transform = car->GetTrasnform();
            Vector3 position = transform->Position();
            // Clears traffic from lane 2 around the car's current position before the car is moved
            // there, so it is not set down inside another vehicle.
            if (VehicleManager* traffic = mVehicleManager.Get())
                traffic->DeleteVehicles(Vector3(Config::Game::Lines[2], position.y, position.z), {2}, 15, 10);
            // Only x changes; the car keeps its height and the distance it has covered.
            position.x = Config::Game::Lines[2];
            transform->SetPosition(position);
            car->PauseRace(true);
            car->ResetVehicle(true);
        }
    }
    else
    {
        SetRaceTimeScale(PAUSED_TIME_SCALE);
        if (VehicleManager* traffic = mVehicleManager.Get())
            traffic->SetPausedState(true);
        if (car)
            car->PauseRace(false);
        if (CarrierModeManager* carrier = mCarrierModeManager.Get())
            carrier->Pause();
        PauseTimers();
    }
    IOManager& input = IOManager::Instance();
    input.SetInputsEnabled(false);
    // Pairs with the automatic press in OnRaceStarted. Otherwise the throttle would count as held
    // through the pause.
    if (PlayerData::Instance().AutomaticThrottle())
        input.OnThrottleReleased();
}

// Stops both race clocks and any running countdown. Usable before Init and more than once, since
// each timer is checked for existence and for running.
void GameManager::PauseTimers()
{
    if (mRemainingRaceTimer && mRemainingRaceTimer->IsRunning())
        mRemainingRaceTimer->Pause();
    if (mRaceTimer && mRaceTimer->IsRunning())
        mRaceTimer->Pause();
    if (StartTimer* timer = mStartTimer.Get())
        timer->Stop();
    UnsubscribeStartTimer();
}

// Changes the state only; clocks, time scale and inputs are the business of PauseRace and
// OnRaceStarted. Unpausing goes directly to racing, without a countdown.
void GameManager::SetPausedState(bool aPaused)
{
    // A pause that lands after the race has left the racing states changes nothing.
    if (mGameOver || mGameState == EGameState::eNothing || mGameState == EGameState::eGameOver)
        return;
    mGameState = aPaused ? EGameState::ePaused : EGameState::eRacing;
}

void GameManager::OnApplicationPause(bool aPaused)
{
    // The platform reports both pause and resume: only going to the background pauses.
    if (aPaused)
        ApplicationPaused();
}

// The single route to an automatic pause, used when the app goes to the background and for the
// back key during a race.
void GameManager::ApplicationPaused()
{
    // Either the controller or the results flow can hold the pause off. A time scale of 0.1 or
    // less counts as already paused.
    const bool videoPlaying = mCancelGamePause || (mGameOverFlow && mGameOverFlow->CancelGamePause());
    if (mGameState == EGameState::eGameOver || Time::TimeScale() <= 0.1f || videoPlaying)
        return;
    // A crash sequence, an end sequence, an open dialog or an open pause menu owns the race.
    if (mGameState != EGameState::eRacing && mGameState != EGameState::eCountingForStart)
        return;
    if (mPlayerVehicleCrashedNonInfiniteMode || mGameOver)
        return;
    if (UIManager* ui = mUIManager.Get())
    {
        if (ui->IsExtraLifeActive() || ui->IsGameOverContinueActive() || ui->IsGameOverMenuActive())
            return;
        // An online race ends below: no pause menu over its results.
        if (!IsMode(EModeType::eMULTIPLAYER))
            ui->ShowPauseMenu();
    }
    // Leaving an online race's window counts as quitting it, with the fine.
    if (IsMode(EModeType::eMULTIPLAYER))
    {
        if (RaceFlowHost* host = GetComponent<RaceFlowHost>())
        {
            host->EndMultiplayerGame(true, true, false);
            return;
        }
    }
    // PauseRace leaves the state as it is, so it is set on the next line. An online race gets here
    // only without a RaceFlowHost.
    PauseRace(false);
    mGameState = EGameState::ePaused;
}

// Gives an empty function when there is no loading overlay; the loader receives it either way.
std::function<void(float)> GameManager::LoadingProgress() const
{
    UIManager* ui = mUIManager.Get();
    UILoadingScene* overlay = ui ? ui->LoadingScene.Get() : nullptr;
    return overlay ? overlay->LoadingAction() : std::function<void(float)>{};
}

void GameManager::ReloadGame()
{
    if (mLeaving)
        return;
    // Shared with LoadMainMenu, so the first request to leave wins and a second press cannot start
    // another load.
    mLeaving = true;
    // The reloaded race starts with an empty tank, and the nitro offer appears again.
    GameScenario::Instance().UseNitro = false;
    GameLoader::Instance().LoadGame(LoadingProgress());
}

void GameManager::LoadMainMenu(bool aLoadCarrierMenu)
{
    if (mLeaving)
        return;
    mLeaving = true;
    // The room is left before the menu loads, while the race flow component can still be told.
    LeaveOnlineRoom();
    GameLoader::Instance().LoadMenu(LoadingProgress(), aLoadCarrierMenu);
}

void GameManager::LeaveOnlineRoom()
{
    if (!IsMode(EModeType::eMULTIPLAYER) || MultiplayerManager::IsDestroyed())
        return;
    // What the transport says after we left is no news to the race.
    if (MultiplayerRaceFlow* online = GetComponent<MultiplayerRaceFlow>())
        online->OnQuitRoom();
    MultiplayerManager::Instance().LeaveRoom();
}

void GameManager::OnApplicationQuit()
{
    // A window closed in an online race leaves the room at once, so the opponent hears of it.
    if (!IsMode(EModeType::eMULTIPLAYER) || MultiplayerManager::IsDestroyed() ||
        !MultiplayerManager::Instance().Player()->InRoom)
        return;
    LeaveOnlineRoom();
    // No further frame is sure to come during shutdown, so the transport is pumped once by hand.
    if (RtmInterface* rtm = NetworkUtils::Rtm())
        rtm->Pump();
}

// The order carries data within the frame: frame time first, since scoring uses it; the world
// shift before the camera takes its follow data; the score before the mode tick, so the mission
// check sees this frame's points.
void GameManager::Update()
{
    UpdateDeltaTime();
    UpdateAdaptiveQuality();
    UpdateWorldShift();
    if (UIManager* ui = mUIManager.Get())
        ui->HandleLastSecond(LAST_SECONDS, RemainingRaceTime());
    UpdateScore();
    UpdateModeTick();
    if (CameraController* camera = mCameraControl.Get())
        if (IVehicleControlInterface* car = VehicleControl())
            camera->SetCameraFollowData(&car->GetCameraFollowData());
    UpdateFloatingDashboard();
    // Runs after the mode tick, so this setting overrides a density that endless mode set in the
    // same frame.
    if (AdjustTrafficDensity)
        GameScenario::Instance().SetTrafficDensity(static_cast<float>(TrafficDensity));
    HandleBackKey();
}

void GameManager::UpdateDeltaTime()
{
    // During the first second after loading the raw frame time is used, because a smoothed one
    // could still carry the long loading frames.
    DeltaTime = SceneManager::TimeSinceLevelLoad() > 1.0 ? Time::SmoothDeltaTime() : Time::DeltaTime();
}

// Moves between quality levels 0 and 1 only; any other level is left alone. The decision is made
// once per FPS_CHECK_FRAMES frames on the average rate, and a change is stored for the next race.
void GameManager::UpdateAdaptiveQuality()
{
    if (!AdaptiveQualityEnabled)
        return;
    if (++mFPSCheckTimer < FPS_CHECK_FRAMES)
        return;
    const float fps = ZQVFPS::Instance().GetAverageFPS();
    const int level = QualitySettings::Level();
    if (fps > FPS_HIGH && level == 0)
    {
        QualitySettings::SetLevel(1);
        PlayerData::Instance().SetLastQualityLevel(1);
    }
    else if (fps < FPS_LOW && level == 1)
    {
        QualitySettings::SetLevel(0);
        PlayerData::Instance().SetLastQualityLevel(0);
    }
    // Later waits count from 0, whereas a race start or a crash sets the count to FPS_CHECK_START.
    mFPSCheckTimer = 0;
}

// Moves the whole world by one fixed amount once the car is far out, which keeps positions in the
// range where floats are precise. Online races are left out, as the two devices exchange car
// positions.
void GameManager::UpdateWorldShift()
{
    if (IsMode(EModeType::eMULTIPLAYER))
        return;
    IVehicleControlInterface* car = VehicleControl();
    // Written as a negated comparison, so a position that is not a number also returns here.
    if (car == nullptr || car->GetTrasnform() == nullptr ||
        !(car->GetTrasnform()->Position().z > WORLD_SHIFT_Z))
        return;
    // Roads, traffic, car, skid marks and camera must all move by the same amount in the same
    // frame. One left out would jump against the rest, and so would any new object with a world
    // position.
    if (RoadManager* road = mRoadManager.Get())
        road->ShiftRoads(WORLD_SHIFT);
    if (VehicleManager* traffic = mVehicleManager.Get())
        traffic->ShiftVehicles(WORLD_SHIFT);
    car->SetDeltaTransform(Vector3(0.0f, 0.0f, WORLD_SHIFT));
    SkidmarkManager::Instance().ShiftSkidMarks(WORLD_SHIFT);
    if (CameraController* camera = mCameraControl.Get())
        camera->Shift(WORLD_SHIFT);
}

// Works out the multiplier every frame but adds points only while racing, so listeners stay up to
// date during a countdown or pause.
void GameManager::UpdateScore()
{
    IVehicleControlInterface* car = VehicleControl();
    if (car == nullptr)
        return;
    const float reverse = car->GetInstantReverseLineSeconds();
    const float speed = car->GetSpeed();
    const bool high = speed > Config::Game::HighSpeedThrehsold;
    const bool oncoming = reverse > REVERSE_LINE_SECONDS;
    // The announced multiplier and the factor used for points differ on purpose of type: the first
    // is a whole number, 1, 2 or 4, the second is 1, 2, 2.5 or 5. Fast driving in the oncoming
    // lane shows 4 and earns 5.
    const int multiplier = (oncoming ? 2 : 1) * (high ? 2 : 1);
    const float factor = (oncoming ? REVERSE_LINE_FACTOR : 1.0f) * (high ? 2.0f : 1.0f);
    // Listeners hear of changes only. Comparing as floats is exact for such small whole numbers.
    if (static_cast<float>(multiplier) != mScoreMultiplier)
        mOnScoreMultiplied.Invoke(multiplier);
    mScoreMultiplier = static_cast<float>(multiplier);
    // Only a running race scores: not the countdown, a pause or a crash sequence.
    if (mGameState != EGameState::eRacing)
        return;
    if (speed > SCORE_SPEED_FLOOR)
    {
        const float rate = IsMode(EModeType::eINFINITE) ? SCORE_RATE_ENDLESS : SCORE_RATE;
        const float base = speed + SCORE_SPEED_OFFSET;
        // Points grow with the cube of speed plus 40. At speed 100 that is 140 cubed, 2744000,
        // times 0.000004, about 11 points a second; just above the floor of 70 it is about 5.3.
        // Multiplying by the frame time makes the total independent of the frame rate.
        mScore += rate * base * base * base * factor * DeltaTime;
    }
    // A points mission never keeps more than its goal: overtake points that overshoot are cut back
    // at the next scoring frame.
    if (IsMode(EModeType::eCARRIER) && mSelectedCarrierInfo &&
        mSelectedCarrierInfo->Type == ECarrierType::ePointBased)
        mScore = std::clamp(mScore, 0.0f, static_cast<float>(mSelectedCarrierInfo->Count));
}

// Counts an overtake while racing, extends the combo, adds points in every subscribed mode and
// then gives the reward of the mode: time, nitro or points alone.
void GameManager::OnOvertake(bool aIsRight)
{
    if (mGameState != EGameState::eRacing)
        return;
    if (mOvertakeComboTimer->IsRunning())
    {
        // Filling the running timer up again gives the player the full interval to make the next
        // overtake.
        mOvertakeComboTimer->SetValue(mOvertakeComboTimer->Interval());
        ++mOvertakeCombo;
    }
    else
    {
        // When the interval runs out without another overtake the combo drops to 0.
        mOvertakeComboTimer->SetTickCallback([this] { mOvertakeCombo = 0; });
        mOvertakeCombo = 1;
        mOvertakeComboTimer->Start(*this);
    }
    mMaxOvertakeCombo = std::max(mMaxOvertakeCombo, mOvertakeCombo);
    // Each further overtake is worth 100 more than the last: three in a row give 100, 200 and 300,
    // 600 in all.
    const int points = mOvertakeCombo * OVERTAKE_POINTS;
    mScore += static_cast<float>(points);
    const int side = aIsRight ? 1 : -1;
    UIManager* ui = mUIManager.Get();
    if (IsMode(EModeType::eINFINITE))
    {
        if (ui)
            ui->Overtake(side, GeneralNumber(static_cast<float>(points)), mOvertakeCombo,
                         mOvertakeComboTimer.get());
    }
    else if (IsMode(EModeType::eTIME) || IsMode(EModeType::eCARRIER))
    {
        const bool pointsMission = IsMode(EModeType::eCARRIER) && mSelectedCarrierInfo &&
                                   mSelectedCarrierInfo->Type == ECarrierType::ePointBased;
        // Only the text differs for a points mission, which shows the points; the clock below
        // gains 0.1 s in either case.
        const std::string text = pointsMission ? GeneralNumber(static_cast<float>(points))
                                               : GeneralNumber(OVERTAKE_TIME_BONUS) + "s.";
        if (ui)
            ui->Overtake(side, text, mOvertakeCombo, mOvertakeComboTimer.get());
        mRemainingRaceTimer->SetValue(mRemainingRaceTimer->Value() + OVERTAKE_TIME_BONUS);
    }
    else if (IsMode(EModeType::eMULTIPLAYER))
    {
        // The first overtake gives 1, the second 1.2, the sixth 2. The same number is shown and
        // added to the nitro level.
        const float nitro = static_cast<float>(mOvertakeCombo - 1) * 0.2f + 1.0f;
        if (ui)
            ui->Overtake(side, GeneralNumber(nitro) + "% NOS", mOvertakeCombo, mOvertakeComboTimer.get());
        if (IVehicleControlInterface* car = VehicleControl())
            car->SetNitroLevel(car->GetNitroLevel() + nitro);
    }
}

// Runs the logic of the current mode only; timed and free races have none here.
void GameManager::UpdateModeTick()
{
    if (IsMode(EModeType::eCARRIER))
    {
        if (CarrierModeManager* carrier = mCarrierModeManager.Get())
            carrier->Tick();
        return;
    }
    if (IsMode(EModeType::eMULTIPLAYER))
    {
        if (MultiplayerRaceFlow* online = GetComponent<MultiplayerRaceFlow>())
            online->Tick();
        return;
    }
    if (!IsMode(EModeType::eINFINITE))
        return;
    IVehicleControlInterface* car = VehicleControl();
    if (car == nullptr)
        return;
    // The pattern repeats every 5000 m: at 9310 m the remainder is 4310, inside the first burst,
    // so the density becomes 18.
    const int metres = car->GetDistanceMeters() % BURST_PERIOD;
    for (const DensityBurst& burst : DENSITY_BURSTS)
        if (metres > burst.From && metres < burst.To)
            GameScenario::Instance().SetTrafficDensity(burst.Density);
}

void GameManager::UpdateFloatingDashboard()
{
    if (!PlayerData::Instance().FloatingDashboardEnabled())
        return;
    UIManager* ui = mUIManager.Get();
    IVehicleControlInterface* car = VehicleControl();
    if (ui == nullptr || car == nullptr)
        return;
    const Vector3 acc = car->GetAcceleration();
    ui->SetAcceleration(acc);
    // The second reading takes half the sideways and vertical values and a fixed 1 for z.
    ui->SetAcceleration2(Vector3(acc.x * 0.5f, acc.y * 0.5f, 1.0f));
}

// Plays the click and runs the action after BUTTON_DELAY. Until then mActionPending makes
// HandleBackKey ignore further presses, so one press cannot trigger two actions.
void GameManager::ClickThen(Function<void()> aAction)
{
    mActionPending = true;
    ButtonClickTimeScale::Click(*this);
    if (UIManager* ui = mUIManager.Get())
        ui->PlayButtonSound();
    DelayedInvoke(*this, BUTTON_DELAY,
                  [this, action = std::move(aAction)]
                  {
                      // Cleared before the action runs, so the action itself may queue another
                      // click.
                      mActionPending = false;
                      action();
                  });
}

// Open offers are checked before the race state, so the back key closes what lies on top first.
// During the countdown it does nothing beyond closing the nitro offer.
void GameManager::HandleBackKey()
{
    if (!Input::BackPressed() || mActionPending)
        return;
    UIManager* ui = mUIManager.Get();
    if (ui && ui->IsBuyNitroActive())
        ui->HideBuyNitroMenu();
    else if (ui && ui->IsExtraLifeActive())
        ui->RejectExtraLifeMenu();
    else if (ui && ui->IsGameOverContinueActive())
        ui->RejectOverContinueMenu();
    else if (mGameState == EGameState::eGameOver)
        ClickThen([this] { LoadMainMenu(false); });
    else if (mGameState == EGameState::ePaused)
        ClickThen(
            [this]
            {
                // The race may have been resumed or ended in another way during the delay, so the
                // state is checked again.
                if (mGameState != EGameState::ePaused)
                    return;
                if (UIManager* live = mUIManager.Get())
                    live->OnPauseResumeButtonCliced();
                StartRace();
            });
    else if (mGameState == EGameState::eRacing)
        ApplicationPaused();
}

// Replaces the car and camera from outside and moves the crash handler over. The old car is looked
// up before the pointers change, or its handler could no longer be removed.
void GameManager::Bind(IVehicleControlInterface* aVehicle, CameraController* aCamera)
{
    IVehicleControlInterface* previous = VehicleControl();
    if (previous && mCrashId != 0)
        previous->OnCrashEvent().Remove(mCrashId);
    mVehicleControlInterface = aVehicle;
    mVehicleHost = dynamic_cast<Component*>(aVehicle);
    mCameraControl = aCamera;
    // Reset before the new subscription, so that binding a null car leaves no stale id.
    mCrashId = 0;
    if (IVehicleControlInterface* car = VehicleControl())
        mCrashId = car->OnCrashEvent().Add([this](Vector3 aImpact, bool aHeavy)
                                           { OnPlayerVehicleCrashed(aImpact, aHeavy); });
}

// Without a results flow this ends the race itself: it freezes state, clocks and inputs, lets the
// camera play the crash and then runs CrashContinuation, or GameOver if none is set.
void GameManager::OnPlayerVehicleCrashed(const Vector3& aImpact, bool aHeavyCrash)
{
    mFPSCheckTimer = FPS_CHECK_START;
    if (GameOverFlow* flow = mGameOverFlow.Get())
    {
        flow->OnPlayerVehicleCrashed(aImpact, aHeavyCrash);
        return;
    }
    // The car reports its contact every frame; one heavy crash is one game over.
    if (!aHeavyCrash || mGameOverRunning || mGameOver)
        return;
    // Stays set until ContinueGame, so contacts reported in later frames are ignored.
    mGameOverRunning = true;
    ++mNumOfCrash;
    const bool endless = IsMode(EModeType::eINFINITE);
    // While set, the race clock running out cannot end the race a second time and the app going to
    // the background opens no pause.
    if (!endless)
        mPlayerVehicleCrashedNonInfiniteMode = true;
    // Leaving the racing state stops scoring and overtakes at once, though the car may still be
    // moving.
    mGameState = EGameState::eNothing;
    PauseTimers();
    if (mInitiated)
        IOManager::Instance().SetInputsEnabled(false);
    IVehicleControlInterface* car = VehicleControl();
    const float speed = car ? car->GetSpeedMs() : 0.0f;
    // The camera may outlive the race controller: the continuation checks it is still there.
    auto continuation = [self = Ref<GameManager>(this)]
    {
        GameManager* race = self.Get();
        if (race == nullptr)
            return;
        if (race->CrashContinuation)
            race->CrashContinuation();
        else
            race->GameOver();
    };
    CameraController* camera = mCameraControl.Get();
    // In endless mode the camera calls the continuation when its flight is done; without a camera
    // it is called at once.
    if (endless)
    {
        if (camera)
            camera->GameOver(speed, 1.2f, continuation);
        else
            continuation();
        return;
    }
    // In the other modes the camera gets an empty callback, and the delayed call below continues
    // the race end, so it does not depend on the camera.
    if (camera)
        camera->GameOver(speed, 4.0f, {});
    // Drops a continuation still pending from an earlier crash, so that only one can fire.
    mCrashContinuation.Cancel();
    mCrashContinuation = DelayedInvoke();
    mCrashContinuation.InvokeLater(*this, 0.8f, continuation);
}

// The countdown's end finishes the race unless something else has done so first: a crash in
// progress, a pause or a game over takes precedence.
void GameManager::OnRaceTimerTicked()
{
    if (GameOverFlow* flow = mGameOverFlow.Get())
    {
        flow->OnRaceTimerTicked();
        return;
    }
    if (mPlayerVehicleCrashedNonInfiniteMode || mGameState != EGameState::eRacing || mGameOver)
        return;
    // The continue offer for timed races hooks in here.
    mGameState = EGameState::eNothing;
    PauseTimers();
    IOManager::Instance().SetInputsEnabled(false);
    GameOver();
}

// Puts the player back into the same race after a crash, without a countdown. Score and distance
// are not reset here.
void GameManager::ContinueGame(bool aResetVehicle)
{
    if (GameOverFlow* flow = mGameOverFlow.Get())
    {
        flow->ContinueGame(aResetVehicle);
        return;
    }
    // A crash continuation still waiting would otherwise end the race that is being continued.
    mCrashContinuation.Cancel();
    mGameOverRunning = false;
    if (mGameOver)
        return;
    mPlayerVehicleCrashedNonInfiniteMode = false;
    mOvertakeCombo = 0;
    if (mOvertakeComboTimer)
        mOvertakeComboTimer->Reset();
    if (IVehicleControlInterface* car = VehicleControl())
        car->InitVehicle(aResetVehicle);
    // The crash flight has taken over the camera, so the stored view is applied again.
    SetCameraMode(PlayerData::Instance().CameraView());
    OnRaceStarted();
}

// Ends the race for good and only once: mGameOver blocks every later start, continue and crash.
void GameManager::GameOver()
{
    if (GameOverFlow* flow = mGameOverFlow.Get())
    {
        flow->GameOver();
        return;
    }
    if (mGameOver)
        return;
    mGameOver = true;
    mGameState = EGameState::eNothing;
    // The clocks stop before the results are read, so the race time stays fixed.
    PauseTimers();
    FillGameOverInfo();
    // The results screen is shown here; the back key then leaves to the menu.
    mGameState = EGameState::eGameOver;
}

void GameManager::OnGameOverWatchVideoButtonClicked()
{
    if (GameOverFlow* flow = mGameOverFlow.Get())
        flow->OnGameOverWatchVideoButtonClicked();
}

// Breaks the combo without stopping the timer. If it is running, the next overtake raises the
// combo from 0 to 1, just as a fresh start would.
void GameManager::ResetOvertakeCombo()
{
    mOvertakeCombo = 0;
    if (mOvertakeComboTimer)
        mOvertakeComboTimer->SetValue(mOvertakeComboTimer->Interval());
}

void GameManager::UnsubscribeVehicleCrash()
{
    if (IVehicleControlInterface* car = VehicleControl(); car && mCrashId != 0)
        car->OnCrashEvent().Remove(mCrashId);
    // Zero marks that no crash handler is attached; Init and Bind check for it before removing.
    mCrashId = 0;
}

// Copies the results into static fields that outlive the race scene. Without a car only the score
// and the race time are written.
void GameManager::FillGameOverInfo()
{
    IVehicleControlInterface* car = VehicleControl();
    Config::Game::GameOverInfo::Score = Score();
    Config::Game::GameOverInfo::RaceTime = RaceTime();
    if (car)
    {
        Config::Game::GameOverInfo::DistanceTraveled = static_cast<float>(car->GetDistanceMeters());
        Config::Game::GameOverInfo::SpeedingSeconds = car->GetTotalHighSpeedSeconds();
        Config::Game::GameOverInfo::CloseOvertakes = car->GetTotalOvertake();
        Config::Game::GameOverInfo::OppositeLineSeconds = car->GetTotalReverseLineSeconds();
    }
}

} // namespace vel
