#include "game/content/CarMeshes.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CockpitMeshes.h"
#include "game/content/MeshKit.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"
#include "game/world/environment/TimeOfDayManager.h"

namespace vel
{

namespace
{

// A side profile in fractions: z from the tail (0) to the nose (1), y of the body's height.
struct Profile
{
    std::vector<Vector2> Lower;
    std::vector<Vector2> Cabin;
};

Profile ProfileOf(EBodyStyle aStyle)
{
    switch (aStyle)
    {
    case EBodyStyle::eCity:
        return {{{0.0f, 0.12f}, {1.0f, 0.12f}, {1.0f, 0.40f}, {0.86f, 0.52f}, {0.05f, 0.55f}, {0.0f, 0.45f}},
                {{0.08f, 0.55f}, {0.80f, 0.52f}, {0.62f, 1.0f}, {0.12f, 1.0f}}};
    case EBodyStyle::eHatchback:
        return {{{0.0f, 0.14f}, {1.0f, 0.14f}, {1.0f, 0.38f}, {0.80f, 0.50f}, {0.04f, 0.55f}, {0.0f, 0.46f}},
                {{0.05f, 0.55f}, {0.74f, 0.51f}, {0.55f, 1.0f}, {0.10f, 0.98f}}};
    case EBodyStyle::eCoupe:
        return {{{0.0f, 0.16f}, {1.0f, 0.14f}, {1.0f, 0.36f}, {0.72f, 0.52f}, {0.10f, 0.57f}, {0.0f, 0.50f}},
                {{0.10f, 0.57f}, {0.68f, 0.53f}, {0.47f, 1.0f}, {0.24f, 0.98f}}};
    case EBodyStyle::eSedan:
        return {{{0.0f, 0.15f}, {1.0f, 0.15f}, {1.0f, 0.38f}, {0.76f, 0.52f}, {0.16f, 0.56f}, {0.0f, 0.52f}},
                {{0.18f, 0.56f}, {0.70f, 0.53f}, {0.56f, 1.0f}, {0.28f, 1.0f}}};
    case EBodyStyle::eRoadster:
        return {{{0.0f, 0.18f}, {1.0f, 0.15f}, {1.0f, 0.40f}, {0.70f, 0.60f}, {0.08f, 0.66f}, {0.0f, 0.58f}},
                {{0.40f, 0.64f}, {0.62f, 0.62f}, {0.52f, 1.0f}, {0.42f, 1.0f}}};
    case EBodyStyle::ePickup:
        return {{{0.0f, 0.22f}, {1.0f, 0.22f}, {1.0f, 0.50f}, {0.80f, 0.58f}, {0.0f, 0.58f}},
                {{0.42f, 0.58f}, {0.76f, 0.58f}, {0.66f, 1.0f}, {0.44f, 1.0f}}};
    case EBodyStyle::eSuv:
        return {{{0.0f, 0.22f}, {1.0f, 0.22f}, {1.0f, 0.48f}, {0.84f, 0.58f}, {0.02f, 0.60f}, {0.0f, 0.52f}},
                {{0.03f, 0.60f}, {0.80f, 0.58f}, {0.66f, 1.0f}, {0.05f, 1.0f}}};
    case EBodyStyle::eMuscle:
        return {{{0.0f, 0.16f}, {1.0f, 0.16f}, {1.0f, 0.45f}, {0.70f, 0.58f}, {0.12f, 0.60f}, {0.0f, 0.55f}},
                {{0.18f, 0.60f}, {0.64f, 0.58f}, {0.50f, 1.0f}, {0.28f, 1.0f}}};
    case EBodyStyle::eSupercar:
        return {{{0.0f, 0.20f}, {1.0f, 0.12f}, {1.0f, 0.28f}, {0.70f, 0.48f}, {0.12f, 0.62f}, {0.0f, 0.60f}},
                {{0.22f, 0.62f}, {0.70f, 0.47f}, {0.46f, 1.0f}, {0.30f, 0.98f}}};
    }
    return {};
}

// An outline in the car's z-y plane pushed across the car's width, centred on x = 0.
std::shared_ptr<Mesh> SideExtrusion(const std::vector<Vector2>& aFractions, float aLength, float aHeight,
                                    float aWidth, const Color& aColor)
{
    std::vector<Vector2> outline;
    outline.reserve(aFractions.size());
    for (const Vector2& point : aFractions)
        outline.emplace_back((point.x - 0.5f) * aLength, point.y * aHeight);
    std::shared_ptr<Mesh> shape = MeshBuilder::Extrusion(outline, aWidth, aColor);
    // The outline's x becomes the car's z; the push runs across the car.
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3(aWidth / 2.0f, 0.0f, 0.0f),
                                          Quaternion::Euler(0.0f, -90.0f, 0.0f), Vector3::One());
    return MeshBuilder::Combine({CombineInstance{shape, -1, turn}});
}

std::shared_ptr<Material> NewMaterial(const char* aShader, const Color& aColor)
{
    std::shared_ptr<Material> material = Material::Create(aShader);
    if (material)
        material->SetMainColor(aColor);
    return material;
}

GameObject* AddRenderer(Transform* aParent, const char* aName, std::shared_ptr<Mesh> aMesh,
                        std::shared_ptr<Material> aMaterial, const Vector3& aPosition = Vector3::Zero())
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(aMaterial));
    return object;
}

