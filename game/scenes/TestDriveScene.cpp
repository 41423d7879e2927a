/*
 * Registers the test-drive scene while the library loads, builds its objects when the scene is
 * opened, and sets the drive going once they start. Build creates road, sun, car, camera, skid
 * marks and race manager, then leaves links to three of them in a director on the race object.
 * Start reads those links, ties camera and input to the car, places the car and only then starts
 * the race. A car that could not be built leaves its link null, and Start then does nothing.
 */
#include "game/scenes/TestDriveScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/CarTemplates.h"
#include "game/content/FlatTestRoad.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/vehicle/look/SkidmarkManager.h"

namespace vel
{

namespace
{
constexpr float ROAD_LENGTH = 1400.0f;
constexpr const char* TEST_CAR = "FordFocusRS";
} // namespace

void TestDriveDirector::Build()
{
    // Lives until Build returns, so it covers each object made below, including the director whose
    // links are filled in last.
    ConstructionScope scope;
    FlatTestRoad::Build(ROAD_LENGTH);

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Light>()->SetType(ELightType::eDirectional);

    PlayerVehicleController* car = nullptr;
    // On failure the pointer stays null and the rest of the scene is still built.
    if (GameObject* carObject = CarTemplates::Build(TEST_CAR))
        car = carObject->GetComponent<PlayerVehicleController>();

    GameObject* cameraObject = GameObject::Create("PlayCamera");
    cameraObject->AddComponent<vel::Camera>()->SetFarClipPlane(600.0f);
    auto* camera = cameraObject->AddComponent<CameraController>();
    GameObject* listener = GameObject::Create("AudioListener");
    listener->AddComponent<AudioListener>();
    camera->AudioListnerObject = listener->GetTransform();

    GameObject* skids = GameObject::Create("SkidMarks");
    skids->AddComponent<MeshFilter>();
    auto* skidRenderer = skids->AddComponent<MeshRenderer>();
    // Without a material the renderer is left as it is, and the skid-mark manager is still added
    // below.
    if (std::shared_ptr<Material> material = Material::Create("Skid"))
    {
        material->SetMainColor(Color(0.05f, 0.05f, 0.05f, 1.0f));
        skidRenderer->SetSharedMaterial(material);
    }
    skids->AddComponent<SkidmarkManager>();
    GameObject* raceObject = GameObject::Create("GameManager");
    auto* race = raceObject->AddComponent<GameManager>();
    race->Bind(car, camera);

    // Sits on the same object as the race manager, so the two share one lifetime.
    auto* director = raceObject->AddComponent<TestDriveDirector>();
    director->Car = car;
    director->Camera = camera;
    director->Race = race;
}

void TestDriveDirector::Start()
{
    PlayerVehicleController* car = Car.Get();
    CameraController* camera = Camera.Get();
    GameManager* race = Race.Get();
    // Checked before the time scale, the shared config or the input are touched, so a half-built
    // scene changes no global state.
    if (!car || !camera || !race)
        return;
    Time::SetTimeScale(Config::Game::TimeScale);
    PlayerData& data = PlayerData::Instance();
    // The camera gets its mount points and target here, before a view is chosen among them.
    camera->Init(car->GetTopCamTransform(), car->GetDriverTransform(), car->GetHoodTransform(),
                 car->GetBackTransform(), car);
    // One stored view goes to both camera and car, so they agree from the start; the car takes it
    // as an int.
    const ECameraMode view = data.CameraView();
    camera->SetCameraMode(view);
    car->SetCameraMode(static_cast<int>(view));
    camera->SetCameraFollowData(&car->GetCameraFollowData());
    IOManager& input = IOManager::Instance();
    input.Init(race, car, data.ControllerSensitivity(), data.ControllerMode());
    // The result goes into shared config, not into this scene, so it stays there for other
    // readers.
    Config::Game::PlayerVehiclePerformancedata = car->PerformanceSimulation(0.01f, 150.0f);
    // Puts the car at the x of lane index 2 and at z 0 before the race starts.
    car->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 0.0f, 0.0f));
    car->StartRace(true);
    // Comes last, so no key reaches a car that is not yet placed and started.
    input.SetInputsEnabled(true);
}

namespace
{

// Scenes register themselves when the game library loads.
const bool REGISTERED = []
{
    // Only the builder is stored at load time; the objects are made when the scene is opened. The
    // lambda drops its Scene argument because Build works in the active scene.
    SceneManager::RegisterScene(TestDriveDirector::SCENE_NAME, TestDriveDirector::BUILD_INDEX,
                                [](Scene&) { TestDriveDirector::Build(); });
    return true;
}();

} // namespace

} // namespace vel
