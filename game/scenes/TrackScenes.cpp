/*
 * Registers the six track scenes under one shared builder and puts a scene together from its name.
 * The name picks the lighting presets, the road tiles and the road manager's level, and a night
 * name also sets the time of day before the lighting is created. Templates are registered first,
 * because the tiles and the choice of car depend on them. The builder then makes sun, road,
 * traffic, camera and skid marks, and ends with the race controller and its screens.
 */
#include "game/scenes/TrackScenes.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/race/GameManager.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceEndScreens.h"
#include "game/scenes/RaceScreens.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/look/SkidmarkManager.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/road/RoadCatalogue.h"
#include "game/world/road/RoadCubeMapInfo.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/TrafficCatalogue.h"
#include "game/world/traffic/VehicleManager.h"

#include <array>
#include <string>

namespace vel::TrackScenes
{
namespace
{

// The position here decides the build index: "Highway" gets 2 and "CityNight" gets 7. A new order
// would renumber the scenes.
constexpr std::array<std::string_view, 6> SCENES = {"Highway",      "Desert",      "City",
                                                    "HighwayNight", "DesertNight", "CityNight"};

constexpr const char* DEFAULT_CAR = "FordFocusRS";

// Runs for each scene build. One known template stands for its whole set, so road tiles and
// traffic cars are registered once and not again for the next track.
void EnsureTemplates()
{
    if (!Templates::Exists(RoadCatalogue::CHECKPOINT_TEMPLATE))
        RoadTileContent::RegisterTemplates();
    if (!Templates::Exists(TrafficCatalogue::MODELS[0].Template))
        TrafficCarContent::RegisterTemplates();
    CarTemplates::RegisterAll();
}

// Registered before main runs; the app links the whole game library for this.
const bool REGISTERED = []
{
    Register();
    return true;
}();

} // namespace

void Register()
{
    for (std::size_t i = 0; i < SCENES.size(); ++i)
    {
        // A string of its own, captured by value below, because the stored builder runs long after
        // this loop has ended.
        const std::string name(SCENES[i]);
        SceneManager::RegisterScene(name, FIRST_BUILD_INDEX + static_cast<int>(i),
                                    [name](Scene&) { Build(name); });
    }
}

void Build(std::string_view aName)
{
    (void)REGISTERED;
    // Covers the whole build, so the links set between components further down are filled in while
    // it is still open.
    ConstructionScope scope;
    // Must come before the tiles are placed and before the chosen car is looked up, since both
    // rely on registered templates.
    EnsureTemplates();
    // A night scene is raced at midnight, whatever the menu left behind; a day scene keeps the
    // race's own hour, midnight too, since both carry the same scenery and lamps.
    if (aName.ends_with("Night"))
        GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);

    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(EFogMode::eLinear);
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->SetType(ELightType::eDirectional);
    GameObject* sunFlare = GameObject::Create("SunFlare");
    GameObject* lighting = GameObject::Create("TimeOfDayManager");
    auto* timeOfDay = lighting->AddComponent<TimeOfDayManager>();
    // Presets are picked by the full scene name, so a day scene and its night variant can differ;
    // the tinted materials below get the same set.
    timeOfDay->Configure(LightingPresetsFor(aName));
    timeOfDay->Sun = light;
    timeOfDay->LensFlare = sunFlare->AddComponent<LensFlare>();
    RoadTileContent::AddTintedMaterials(*timeOfDay, LightingPresetsFor(aName));
    // The source gives 0 when there is no time-of-day manager, -1 while there is one that has not
    // started, and its preset index after that. A reader can so tell "not chosen yet" from preset
    // 0. The lambda captures nothing and looks the manager up on each call, so it is not tied to
    // this scene's manager.
    RoadCubeMapInfo::SetPresetIndexSource(
        []
        {
            const TimeOfDayManager* current = TimeOfDayManager::Current();
            if (current == nullptr)
                return 0;
            return current->IsStarted() ? current->GetIndex() : -1;
        });

    GameObject* sceneObjects = GameObject::Create("SceneObjects");
    GameObject* poolObjects = GameObject::Create("PoolObjects");
    // The flag is true just for one-way races, so the tiles placed depend on the race's setting as
    // well as on the scene.
    RoadTileContent::PlaceLevelTiles(aName,
                                     GameScenario::Instance().WayType() == GameScenario::EWayType::eONE_WAY);

    GameObject* roadObject = GameObject::Create("RoadManager");
    RoadManager* road = roadObject->AddComponent<RoadManager>();
    // The two empty parents made above give the road manager separate places in the hierarchy for
    // scene objects and pooled ones.
    road->SceneObjects = sceneObjects->GetTransform();
    road->PoolObjects = poolObjects->GetTransform();
    // Copied into a string of its own, because the view passed in need not outlive this call.
    road->Level = std::string(aName);

    GameObject* trafficObject = GameObject::Create("VehicleManager");
    trafficObject->AddComponent<VehicleManager>();

    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(Config::Game::CameraFollowData::CameraFOV);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(1000.0f);
    camera->SetClearFlags(ECameraClearFlags::eSkybox);
    auto* cameraController = cameraObject->AddComponent<CameraController>();
    // The flare object is shared: the time-of-day manager holds its component, the camera
    // controller its transform. That is why it is created before both.
    cameraController->LensFlare = sunFlare->GetTransform();
    GameObject* listener = GameObject::Create("AudioListener");
    listener->AddComponent<AudioListener>();
    // The listener is an object of its own, handed to the controller by transform and not attached
    // to the camera.
    cameraController->AudioListnerObject = listener->GetTransform();

    GameObject* skids = GameObject::Create("SkidMarks");
    skids->AddComponent<MeshFilter>();
    auto* skidRenderer = skids->AddComponent<MeshRenderer>();
    // When no material can be made the renderer keeps none, and the build goes on.
    if (std::shared_ptr<Material> material = Material::Create("Skid"))
    {
        material->SetMainColor(Color(0.05f, 0.05f, 0.05f, 1.0f));
        skidRenderer->SetSharedMaterial(material);
    }
    skids->AddComponent<SkidmarkManager>();

    // The race controller places the chosen car at lane 2 and wires road, traffic, camera and
    // interface; a car name without a model races the default car.
    GameObject* raceObject = GameObject::Create("GameManager");
    auto* race = raceObject->AddComponent<GameManager>();
    race->PlayCamera = cameraObject;
    const std::string chosen = GameScenario::Instance().Vehicle();
    // True when no car was chosen or its name has no template, for example an empty name.
    // Otherwise nothing is placed here and PlayerVehicle is left unset for the race controller.
    if (chosen.empty() || !Templates::Exists(chosen))
    {
        GameObject* carObject = CarTemplates::Build(DEFAULT_CAR);
        // If the default car cannot be built either, PlayerVehicle stays unset and the scene is
        // still completed.
        if (carObject != nullptr)
        {
            carObject->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 0.0f, 0.0f));
            race->PlayerVehicle = carObject;
        }
    }
    UIManager* interface = RaceScreens::Build();
    // The end screens hang below the interface's transform, so they are built after it and left
    // out when there is none.
    if (interface)
        RaceEndScreens::BuildForRace(*interface->GetTransform(), *raceObject);
}

} // namespace vel::TrackScenes