struct BodyMeshes
{
    std::shared_ptr<Mesh> Lower, Cabin, Lamp, Plate, Tyre, Rim, Wing;
};

// Each car moves its style's cabin by its own small amounts, so no two bodies are the same.
void Individualise(Profile& aProfile, int aIndex)
{
    const float lean = static_cast<float>((aIndex * 7) % 5 - 2) * 0.015f;
    const float roof = 1.0f - static_cast<float>((aIndex * 3) % 4) * 0.025f;
    for (Vector2& point : aProfile.Cabin)
    {
        point.x += lean;
        if (point.y > 0.9f)
            point.y *= roof;
    }
    const float nose = static_cast<float>((aIndex * 5) % 3 - 1) * 0.04f;
    for (Vector2& point : aProfile.Lower)
        if (point.x >= 1.0f && point.y > 0.2f)
            point.y += nose;
}

bool HasWing(const VehicleDrivingData& aData, int aIndex)
{
    const bool sporty = aData.Style == EBodyStyle::eCoupe || aData.Style == EBodyStyle::eSupercar ||
                        aData.Style == EBodyStyle::eHatchback || aData.Style == EBodyStyle::eSedan;
    return sporty && aIndex >= 14 && aIndex % 2 == 0;
}

// Meshes depend only on the car's data, so every copy of a car shares them.
const BodyMeshes& MeshesOf(const VehicleDrivingData& aData)
{
    const int index = static_cast<int>(&aData - VehicleDrivingTable().data());
    static std::map<std::string, BodyMeshes> sMeshes;
    const std::string key(aData.Key);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    Profile profile = ProfileOf(aData.Style);
    Individualise(profile, index);
    BodyMeshes meshes;
    meshes.Lower = SideExtrusion(profile.Lower, aData.Length, aData.Height, aData.Width, Color(1, 1, 1, 1));
    meshes.Cabin =
        SideExtrusion(profile.Cabin, aData.Length, aData.Height, aData.Width * 0.9f, Color(1, 1, 1, 1));
    meshes.Lamp = MeshBuilder::Box(Vector3(aData.Width * 0.22f, 0.1f, 0.05f));
    meshes.Plate = MeshBuilder::Box(Vector3(0.52f, 0.12f, 0.02f));
    meshes.Tyre = MeshBuilder::Combine({CombineInstance{
        MeshBuilder::Cylinder(aData.WheelRadius, 0.24f, 14), -1,
        Matrix4x4::TRS(Vector3::Zero(), Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::One())}});
    meshes.Rim = MeshBuilder::Combine({CombineInstance{
        MeshBuilder::Cylinder(aData.WheelRadius * 0.62f, 0.26f, 10), -1,
        Matrix4x4::TRS(Vector3::Zero(), Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::One())}});
    if (HasWing(aData, index))
        meshes.Wing = MeshBuilder::Box(Vector3(aData.Width * 0.85f, 0.05f, 0.32f));
    return sMeshes.emplace(key, std::move(meshes)).first->second;
}

