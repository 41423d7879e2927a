#include "game/scenes/TrackScenes.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/race/GameManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/CameraController.h"
#include "game/vehicle/look/SkidmarkManager.h"
#include "game/world/road/RoadCatalogue.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/TrafficCatalogue.h"
#include "game/world/traffic/VehicleManager.h"

#include <array>
#include <string>

namespace vel::TrackScenes
{
namespace
{

struct Look
{
    std::string_view Name;
    Color Ambient;
    Color Fog;
    float FogEnd;
    Color Sun;
    float SunIntensity;
    Vector3 SunEuler;
};

constexpr std::array<Look, 6> LOOKS = {{
    {"Highway",
     {0.55f, 0.6f, 0.65f},
     {0.68f, 0.78f, 0.9f},
     900.0f,
     {1.0f, 0.96f, 0.88f},
     1.0f,
     {50.0f, -30.0f, 0.0f}},
    {"Desert",
     {0.65f, 0.58f, 0.48f},
     {0.9f, 0.8f, 0.62f},
     800.0f,
     {1.0f, 0.9f, 0.75f},
     1.15f,
     {60.0f, 20.0f, 0.0f}},
    {"City",
     {0.5f, 0.5f, 0.52f},
     {0.62f, 0.64f, 0.68f},
     600.0f,
     {0.95f, 0.95f, 1.0f},
     0.9f,
     {45.0f, -60.0f, 0.0f}},
    {"HighwayNight",
     {0.08f, 0.09f, 0.15f},
     {0.02f, 0.03f, 0.07f},
     450.0f,
     {0.5f, 0.55f, 0.8f},
     0.25f,
     {40.0f, 10.0f, 0.0f}},
    {"DesertNight",
     {0.1f, 0.09f, 0.12f},
     {0.05f, 0.04f, 0.07f},
     450.0f,
     {0.55f, 0.55f, 0.8f},
     0.25f,
     {45.0f, 40.0f, 0.0f}},
    {"CityNight",
     {0.12f, 0.1f, 0.12f},
     {0.06f, 0.05f, 0.08f},
     400.0f,
     {0.6f, 0.5f, 0.7f},
     0.3f,
     {35.0f, -20.0f, 0.0f}},
}};

constexpr const char* DEFAULT_CAR = "FordFocusRS";

void EnsureTemplates()
{
    if (!Templates::Exists(RoadCatalogue::CHECKPOINT_TEMPLATE))
        RoadTileContent::RegisterTemplates();
    if (!Templates::Exists(TrafficCatalogue::MODELS[0].Template))
        TrafficCarContent::RegisterTemplates();
    CarTemplates::RegisterAll();
}

const Look& LookOf(std::string_view aName)
{
    for (const Look& look : LOOKS)
        if (look.Name == aName)
            return look;
    return LOOKS[0];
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
    for (std::size_t i = 0; i < LOOKS.size(); ++i)
    {
        const std::string name(LOOKS[i].Name);
        SceneManager::RegisterScene(name, FIRST_BUILD_INDEX + static_cast<int>(i),
                                    [name](Scene&) { Build(name); });
    }
}

void Build(std::string_view aName)
{
    (void)REGISTERED;
    ConstructionScope scope;
    EnsureTemplates();
    const Look& look = LookOf(aName);

    RenderSettings::SetAmbientLight(look.Ambient);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(EFogMode::eLinear);
    RenderSettings::SetFogColor(look.Fog);
    RenderSettings::SetFogDistances(80.0f, look.FogEnd);

    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->SetType(ELightType::eDirectional);
    light->SetColor(look.Sun);
    light->SetIntensity(look.SunIntensity);
    sun->GetTransform()->SetEulerAngles(look.SunEuler);

    GameObject* sceneObjects = GameObject::Create("SceneObjects");
    GameObject* poolObjects = GameObject::Create("PoolObjects");
    RoadTileContent::PlaceLevelTiles(aName);

    GameObject* roadObject = GameObject::Create("RoadManager");
    RoadManager* road = roadObject->AddComponent<RoadManager>();
    road->SceneObjects = sceneObjects->GetTransform();
    road->PoolObjects = poolObjects->GetTransform();
    road->Level = std::string(aName);

    GameObject* trafficObject = GameObject::Create("VehicleManager");
    trafficObject->AddComponent<VehicleManager>();

    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(Config::Game::CameraFollowData::CameraFOV);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(look.FogEnd + 100.0f);
    camera->SetBackgroundColor(look.Fog);
    auto* cameraController = cameraObject->AddComponent<CameraController>();
    GameObject* listener = GameObject::Create("AudioListener");
    listener->AddComponent<AudioListener>();
    cameraController->AudioListnerObject = listener->GetTransform();

    GameObject* skids = GameObject::Create("SkidMarks");
    skids->AddComponent<MeshFilter>();
    auto* skidRenderer = skids->AddComponent<MeshRenderer>();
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
    if (chosen.empty() || !Templates::Exists(chosen))
    {
        GameObject* carObject = CarTemplates::Build(DEFAULT_CAR);
        if (carObject != nullptr)
        {
            carObject->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 0.0f, 0.0f));
            race->PlayerVehicle = carObject;
        }
    }
    RaceScreens::Build();
}

} // namespace vel::TrackScenes
