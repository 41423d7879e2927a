/*
 * Assembles a small track scene around the real race controller and steps it at a fixed 60 frames
 * per second. SetUp gives each test a fresh store, registers the scenes and registers a scripted
 * car under the chosen vehicle's name; Load then picks the mode and loads a scene, which runs
 * Build. Tests act through the key script, the event forwarder and the car, and read the outcome
 * from the race controller. The accessors and PressBack need a loaded race scene, so Load has to
 * come first.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/renderer/QualitySettings.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/StoreSettings.h"
#include "game/race/ButtonClickTimeScale.h"
#include "game/race/GameManager.h"
#include "game/race/StartTimer.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/race/UIOvertake.h"
#include "game/race/UIOvertakeCombo.h"
#include "game/scenes/RaceEndScreens.h"
#include "game/shell/utils/ZQVFPS.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"
#include "tests/game/race/ScriptedCar.h"

namespace vel::test
{

// Presses and releases keys before the race controller reads them (it runs first of all).
class ScriptedKeys : public Behaviour
{
public:
    bool PressBack = false;
    int UpdatePriority() const override { return -2000; }
    void Update() override
    {
        // Starts a new input frame before feeding keys, so that the readers later in this frame
        // see this frame's changes.
        Input::BeginFrame();
        // A press lasts one frame. With PressBack set, this update feeds key down and clears the
        // flag; the next update finds mHeld true and feeds key up. If a press is requested in two
        // frames running, the release still comes before the second press, so the two stay
        // separate.
        if (mHeld)
            Input::FeedKey(EKeyCode::eEscape, false);
        mHeld = PressBack;
        if (PressBack)
            Input::FeedKey(EKeyCode::eEscape, true);
        PressBack = false;
    }

private:
    bool mHeld = false;
};

// A headless track scene: the race controller with road and traffic, the camera, the race
// interface with its countdown, and a scripted car placed from its template.
class RaceFixture : public EngineFixture
{
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr const char* CAR = "smart_fortwo";

    void SetUp() override
    {
        EngineFixture::SetUp();
        StoreSettings::RestoreDefaults();
        Store = InstallMemoryStore();
        // Cached preferences are dropped once the new store is in place, so values read in an
        // earlier test cannot stand in for its contents.
        PlayerPrefsCryp::ClearCache();
        PlayerData::SerializableDictionary::Clear();
        Input::Reset();
        GameScenario::Instance().Init();
        GameScenario::Instance().SetVehicle(CAR);
        GameScenario::Instance().UseNitro = false;
        Config::Game::PlayerVehiclePerformancedata.reset();
        // Both scenes share one builder, and it runs at load time rather than here. RealRoad and
        // EndScreens therefore have to be set before Load; changing them afterwards does nothing
        // to the scene already built.
        SceneManager::RegisterScene("Highway", 2, [this](Scene&) { Build(); });
        SceneManager::RegisterScene("HighwayNight", 3, [this](Scene&) { Build(); });
        // The key has to equal the name passed to SetVehicle above, because that is how the race
        // comes to place the scripted car instead of a real one.
        Templates::Register(CAR,
                            []
                            {
                                GameObject* car = GameObject::Create("PlayerVehicle");
                                car->AddComponent<ScriptedCar>();
                                return car;
                            });
    }

    void TearDown() override
    {
        // The engine goes down first, while the memory store is still installed, so anything
        // objects write on their way out does not reach a store left from elsewhere.
        EngineFixture::TearDown();
        Input::Reset();
        PlayerPrefsCryp::ClearCache();
        PlayerData::SerializableDictionary::Clear();
        PreferenceStore::SetInstance(nullptr);
        StoreSettings::RestoreDefaults();
    }

    void Build()
    {
        GameObject* race = GameObject::Create("GameManager");
        if (RealRoad)
        {
            RoadTileContent::RegisterTemplates();
            TrafficCarContent::RegisterTemplates();
            // Tiles in use and pooled tiles hang under separate parents, which the road manager is
            // given below.
            GameObject* sceneObjects = GameObject::Create("SceneObjects");
            GameObject* poolObjects = GameObject::Create("PoolObjects");
            RoadTileContent::PlaceLevelTiles("Highway", false);
            RoadManager* road = race->AddComponent<RoadManager>();
            road->SceneObjects = sceneObjects->GetTransform();
            road->PoolObjects = poolObjects->GetTransform();
            road->Level = "Highway";
            race->AddComponent<VehicleManager>();
        }
        race->AddComponent<GameManager>();
        Keys = race->AddComponent<ScriptedKeys>();
        GameObject::Create("PlayCamera")->AddComponent<CameraController>();

        GameObject* ui = GameObject::Create("UIRoot");
        UIManager* manager = ui->AddComponent<UIManager>();
        // Created below the interface root, as are the other parts, so the whole race interface
        // forms one tree.
        GameObject* countdown = GameObject::Create("StartTimer", ui->GetTransform());
        StartTimer* timer = countdown->AddComponent<StartTimer>();
        timer->Widget = GameObject::Create("Widget", countdown->GetTransform());
        manager->StartTimer = timer;
        manager->PauseMenu = GameObject::Create("PauseMenu", ui->GetTransform());
        manager->BGSprite = GameObject::Create("BG", ui->GetTransform());
        manager->LeftGauges = GameObject::Create("LeftGauges", ui->GetTransform());
        manager->RightGauges = GameObject::Create("RightGauges", ui->GetTransform());
        GameObject* overtakes = GameObject::Create("Overtakes", ui->GetTransform());
        UIOvertake* labels = overtakes->AddComponent<UIOvertake>();
        // The two lists run in parallel: label i is a child of container i. Adding to one without
        // the other would break that pairing.
        for (int i = 0; i < 3; ++i)
        {
            GameObject* container = GameObject::Create("Container", overtakes->GetTransform());
            labels->Containers.push_back(container);
            labels->OvertakeLabels.push_back(
                GameObject::Create("Label", container->GetTransform())->AddComponent<UILabel>());
        }
        manager->mOvertake = labels;
        manager->mOvertakeCombo =
            GameObject::Create("Combo", ui->GetTransform())->AddComponent<UIOvertakeCombo>();
        UIEventForwarder* forwarder = ui->AddComponent<UIEventForwarder>();
        forwarder->UIManager = manager;
        Forwarder = forwarder;
        // The end screens come last because they are attached to the interface root and the race
        // object, which must both exist by then.
        if (EndScreens)
            RaceEndScreens::BuildForRace(*ui->GetTransform(), *race);
    }

    void Load(GameScenario::EModeType aMode, const std::string& aScene = "Highway")
    {
        // The mode is set before the load so that it is already in place when the scene's
        // components start.
        GameScenario::Instance().SetModeType(aMode);
        // On failure this returns from Load only, so the calling test continues without a race
        // scene.
        ASSERT_TRUE(SceneManager::LoadScene(aScene));
        // Gives the new components their first frame before a test looks at them.
        Step(1, FRAME);
    }

    GameManager& Race() { return GameManager::Instance(); }
    UIOvertake& Labels() { return *Race().GetUIManager()->mOvertake.Get(); }
    UIOvertakeCombo& Combo() { return *Race().GetUIManager()->mOvertakeCombo.Get(); }

    // Steps and returns the game seconds the race frames added up to.
    float StepRace(int aFrames)
    {
        float seconds = 0.0f;
        for (int i = 0; i < aFrames; ++i)
        {
            Step(1, FRAME);
            // The race controller's own step is added up, not FRAME, because game time differs
            // from real time whenever the time scale is not 1.
            seconds += GameManager::DeltaTime;
        }
        return seconds;
    }
    // Looked up anew on each call, so it follows a reload, but there must be a car in the scene
    // since the result is dereferenced unchecked.
    ScriptedCar& Car() { return *Object::FindObjectOfType<ScriptedCar>(); }
    GameManager::EGameState State() { return Race().GameState(); }

    // Steps until the state is reached, at most aMaxFrames frames; true when reached.
    bool StepUntil(GameManager::EGameState aState, int aMaxFrames = 600)
    {
        // The state is tested before each step, so a state that already holds costs no frame. The
        // default limit of 600 frames is 10 seconds of real time, which keeps a race that never
        // gets there from hanging the test.
        for (int i = 0; i < aMaxFrames && State() != aState; ++i)
            Step(1, FRAME);
        return State() == aState;
    }

    void PressBack()
    {
        Keys.Get()->PressBack = true;
        // The key goes down in this frame and comes up in the next one stepped, so the caller has
        // to step again to finish the press.
        Step(1, FRAME);
    }

    // Real road tiles and traffic (slower to build); without them the race runs on no road.
    bool RealRoad = false;
    // The crash flow with its offers and the results screen, as a track scene has them.
    bool EndScreens = false;
    std::shared_ptr<MemoryStore> Store;
    // Set by Build and replaced on each load.
    Ref<ScriptedKeys> Keys;
    Ref<UIEventForwarder> Forwarder;
};

} // namespace vel::test