GameObject* AddFlare(Transform* aParent, const char* aName, const Vector3& aPosition, const Color& aColor,
                     float aBrightness)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    LensFlare* flare = object->AddComponent<LensFlare>();
    flare->SetColor(aColor);
    flare->SetBrightness(aBrightness);
    return object;
}

// Head and tail lamps: one glowing renderer per end, a flare per lamp, the head lamps' spot
// light and the controller that runs them on the car's root.
struct LampObjects
{
    GameObject* Heads;
    GameObject* Tails;
};

LampObjects AddLamps(Transform* aBody, const BodyMeshes& aMeshes, float aFront, float aLampX, float aLampY)
{
    std::shared_ptr<Material> head = NewMaterial("Lamp", Color(1.0f, 0.97f, 0.85f, 1.0f));
    std::shared_ptr<Material> tail = NewMaterial("Lamp", Color(0.75f, 0.04f, 0.04f, 1.0f));
    const Matrix4x4 left = Matrix4x4::Translate(Vector3(-aLampX, 0.0f, 0.0f));
    const Matrix4x4 right = Matrix4x4::Translate(Vector3(aLampX, 0.0f, 0.0f));
    std::shared_ptr<Mesh> pair = MeshBuilder::Combine(
        {CombineInstance{aMeshes.Lamp, -1, left}, CombineInstance{aMeshes.Lamp, -1, right}});
    GameObject* heads = GameObject::Create("HeadLamps", aBody);
    heads->GetTransform()->SetLocalPosition(Vector3(0.0f, aLampY, aFront + 0.01f));
    heads->AddComponent<MeshFilter>()->SetSharedMesh(pair);
    MeshRenderer* headRenderer = heads->AddComponent<MeshRenderer>();
    headRenderer->SetSharedMaterial(head);
    GameObject* tails = GameObject::Create("TailLamps", aBody);
    tails->GetTransform()->SetLocalPosition(Vector3(0.0f, aLampY + 0.05f, -aFront - 0.01f));
    tails->AddComponent<MeshFilter>()->SetSharedMesh(pair);
    MeshRenderer* tailRenderer = tails->AddComponent<MeshRenderer>();
    tailRenderer->SetSharedMaterial(tail);

    GameObject* root = aBody->Root()->GetGameObject();
    auto* lights = root->AddComponent<PlayerVehicleLightController>();
    lights->FrontLightsRenderer = headRenderer;
    lights->BackLightsRenderer = tailRenderer;
    lights->FrontLightsMaterial = head;
    lights->BackLightsMaterial = tail;
    lights->LampSpan = 2.0f * aFront;
    for (const float side : {-1.0f, 1.0f})
    {
        GameObject* h = AddFlare(aBody, "HeadFlare", Vector3(side * aLampX, aLampY, aFront + 0.15f),
                                 Color(1.0f, 0.95f, 0.82f, 1.0f), 0.22f);
        lights->FrontLightsLensFlare.emplace_back(h->GetComponent<LensFlare>());
        GameObject* t = AddFlare(aBody, "TailFlare", Vector3(side * aLampX, aLampY + 0.05f, -aFront - 0.12f),
                                 Color(1.0f, 0.12f, 0.08f, 1.0f), 0.3f);
        lights->BackLightsLensFlare.emplace_back(t->GetComponent<LensFlare>());
    }
    GameObject* spot = GameObject::Create("HeadLightSource", aBody);
    spot->GetTransform()->SetLocalPosition(Vector3(0.0f, aLampY + 0.3f, aFront + 0.3f));
    Light* light = spot->AddComponent<Light>();
    light->SetType(ELightType::eSpot);
    light->SetColor(Color(1.0f, 0.95f, 0.85f, 1.0f));
    light->SetEnabled(false);
    lights->HeadLightSource = light;
    return {heads, tails};
}

} // namespace

