// The renderer under a road-like stress scene at 1280x720 offscreen: 300 lit objects on
// eight road tiles with fog, a sun, four spot lights, 40 flares and a particle emitter.
// Prints frames per second, draw calls and triangles per frame; one run draws each object
// on its own, one batches the static objects by material and stretch of road first.
// Mesa draws on every core, so the figures follow the machine's load.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace
{
using namespace vel;

constexpr int OBJECTS = 300;
constexpr int FLARES = 40;
constexpr int SPOTS = 4;

void AddRenderer(GameObject* aObject, std::shared_ptr<Mesh> aMesh, std::shared_ptr<Material> aMaterial)
{
    aObject->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
    aObject->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(aMaterial));
}

// Returns the renderer; the scene stays in the engine until the next Shutdown.
std::shared_ptr<RenderSystem> BuildScene(bool aBatched)
{
    Engine::Instance().Shutdown();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderSetup setup;
    setup.width = 1280;
    setup.height = 720;
    setup.vsync = false;
    setup.hidden = true;
    auto system = RenderSystem::Setup(setup);

    RenderSettings::Reset();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(EFogMode::eLinear);
    RenderSettings::SetFogDistances(20, 220);
    RenderSettings::SetFogColor(Color{0.6f, 0.65f, 0.7f, 1});
    RenderSettings::SetAmbientLight(Color{0.3f, 0.3f, 0.35f, 1});
    RenderSettings::SetSkybox(Material::Create("Sky"));

    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 3, -8});
    cameraObject->GetTransform()->LookAt({0, 1, 30});
    cameraObject->AddComponent<Camera>()->SetFarClipPlane(400);

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->LookAt({0.4f, -1, 0.7f});
    sun->AddComponent<Light>()->SetType(ELightType::eDirectional);
    for (int i = 0; i < SPOTS; ++i)
    {
        GameObject* lamp = GameObject::Create("Spot");
        lamp->GetTransform()->SetPosition({i % 2 == 0 ? -4.0f : 4.0f, 6, 10.0f + i * 25});
        lamp->GetTransform()->LookAt({0, 0, 14.0f + i * 25}, Vector3::Forward());
        Light* light = lamp->AddComponent<Light>();
        light->SetType(ELightType::eSpot);
        light->SetRange(30);
        light->SetSpotAngle(60);
        light->SetIntensity(2);
    }

    // Road tiles as the game streams them: each one meets only the lamps near it.
    auto asphalt = Material::Create("Diffuse");
    auto tile = MeshBuilder::Plane(16, 40, 4, 8);
    for (int i = 0; i < 8; ++i)
    {
        GameObject* road = GameObject::Create("Road");
        road->GetTransform()->SetPosition({0, 0, 20.0f + i * 40.0f});
        AddRenderer(road, tile, asphalt);
    }

    Random random(7);
    std::shared_ptr<Material> materials[3] = {Material::Create("Diffuse"), Material::Create("Diffuse"),
                                              Material::Create("Legacy Shaders/Self-Illumin/Diffuse")};
    materials[1]->SetMainColor(Color{0.8f, 0.5f, 0.3f, 1});
    auto box = MeshBuilder::Box({1, 1, 1});
    auto pole = MeshBuilder::Cylinder(0.3f, 1, 12);
    // Batches are cut every 60 m along the road so each one meets only the lights near it.
    std::map<std::pair<int, int>, std::vector<CombineInstance>> batches;
    for (int i = 0; i < OBJECTS; ++i)
    {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        Vector3 position{side * random.Range(6.0f, 14.0f), 0, random.Range(0.0f, 300.0f)};
        Vector3 scale{random.Range(1.0f, 3.0f), random.Range(1.0f, 6.0f), random.Range(1.0f, 3.0f)};
        position.y = scale.y * 0.5f;
        auto mesh = i % 3 == 0 ? pole : box;
        auto material = materials[i % 3];
        GameObject* object = GameObject::Create("Building");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetLocalScale(scale);
        if (aBatched)
            batches[{i % 3, static_cast<int>(position.z / 60)}].push_back(
                {mesh, 0, object->GetTransform()->LocalToWorldMatrix()});
        else
            AddRenderer(object, mesh, material);
    }
    // Near to far along the road, as the camera looks: early depth rejects the hidden parts.
    for (auto& [key, instances] : batches)
        std::sort(instances.begin(), instances.end(),
                  [](const CombineInstance& a, const CombineInstance& b)
                  { return a.transform.m[14] < b.transform.m[14]; });
    for (auto& [key, instances] : batches)
        AddRenderer(GameObject::Create("Batch"), MeshBuilder::Combine(instances), materials[key.first]);

    for (int i = 0; i < FLARES; ++i)
    {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->GetTransform()->SetPosition({i % 2 == 0 ? -7.0f : 7.0f, 5, 8.0f * i});
        LensFlare* flare = lamp->AddComponent<LensFlare>();
        flare->SetBrightness(0.6f);
        flare->SetColor(Color{1, 0.9f, 0.6f, 1});
    }
    GameObject* exhaust = GameObject::Create("Exhaust");
    exhaust->GetTransform()->SetPosition({0, 0.5f, 5});
    exhaust->GetTransform()->LookAt({0, 2, 2});
    ParticleSystem* particles = exhaust->AddComponent<ParticleSystem>();
    particles->SetEmissionRate(120);
    particles->SetLifetime(1.5f);
    particles->SetSize(0.3f, 1.2f);
    particles->SetColor(Color{1, 0.6f, 0.3f, 0.8f}, Color{0.3f, 0.3f, 0.3f, 0});
    for (int i = 0; i < 120; ++i)
        Engine::Instance().Step(1.0 / 60.0);
    return system;
}

void BM_StressScene(benchmark::State& aState)
{
    auto system = BuildScene(aState.range(0) != 0);
    if (system->IsHeadless())
    {
        aState.SkipWithError("no GL ES context offscreen");
        return;
    }
    for (auto _ : aState)
    {
        Engine::Instance().Step(1.0 / 60.0);
        system->Device().Finish();
    }
    const FrameStats& stats = system->LastFrameStats();
    aState.counters["fps"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
    aState.counters["draws"] = stats.drawCalls;
    aState.counters["triangles"] = static_cast<double>(stats.triangles);
    aState.counters["visible"] = stats.visibleRenderers;
    aState.SetLabel(aState.range(0) != 0 ? "static meshes batched by material and stretch of road"
                                         : "one draw per object");
    system.reset();
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_StressScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
