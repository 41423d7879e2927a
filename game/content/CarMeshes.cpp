#include "game/content/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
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
#include "game/content/CarBodyShape.h"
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

struct StyleShape
{
    float RearBase, RoofBack, RoofFront, Cowl;
    float NoseY, CowlY, BeltY, DeckY, TailY;
    float RoofWidth;
};

StyleShape StyleOf(EBodyStyle aStyle)
{
    switch (aStyle)
    {
    case EBodyStyle::eCity:
        return {0.05f, 0.10f, 0.60f, 0.80f, 0.42f, 0.52f, 0.55f, 0.55f, 0.50f, 0.80f};
    case EBodyStyle::eHatchback:
        return {0.04f, 0.13f, 0.55f, 0.73f, 0.40f, 0.52f, 0.55f, 0.56f, 0.52f, 0.78f};
    case EBodyStyle::eCoupe:
        return {0.12f, 0.30f, 0.50f, 0.68f, 0.36f, 0.51f, 0.55f, 0.57f, 0.54f, 0.74f};
    case EBodyStyle::eSedan:
        return {0.20f, 0.30f, 0.57f, 0.71f, 0.40f, 0.53f, 0.56f, 0.57f, 0.54f, 0.78f};
    case EBodyStyle::eRoadster:
        return {0.20f, 0.25f, 0.55f, 0.62f, 0.38f, 0.60f, 0.64f, 0.66f, 0.60f, 0.80f};
    case EBodyStyle::ePickup:
        return {0.445f, 0.45f, 0.65f, 0.78f, 0.52f, 0.60f, 0.61f, 0.60f, 0.58f, 0.85f};
    case EBodyStyle::eSuv:
        return {0.03f, 0.08f, 0.66f, 0.80f, 0.50f, 0.60f, 0.62f, 0.62f, 0.58f, 0.85f};
    case EBodyStyle::eMuscle:
        return {0.16f, 0.30f, 0.50f, 0.66f, 0.47f, 0.57f, 0.59f, 0.60f, 0.57f, 0.76f};
    case EBodyStyle::eSupercar:
        return {0.10f, 0.28f, 0.47f, 0.66f, 0.28f, 0.47f, 0.58f, 0.62f, 0.60f, 0.70f};
    }
    return StyleOf(EBodyStyle::eSedan);
}

bool IsOneOf(std::string_view aKey, std::initializer_list<std::string_view> aKeys)
{
    return std::find(aKeys.begin(), aKeys.end(), aKey) != aKeys.end();
}

// The style's proportions, moved by each car's own small amounts so that no two bodies match.
CarBodyShape ShapeOf(const VehicleDrivingData& aData, int aIndex)
{
    const StyleShape style = StyleOf(aData.Style);
    CarBodyShape s;
    s.Length = aData.Length;
    s.Width = aData.Width;
    s.Height = aData.Height;
    s.WheelRadius = aData.WheelRadius;
    s.TyreWidth = 0.24f;
    s.FrontAxle = aData.Length / 2.0f - 0.75f;
    s.RearAxle = -s.FrontAxle;
    s.Track = aData.Width / 2.0f - 0.12f;
    s.Clearance = aData.WheelRadius * 0.45f;
    const float lean = static_cast<float>((aIndex * 7) % 5 - 2) * 0.012f;
    s.RearBase = style.RearBase;
    s.RoofBack = style.RoofBack + lean;
    s.RoofFront = style.RoofFront + lean;
    s.Cowl = style.Cowl + static_cast<float>((aIndex * 3) % 3 - 1) * 0.012f;
    s.NoseY = style.NoseY + static_cast<float>((aIndex * 5) % 3 - 1) * 0.03f;
    s.CowlY = style.CowlY;
    s.BeltY = style.BeltY + static_cast<float>(aIndex % 2) * 0.015f;
    s.DeckY = style.DeckY;
    s.TailY = style.TailY + static_cast<float>((aIndex * 3) % 4 - 1) * 0.015f;
    s.RoofWidth = style.RoofWidth + static_cast<float>(aIndex % 3 - 1) * 0.025f;
    s.OpenTop = aData.Style == EBodyStyle::eRoadster;
    s.Bed = aData.Style == EBodyStyle::ePickup;
    s.BPillar = aData.Style != EBodyStyle::eCoupe && aData.Style != EBodyStyle::eSupercar;
    const bool sporty = aData.Style == EBodyStyle::eCoupe || aData.Style == EBodyStyle::eSupercar ||
                        aData.Style == EBodyStyle::eHatchback || aData.Style == EBodyStyle::eSedan;
    s.Wing = sporty && aIndex >= 14 && aIndex % 2 == 0;
    s.RoundLamps =
        IsOneOf(aData.Key, {"MiniCooper", "Porche911", "BMW_e30", "FordMustangBoss", "smart_fortwo"});
    s.Stripes = aData.Style == EBodyStyle::eMuscle || IsOneOf(aData.Key, {"MiniCooper", "FordFocusRS"});
    s.Scoop = aData.Style == EBodyStyle::eMuscle || IsOneOf(aData.Key, {"SubaruImpreza22bsti"});
    return s;
}

