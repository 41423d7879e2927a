/*
 * Builds a fixed test world from GameObjects and components: the global fog, ambient and sky
 * settings first, then camera, sun, ground, blocks, lamps and smoke. Nothing is returned, and the
 * object pointers are used only during setup. After that DemoDriver moves the camera at each
 * Update from the clock and the arrow keys. The layout comes from loop indices without randomness,
 * so each build places the same things. LENGTH ties the road, the field and the camera's loop
 * together.
 */
#include "engine/render/DemoScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace vel
{

namespace
{

constexpr float LENGTH = 200.0f;

// Drives along the road and loops; arrows steer the view, as a check that input arrives.
struct DemoDriver : Behaviour
{
    float lateral = 0;
    void Update() override
    {
        // At 12 units a second the camera runs from 0 to 160 and jumps back, about every 13
        // seconds. Stopping 40 short keeps the look target, 20 ahead, at 180 or less on the 200
        // long road.
        float z = std::fmod(static_cast<float>(Time::TimeSinceStartup()) * 12.0f, LENGTH - 40.0f);
        if (Input::GetKey(EKeyCode::eLeftArrow))
            lateral -= 6.0f * Time::DeltaTime();
        if (Input::GetKey(EKeyCode::eRightArrow))
            lateral += 6.0f * Time::DeltaTime();
        GetTransform()->SetPosition({lateral, 2.5f, z});
        // Half the sideways offset turns the view back towards the middle: from x = 4 the camera
        // aims at x = 2.
        GetTransform()->LookAt({lateral * 0.5f, 1.5f, z + 20});
    }
};

void AddRenderer(GameObject* aObject, std::shared_ptr<Mesh> aMesh, std::shared_ptr<Material> aMaterial)
{
    aObject->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
    aObject->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(aMaterial));
}

} // namespace

void BuildRenderDemoScene()
{
    // Settings are global, so the reset comes first; after the setters it would undo them.
    RenderSettings::Reset();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(EFogMode::eLinear);
    RenderSettings::SetFogDistances(15, 150);
    RenderSettings::SetFogColor(Color{0.72f, 0.78f, 0.86f, 1});
    RenderSettings::SetAmbientLight(Color{0.35f, 0.35f, 0.4f, 1});
    RenderSettings::SetSkybox(Material::Create("Sky"));

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->SetFarClipPlane(300);
    // No starting position is given, as DemoDriver sets one in its Update.
    camera->AddComponent<DemoDriver>();

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->LookAt({0.5f, -1, 0.8f});
    sun->AddComponent<Light>()->SetType(ELightType::eDirectional);

    auto asphalt = Material::Create("Diffuse");
    asphalt->SetMainColor(Color{0.3f, 0.3f, 0.33f, 1});
    GameObject* road = GameObject::Create("Road");
    road->GetTransform()->SetPosition({0, 0, LENGTH * 0.5f});
    AddRenderer(road, MeshBuilder::Plane(12, LENGTH, 3, 40), asphalt);
    auto grass = Material::Create("Diffuse");
    grass->SetMainColor(Color{0.35f, 0.5f, 0.25f, 1});
    GameObject* field = GameObject::Create("Field");
    // Slightly below the road, so the two overlapping planes do not fight for the same depth.
    field->GetTransform()->SetPosition({0, -0.05f, LENGTH * 0.5f});
    AddRenderer(field, MeshBuilder::Plane(200, LENGTH, 1, 1), grass);

    auto block = Material::Create("Diffuse");
    auto box = MeshBuilder::Box({1, 1, 1});
    const Color COLORS[] = {{0.9f, 0.4f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.9f, 0.8f, 0.3f, 1}};
    for (int i = 0; i < 40; ++i)
    {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        // (i * 7) % 5 runs 0, 2, 4, 1, 3, giving heights 2, 5, 8, 3.5 and 6.5 before repeating.
        float height = 2.0f + static_cast<float>((i * 7) % 5) * 1.5f;
        GameObject* object = GameObject::Create("Block");
        object->GetTransform()->SetPosition(
            {side * (10.0f + static_cast<float>(i % 3) * 3.0f), height * 0.5f, i * 5.0f});
        object->GetTransform()->SetLocalScale({3, height, 3});
        // Each block tints its own copy. Setting the colour on the shared material would recolour
        // every block and the lamp posts, which use it directly; the box mesh can stay shared.
        auto material = block->Copy();
        material->SetMainColor(COLORS[i % 3]);
        AddRenderer(object, box, material);
    }
    auto pole = MeshBuilder::Cylinder(0.15f, 6, 10);
    for (int i = 0; i < 10; ++i)
    {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Posts stand at z = 10 to 190 on alternating sides. Count and spacing are written out, so
        // a change of LENGTH needs a change here and in the blocks' loop.
        float z = 10.0f + i * 20.0f;
        GameObject* post = GameObject::Create("Lamp Post");
        post->GetTransform()->SetPosition({side * 6.5f, 3, z});
        AddRenderer(post, pole, block);
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->GetTransform()->SetPosition({side * 5.5f, 6, z});
        // The lamp aims 3.5 across, 6 down and 2 ahead. That is close to vertical, so forward
        // makes a steadier up hint than the world's up.
        lamp->GetTransform()->LookAt({side * 2.0f, 0, z + 2}, Vector3::Forward());
        Light* light = lamp->AddComponent<Light>();
        light->SetType(ELightType::eSpot);
        light->SetRange(12);
        light->SetSpotAngle(70);
        light->SetColor(Color{1, 0.85f, 0.6f, 1});
        light->SetIntensity(1.5f);
        LensFlare* flare = lamp->AddComponent<LensFlare>();
        flare->SetBrightness(0.5f);
        flare->SetColor(Color{1, 0.85f, 0.6f, 1});
    }
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->GetTransform()->SetPosition({-8, 0.5f, 60});
    smoke->GetTransform()->LookAt({-8, 5, 61});
    ParticleSystem* particles = smoke->AddComponent<ParticleSystem>();
    particles->SetEmissionRate(30);
    particles->SetLifetime(3);
    particles->SetSize(0.5f, 2.5f);
    particles->SetColor(Color{1, 0.7f, 0.4f, 0.6f}, Color{0.4f, 0.4f, 0.4f, 0});
}

} // namespace vel
