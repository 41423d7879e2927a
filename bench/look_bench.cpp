// A race scene at midnight in a tunnel: the player's car with its lamps on, 40 traffic cars
// with lit head and tail lamps and their flares, tunnel lamps and fittings drawn as many
// small scenery meshes, offscreen at 1280 x 720. Frames per second and draw calls with the
// scenery as separate meshes (arg 0) and combined at load by material (arg 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SoftwareRasteriser.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/MeshCombiner.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/TrafficCatalogue.h"

namespace
{
using namespace vel;

// One scene is built twice, differing just in whether the fittings go through a MeshCombiner, and
// its frames are timed after a warm-up. BuildScene prepares the process, the render system and the
// shared settings first, then the lighting, tunnel, fittings, cars and camera. The benchmark
// switches the lamps on, optionally saves a picture, and measures both wall time and the CPU time
// of all threads. Scenery, traffic and seed are the same for both arguments, so the figures can be
// compared directly.
constexpr int TRAFFIC_CARS = 40;

// CPU time of the whole process (this thread and the rasteriser's), milliseconds.
double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Threads add up here: four that are busy for 10 ms count as 40 ms, so cpu_ms can exceed the
    // frame's wall time.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}
// Four fittings make a row, a panel and a tray on either side, so 240 give 60 rows, 4 units apart,
// from z = 0 to 236.
constexpr int FITTINGS = 240;

void AddRenderer(GameObject* aObject, std::shared_ptr<Mesh> aMesh, std::shared_ptr<Material> aMaterial)
{
    aObject->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
    aObject->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(aMaterial));
}

std::shared_ptr<RenderSystem> BuildScene(bool aCombine)
{
    // The second argument runs in the same process, so the scene of the first has to go before
    // another is built.
    Engine::Instance().Shutdown();
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    // The last argument, 0, leaves a video driver already set in the environment alone. The call
    // has to come before the render system is set up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The rasteriser's threads as the game chooses them, before its first context.
    static const bool configured = (SoftwareRasteriser::Configure(0), true);
    (void)configured;
    RenderSettings::Reset();
    RenderSetup setup;
    setup.hidden = true;
    setup.vsync = false;
    auto system = RenderSystem::Setup(setup);
    // A fixed seed gives both arguments the same random draws while the scene is built.
    Random::SetShared(7);
    // Midnight is set in the shared scenario before the templates and the TimeOfDayManager, so
    // that whatever reads it during building finds it there.
    GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
    RoadTileContent::RegisterTemplates();
    TrafficCarContent::RegisterTemplates();
    CarTemplates::RegisterAll();

    // The scope lasts until the function returns, so it covers all the objects below and has
    // closed before the caller's first step.
    ConstructionScope scope;
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(EFogMode::eLinear);
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->SetType(ELightType::eDirectional);
    auto* lighting = GameObject::Create("TimeOfDayManager")->AddComponent<TimeOfDayManager>();
    lighting->Configure(LightingPresetsFor("Highway"));
    lighting->Sun = light;
    RoadTileContent::AddTintedMaterials(*lighting, LightingPresetsFor("Highway"));

    // z is the near edge of the next tile. Half a length is added to reach its middle, so tiles
    // 100 long would sit at -50, 50 and 150 with no gap.
    float z = -100.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float length = RoadTileContent::TileLength("Highway", "HighwayTunnelTerrain");
        Templates::Instantiate("Highway/HighwayTunnelTerrain", Vector3(0.0f, 0.0f, z + length / 2.0f));
        z += length;
    }

    // Wall panels and cable trays, authored one mesh each as scenery usually is.
    GameObject* fittings = GameObject::Create("TunnelFittings");
    // All panels share one material and one mesh, and so do all trays. Merging goes by material,
    // so a material per fitting would leave nothing to combine.
    std::shared_ptr<Material> panel = Material::Create("Diffuse");
    panel->SetMainColor(Color(0.55f, 0.55f, 0.5f, 1.0f));
    std::shared_ptr<Material> tray = Material::Create("Diffuse");
    tray->SetMainColor(Color(0.25f, 0.27f, 0.3f, 1.0f));
    std::shared_ptr<Mesh> panelMesh = MeshBuilder::Box(Vector3(0.1f, 2.0f, 3.6f));
    std::shared_ptr<Mesh> trayMesh = MeshBuilder::Box(Vector3(0.4f, 0.15f, 3.8f));
    for (int i = 0; i < FITTINGS; ++i)
    {
        // The index is split three ways: parity picks the side, the next bit the kind, and i / 4
        // the row. For i = 6 that is the left side, a tray and row 1, placed at (-6.6, 5.6, 4).
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const bool isPanel = (i / 2) % 2 == 0;
        GameObject* part = GameObject::Create("Fitting", fittings->GetTransform());
        part->GetTransform()->SetLocalPosition(Vector3(side * (isPanel ? 7.15f : 6.6f), isPanel ? 1.8f : 5.6f,
                                                       static_cast<float>(i / 4) * 4.0f));
        AddRenderer(part, isPanel ? panelMesh : trayMesh, isPanel ? panel : tray);
    }
    if (aCombine)
    {
        // Two target objects match the two materials. They are assigned before any frame runs, so
        // the component has them when it first updates.
        auto* combiner = fittings->AddComponent<MeshCombiner>();
        combiner->MergedObjects = {GameObject::Create("MergedPanels"), GameObject::Create("MergedTrays")};
    }

    for (int i = 0; i < TRAFFIC_CARS; ++i)
    {
        // The catalogue is walked round and round, so the traffic mixes its models evenly however
        // many there are.
        const auto& model =
            TrafficCatalogue::MODELS[static_cast<std::size_t>(i) % TrafficCatalogue::MODELS.size()];
        const int lane = i % 4;
        // Cars stand 9 apart from z = 12 to 363, within the far plane of 600. With four lanes in
        // turn, neighbours in one lane are 36 apart.
        GameObject* car = Templates::Instantiate(model.Template,
                                                 Vector3(Config::Game::Lines[static_cast<std::size_t>(lane)],
                                                         0.0f, 12.0f + static_cast<float>(i) * 9.0f));
        // Lanes 0 and 1 face the other way, so the camera sees head lamps there and tail lamps in
        // lanes 2 and 3.
        if (lane <= 1)
            car->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    }

    GameObject* player = CarTemplates::Build("FordFocusRS");
    player->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 0.0f, 0.0f));
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(600.0f);
    // The camera shares the player's lane, 6.5 behind the car and 2.4 up, so the car is in the
    // picture that is timed.
    cameraObject->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 2.4f, -6.5f));
    cameraObject->GetTransform()->SetRotation(Quaternion::Euler(8.0f, 0.0f, 0.0f));
    return system;
}