int SpokesOf(int aIndex)
{
    return 5 + aIndex % 3;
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

// Paint takes the car's paint material; the cabin (glass, pillars, plate) an untinted one.
struct BodyMeshes
{
    CarBodyShape Shape;
    std::shared_ptr<Mesh> Paint, Cabin, HeadLamps, TailLamps, Wheel;
};

// Meshes depend only on the car's data, so every copy of a car shares them.
const BodyMeshes& MeshesOf(const VehicleDrivingData& aData)
{
    const int index = static_cast<int>(&aData - VehicleDrivingTable().data());
    static std::map<std::string, BodyMeshes> sMeshes;
    const std::string key(aData.Key);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    BodyMeshes meshes;
    meshes.Shape = ShapeOf(aData, index);
    MeshKit paint, cabin, heads, tails;
    meshes.Shape.AddBody(paint, cabin, Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.05f, 0.065f, 0.085f, 1.0f));
    meshes.Shape.AddHeadLamps(heads, Color(1.0f, 1.0f, 1.0f, 1.0f));
    meshes.Shape.AddTailLamps(tails, Color(1.0f, 1.0f, 1.0f, 1.0f));
    meshes.Paint = paint.Build(key + "Body");
    meshes.Cabin = cabin.Build(key + "Cabin");
    meshes.HeadLamps = heads.Build(key + "HeadLamps");
    meshes.TailLamps = tails.Build(key + "TailLamps");
    meshes.Wheel = CarBodyShape::WheelMesh(aData.WheelRadius, meshes.Shape.TyreWidth, SpokesOf(index));
    return sMeshes.emplace(key, std::move(meshes)).first->second;
}