Color CarMeshes::DefaultPaint(int aIndex)
{
    static constexpr Color PALETTE[] = {{0.85f, 0.10f, 0.10f, 1}, {0.10f, 0.35f, 0.85f, 1},
                                        {0.95f, 0.75f, 0.10f, 1}, {0.92f, 0.92f, 0.92f, 1},
                                        {0.12f, 0.12f, 0.14f, 1}, {0.10f, 0.65f, 0.30f, 1},
                                        {0.95f, 0.45f, 0.05f, 1}};
    return PALETTE[static_cast<std::size_t>(aIndex) % std::size(PALETTE)];
}

std::shared_ptr<Material> CarMeshes::NewRimMaterial(const Color& aColor)
{
    return NewMaterial("Diffuse", aColor);
}

std::shared_ptr<Material> CarMeshes::AddBody(Transform* aBody, const VehicleDrivingData& aData,
                                             const Color& aPaint)
{
    const BodyMeshes& meshes = MeshesOf(aData);
    const float groundClearance = aData.WheelRadius * 0.35f;
    std::shared_ptr<Material> paint = NewMaterial("CarBody", aPaint);
    if (!paint)
        paint = NewMaterial("Diffuse", aPaint);
    TimeOfDayManager::AddReflective(paint);
    GameObject* body =
        AddRenderer(aBody, "BodyMesh", meshes.Lower, paint, Vector3(0.0f, groundClearance, 0.0f));
    std::shared_ptr<Material> glass = NewMaterial("CarBody", Color(0.07f, 0.09f, 0.12f, 1.0f));
    if (!glass)
        glass = NewMaterial("Diffuse", Color(0.10f, 0.12f, 0.16f, 1.0f));
    TimeOfDayManager::AddReflective(glass);
    GameObject* cabin =
        AddRenderer(aBody, "Cabin", meshes.Cabin, glass, Vector3(0.0f, groundClearance, 0.0f));
    const float front = aData.Length / 2.0f;
    const float lampY = groundClearance + aData.Height * 0.32f;
    const float lampX = aData.Width / 2.0f - aData.Width * 0.16f;
    const LampObjects lamps = AddLamps(aBody, meshes, front, lampX, lampY);
    GameObject* wing = nullptr;
    if (meshes.Wing)
    {
        const float wingY = groundClearance + aData.Height * 0.78f;
        wing = AddRenderer(aBody, "RearWing", meshes.Wing, paint, Vector3(0.0f, wingY, -front + 0.25f));
    }
    GameObject* plate = AddRenderer(aBody, "PlateMesh", meshes.Plate,
                                    NewMaterial("Diffuse", Color(0.95f, 0.95f, 0.95f, 1.0f)),
                                    Vector3(0.0f, groundClearance + 0.12f, -front - 0.02f));
    GameObject* cockpit = CockpitMeshes::AddCockpit(aBody, aData, groundClearance);

    // Views: the chase cameras see the whole car, the hood camera its bonnet and head lamps,
    // the driver the cockpit and the bonnet through the windscreen.
    auto* parts = aBody->Root()->GetGameObject()->AddComponent<PlayerVehiclePartEnabler>();
    parts->ExterriorList = {body, cabin, lamps.Heads, lamps.Tails, plate};
    if (wing)
        parts->ExterriorList.emplace_back(wing);
    parts->HoodList = {body, lamps.Heads};
    parts->InterriorList = {body, cockpit};
    parts->AllList = parts->ExterriorList;
    parts->AllList.emplace_back(cockpit);
    parts->GarageDisableList = {cockpit};
    cockpit->SetActive(false);
    return paint;
}

std::shared_ptr<Material> CarMeshes::AddWheel(Transform* aAxis, const VehicleDrivingData& aData,
                                              const std::shared_ptr<Material>& aRim)
{
    const BodyMeshes& meshes = MeshesOf(aData);
    AddRenderer(aAxis, "Tyre", meshes.Tyre, NewMaterial("Diffuse", Color(0.06f, 0.06f, 0.06f, 1.0f)));
    AddRenderer(aAxis, "Rim", meshes.Rim, aRim);
    return aRim;
}

} // namespace vel