void BM_MidnightTunnel(benchmark::State& aState)
{
    auto system = BuildScene(aState.range(0) != 0);
    // Without a context the frames would draw nothing and the timings would mean little, so the
    // run is reported as an error.
    if (system->IsHeadless())
    {
        aState.SkipWithError("no GL ES context offscreen");
        return;
    }
    // Half a second of game time lets start-up work, the combining included, happen before the
    // clock runs.
    for (int i = 0; i < 30; ++i)
        Engine::Instance().Step(1.0 / 60.0);
    if (auto* lamps = Object::FindObjectOfType<PlayerVehicleLightController>())
        lamps->SetLights(true);
    for (auto* car : Object::FindObjectsOfType<AIVehicle>())
        car->OpenLamps(true);
    // One more step lets the lamp changes reach a frame before timing starts.
    Engine::Instance().Step(1.0 / 60.0);
    // VELOCITRA_LOOK_SHOT=path.png writes the measured picture, to see what is timed.
    if (const char* shot = std::getenv("VELOCITRA_LOOK_SHOT"))
    {
        // The separate run adds a suffix so the two pictures do not overwrite each other: look.png
        // holds the combined scene and look.png.separate.png the other. The step that follows
        // draws the requested frame.
        system->RequestScreenshot(std::string(shot) + (aState.range(0) != 0 ? "" : ".separate.png"));
        Engine::Instance().Step(1.0 / 60.0);
    }
    const double cpuStart = ProcessMilliseconds();
    // Paced as the game is: the frame fence keeps at most one frame with the rasteriser while
    // the next is built.
    for (auto _ : aState)
        Engine::Instance().Step(1.0 / 60.0);
    // The rasteriser may still be busy with the last frame; waiting for it here gets that work
    // into the CPU figure.
    system->Device().Finish();
    const double cpuPerFrame = (ProcessMilliseconds() - cpuStart) / static_cast<double>(aState.iterations());
    // Draws and triangles describe the last frame, not an average. They are copied into the
    // counters before the system is released.
    const FrameStats& stats = system->LastFrameStats();
    aState.counters["cpu_ms"] = cpuPerFrame;
    aState.counters["fps"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["draws"] = stats.drawCalls;
    aState.counters["triangles"] = static_cast<double>(stats.triangles);
    aState.SetLabel(aState.range(0) != 0 ? "scenery combined at load" : "scenery one mesh each");
    system.reset();
    Engine::Instance().Shutdown();
    PreferenceStore::SetInstance(nullptr);
}
// With real time in use, fps is counted per wall-clock second, which includes waiting for the
// rasteriser's threads.
BENCHMARK(BM_MidnightTunnel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