// The painted body and the cabin; the paint material is the car's own.
void AddShell(Transform* aBody, const BodyMeshes& aMeshes, const Color& aPaint,
              std::shared_ptr<Material>& aMaterial, GameObject*& aBodyObject, GameObject*& aCabinObject)
{
    aMaterial = NewMaterial("CarBody", aPaint);
    if (!aMaterial)
        aMaterial = NewMaterial("Diffuse", aPaint);
    TimeOfDayManager::AddReflective(aMaterial);
    aBodyObject = AddRenderer(aBody, "BodyMesh", aMeshes.Paint, aMaterial);
    std::shared_ptr<Material> glass = NewMaterial("CarBody", Color(1.0f, 1.0f, 1.0f, 1.0f));
    if (!glass)
        glass = NewMaterial("Diffuse", Color(1.0f, 1.0f, 1.0f, 1.0f));
    TimeOfDayManager::AddReflective(glass);
    aCabinObject = AddRenderer(aBody, "Cabin", aMeshes.Cabin, glass);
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

LampObjects AddLamps(Transform* aBody, const BodyMeshes& aMeshes)
{
    const CarBodyShape& shape = aMeshes.Shape;
    std::shared_ptr<Material> head = NewMaterial("Lamp", Color(1.0f, 0.97f, 0.85f, 1.0f));
    std::shared_ptr<Material> tail = NewMaterial("Lamp", Color(0.75f, 0.04f, 0.04f, 1.0f));
    GameObject* heads = AddRenderer(aBody, "HeadLamps", aMeshes.HeadLamps, head);
    GameObject* tails = AddRenderer(aBody, "TailLamps", aMeshes.TailLamps, tail);
    MeshRenderer* headRenderer = heads->GetComponent<MeshRenderer>();
    MeshRenderer* tailRenderer = tails->GetComponent<MeshRenderer>();

    GameObject* root = aBody->Root()->GetGameObject();
    auto* lights = root->AddComponent<PlayerVehicleLightController>();
    lights->FrontLightsRenderer = headRenderer;
    lights->BackLightsRenderer = tailRenderer;
    lights->FrontLightsMaterial = head;
    lights->BackLightsMaterial = tail;
    const float front = shape.Front();
    lights->LampSpan = 2.0f * front;
    for (const float side : {-1.0f, 1.0f})
    {
        GameObject* h =
            AddFlare(aBody, "HeadFlare", Vector3(side * shape.LampX(), shape.HeadLampY(), front + 0.15f),
                     Color(1.0f, 0.95f, 0.82f, 1.0f), 0.22f);
        lights->FrontLightsLensFlare.emplace_back(h->GetComponent<LensFlare>());
        GameObject* t =
            AddFlare(aBody, "TailFlare", Vector3(side * shape.LampX(), shape.TailLampY(), -front - 0.12f),
                     Color(1.0f, 0.12f, 0.08f, 1.0f), 0.3f);
        lights->BackLightsLensFlare.emplace_back(t->GetComponent<LensFlare>());
    }
    GameObject* spot = GameObject::Create("HeadLightSource", aBody);
    spot->GetTransform()->SetLocalPosition(Vector3(0.0f, shape.HeadLampY() + 0.3f, front + 0.3f));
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
    static constexpr Color PALETTE[] = {
        {0.85f, 0.10f, 0.10f, 1}, {0.10f, 0.35f, 0.85f, 1}, {0.95f, 0.75f, 0.10f, 1},
        {0.92f, 0.92f, 0.92f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.10f, 0.65f, 0.30f, 1},
        {0.95f, 0.45f, 0.05f, 1}, {0.55f, 0.57f, 0.6f, 1},  {0.45f, 0.08f, 0.12f, 1},
        {0.05f, 0.6f, 0.75f, 1},  {0.08f, 0.14f, 0.35f, 1}, {0.6f, 0.8f, 0.15f, 1},
        {0.98f, 0.98f, 0.96f, 1}, {0.35f, 0.18f, 0.55f, 1}};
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
    std::shared_ptr<Material> paint;
    GameObject* body = nullptr;
    GameObject* cabin = nullptr;
    AddShell(aBody, meshes, aPaint, paint, body, cabin);
    const LampObjects lamps = AddLamps(aBody, meshes);
    GameObject* cockpit =
        CockpitMeshes::AddCockpit(aBody, aData, meshes.Shape, paint, aData.WheelRadius * 0.35f);

    // Views: the chase cameras see the whole car, the hood camera its bonnet and head lamps,
    // the driver the cockpit alone, which closes the cabin round the seat: the body's waist-high
    // top would floor the cabin at the driver's elbows. The body's outer faces turn away from a
    // camera inside it, so the roof and doors never block the hood view.
    auto* parts = aBody->Root()->GetGameObject()->AddComponent<PlayerVehiclePartEnabler>();
    parts->ExterriorList = {body, cabin, lamps.Heads, lamps.Tails};
    parts->HoodList = {body, lamps.Heads};
    parts->InterriorList = {cockpit};
    parts->AllList = parts->ExterriorList;
    parts->AllList.emplace_back(cockpit);
    parts->GarageDisableList = {cockpit};
    cockpit->SetActive(false);
    return paint;
}

std::shared_ptr<Material> CarMeshes::AddLook(Transform* aBody, const VehicleDrivingData& aData,
                                             const Color& aPaint)
{
    const BodyMeshes& meshes = MeshesOf(aData);
    std::shared_ptr<Material> paint;
    GameObject* body = nullptr;
    GameObject* cabin = nullptr;
    AddShell(aBody, meshes, aPaint, paint, body, cabin);
    AddRenderer(aBody, "HeadLamps", meshes.HeadLamps, NewMaterial("Lamp", Color(1.0f, 0.97f, 0.85f, 1.0f)));
    AddRenderer(aBody, "TailLamps", meshes.TailLamps, NewMaterial("Lamp", Color(0.75f, 0.04f, 0.04f, 1.0f)));
    return paint;
}

std::shared_ptr<Material> CarMeshes::AddWheel(Transform* aAxis, const VehicleDrivingData& aData,
                                              const std::shared_ptr<Material>& aRim)
{
    // Tyre and rim in one mesh: the tyre's vertex colour is nearly black, so the rim's paint
    // leaves it black.
    AddRenderer(aAxis, "Wheel", MeshesOf(aData).Wheel, aRim);
    return aRim;
}

} // namespace vel
