#include "game/content/TrafficCarContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/LensFlare.h"
#include "game/content/MeshKit.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "game/world/traffic/TrafficCatalogue.h"

#include <cmath>
#include <map>
#include <string>

namespace vel::TrafficCarContent
{
namespace
{

using TrafficCatalogue::EBodyType;
using TrafficCatalogue::Model;

Color FromHex(unsigned aColor)
{
    return Color(static_cast<float>((aColor >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((aColor >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(aColor & 0xFF) / 255.0f);
}

bool IsHeavy(EBodyType aBody)
{
    return aBody == EBodyType::eTruck || aBody == EBodyType::eBus || aBody == EBodyType::eVan;
}

std::shared_ptr<Mesh> BodyMesh(const Model& aModel)
{
    static std::map<std::string, std::shared_ptr<Mesh>> sMeshes;
    const std::string key(aModel.Template);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    const Color paint = FromHex(aModel.Color);
    const Color glass(0.15f, 0.18f, 0.22f);
    const float w = aModel.Width, h = aModel.Height, l = aModel.Length;
    MeshKit kit;
    if (aModel.Body == EBodyType::eTruck)
    {
        // Cab in front, trailer behind.
        const float cab = std::min(2.4f, l * 0.3f);
        kit.Box(Vector3(0.0f, h * 0.45f, l / 2.0f - cab / 2.0f), Vector3(w, h * 0.8f, cab), paint);
        kit.Box(Vector3(0.0f, h * 0.62f, l / 2.0f - cab + 0.02f), Vector3(w * 0.9f, h * 0.3f, 0.05f), glass);
        kit.Box(Vector3(0.0f, h * 0.55f, -cab / 2.0f), Vector3(w, h * 0.9f, l - cab - 0.3f),
                Color(0.85f, 0.85f, 0.82f));
    }
    else if (IsHeavy(aModel.Body))
    {
        kit.Box(Vector3(0.0f, h * 0.55f, 0.0f), Vector3(w, h * 0.85f, l), paint);
        kit.Box(Vector3(0.0f, h * 0.72f, 0.0f), Vector3(w + 0.02f, h * 0.25f, l * 0.9f), glass);
    }
    else
    {
        const float lower = h * 0.5f;
        kit.Box(Vector3(0.0f, 0.25f + lower / 2.0f, 0.0f), Vector3(w, lower, l), paint);
        const float cabin = aModel.Body == EBodyType::eWagon || aModel.Body == EBodyType::eSuv ? 0.65f : 0.5f;
        const float cabinOffset = aModel.Body == EBodyType::ePickup ? l * 0.15f : -l * 0.05f;
        kit.Box(Vector3(0.0f, 0.25f + lower + (h - lower - 0.25f) / 2.0f, cabinOffset),
                Vector3(w * 0.88f, h - lower - 0.25f, l * cabin), glass);
    }
    // Lamps: white at the nose, red at the tail.
    for (float side : {-1.0f, 1.0f})
    {
        kit.Box(Vector3(side * (w / 2.0f - 0.3f), 0.7f, l / 2.0f), Vector3(0.35f, 0.15f, 0.05f),
                Color(1.0f, 1.0f, 0.9f));
        kit.Box(Vector3(side * (w / 2.0f - 0.3f), 0.8f, -l / 2.0f), Vector3(0.35f, 0.15f, 0.05f),
                Color(0.8f, 0.05f, 0.05f));
    }
    std::shared_ptr<Mesh> mesh = kit.Build(key);
    sMeshes.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<Mesh> WheelMesh(float aWidth)
{
    static std::map<int, std::shared_ptr<Mesh>> sMeshes;
    const int key = static_cast<int>(aWidth * 100.0f);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    MeshKit kit;
    for (float side : {-1.0f, 1.0f})
        kit.Cylinder(Vector3(side * (aWidth / 2.0f - 0.15f), 0.0f, 0.0f), 0.35f, 0.25f, 10,
                     Color(0.08f, 0.08f, 0.08f), Vector3(0.0f, 0.0f, 90.0f));
    std::shared_ptr<Mesh> mesh = kit.Build("Wheels");
    sMeshes.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<Mesh> ShadowMesh()
{
    static std::shared_ptr<Mesh> sMesh = []
    {
        MeshKit kit;
        kit.Box(Vector3::Zero(), Vector3(1.0f, 0.01f, 1.0f), Color(0.05f, 0.05f, 0.05f));
        return kit.Build("Shadow");
    }();
    return sMesh;
}

// A two-tone horn: a car's higher and brighter, a truck's lower.
std::shared_ptr<AudioClip> HornClip(bool aTruck)
{
    static std::shared_ptr<AudioClip> sClips[2];
    std::shared_ptr<AudioClip>& clip = sClips[aTruck ? 1 : 0];
    if (clip)
        return clip;
    constexpr int RATE = 22050;
    const int count = RATE / 2;
    std::vector<float> samples(static_cast<std::size_t>(count));
    const float f1 = aTruck ? 220.0f : 410.0f;
    const float f2 = aTruck ? 277.0f : 500.0f;
    for (int i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float s = std::sin(6.2831853f * f1 * t) + 0.8f * std::sin(6.2831853f * f2 * t);
        samples[static_cast<std::size_t>(i)] = 0.3f * (s > 0.0f ? std::min(s, 1.0f) : std::max(s, -1.0f));
    }
    clip = AudioClip::CreateFloat(aTruck ? "TruckHorn" : "CarHorn", std::move(samples), 1, RATE);
    return clip;
}

GameObject* Child(GameObject& aParent, const char* aName, int aLayer, const Vector3& aPosition)
{
    GameObject* child = GameObject::Create(aName, aParent.GetTransform());
    child->SetLayer(aLayer);
    child->GetTransform()->SetLocalPosition(aPosition);
    return child;
}

GameObject* Flare(GameObject& aParent, const char* aName, const Vector3& aPosition, const Color& aColor,
                  float aBrightness)
{
    GameObject* object = Child(aParent, aName, LayerTable::IGNORE_RAYCAST, aPosition);
    LensFlare* flare = object->AddComponent<LensFlare>();
    flare->SetColor(aColor);
    flare->SetBrightness(aBrightness);
    return object;
}

// Flares at the lamp boxes of BodyMesh: the outer pair of each group first (a far car shows
// only those), then a dimmer inner pair.
void AddLampFlares(GameObject& aBody, const Model& aModel, AIVehicleBackLights& aLights)
{
    const float w = aModel.Width, l = aModel.Length;
    const Color tail(1.0f, 0.1f, 0.06f, 1.0f);
    const Color head(1.0f, 0.95f, 0.8f, 1.0f);
    const Color amber(1.0f, 0.6f, 0.1f, 1.0f);
    for (const float inset : {0.3f, 0.55f})
    {
        const float weight = inset < 0.4f ? 1.0f : 0.5f;
        for (const float side : {-1.0f, 1.0f})
        {
            const float x = side * (w / 2.0f - inset);
            aLights.BackLights.emplace_back(
                Flare(aBody, "TailFlare", Vector3(x, 0.8f, -l / 2.0f - 0.1f), tail, 0.45f * weight)
                    ->GetComponent<LensFlare>());
            aLights.HeadLamps.emplace_back(
                Flare(aBody, "HeadFlare", Vector3(x, 0.7f, l / 2.0f + 0.1f), head, 0.55f * weight)
                    ->GetComponent<LensFlare>());
        }
    }
    for (const float side : {-1.0f, 1.0f})
    {
        auto& group = side < 0.0f ? aLights.LeftSignals : aLights.RightSignals;
        for (const float end : {1.0f, -1.0f})
            group.emplace_back(Flare(aBody, "SignalFlare",
                                     Vector3(side * (w / 2.0f - 0.05f), 0.75f, end * (l / 2.0f + 0.05f)),
                                     amber, 0.4f)
                                   ->GetComponent<LensFlare>());
    }
}

GameObject* BuildCar(const Model& aModel)
{
    GameObject* root = GameObject::Create(std::string(aModel.Template));
    root->SetLayer(LayerTable::AI_VEHICLE);
    AIVehicle* car = root->AddComponent<AIVehicle>();
    car->mMinSpeed = aModel.MinSpeed;
    car->mMaxSpeed = aModel.MaxSpeed;
    car->TruckHorn = aModel.TruckHorn;
    car->mBackLightController = root->AddComponent<AIVehicleBackLights>();
    car->mBackLightController->Vehicle = car;

    GameObject* collider =
        Child(*root, "Collider", LayerTable::AI_VEHICLE, Vector3(0.0f, aModel.Height / 2.0f, 0.0f));
    BoxCollider* body = collider->AddComponent<BoxCollider>();
    body->SetSize(Vector3(aModel.Width, aModel.Height, aModel.Length));
    car->ColliderTransform = collider->GetTransform();

    for (bool front : {true, false})
    {
        GameObject* overtake = Child(
            *root, front ? "FrontOvertake" : "BackOvertake", LayerTable::OVERTAKE_COLLIDER,
            Vector3(0.0f, aModel.Height / 2.0f, (front ? 1.0f : -1.0f) * (aModel.Length / 2.0f - 0.5f)));
        // Solid on its own layer, so the player car's front rays (which pass through triggers)
        // find it; no other query's mask holds that layer.
        BoxCollider* box = overtake->AddComponent<BoxCollider>();
        box->SetSize(Vector3(aModel.Width + (front ? 1.5f : 2.0f), aModel.Height, 1.0f));
        (front ? car->FrontOvertakeColliderTransform : car->BackOvertakeColliderTransform) =
            overtake->GetTransform();
    }

    GameObject* rotation = Child(*root, "Body", LayerTable::AI_VEHICLE, Vector3::Zero());
    MeshKit::Attach(*rotation, BodyMesh(aModel));
    car->RotationTransform = rotation->GetTransform();

    const float axle = aModel.Length / 2.0f - (IsHeavy(aModel.Body) ? 1.3f : 0.9f);
    GameObject* frontWheels =
        Child(*rotation, "FrontWheels", LayerTable::AI_VEHICLE, Vector3(0.0f, 0.35f, axle));
    GameObject* backWheels =
        Child(*rotation, "BackWheels", LayerTable::AI_VEHICLE, Vector3(0.0f, 0.35f, -axle));
    MeshKit::Attach(*frontWheels, WheelMesh(aModel.Width));
    MeshKit::Attach(*backWheels, WheelMesh(aModel.Width));
    car->ForwardWheels = frontWheels->GetTransform();
    car->BackwardWheels = backWheels->GetTransform();
    if (aModel.Length > 10.0f)
    {
        GameObject* middle =
            Child(*rotation, "MiddleWheels", LayerTable::AI_VEHICLE, Vector3(0.0f, 0.35f, -axle + 1.4f));
        MeshKit::Attach(*middle, WheelMesh(aModel.Width));
        car->OtherWheels.emplace_back(middle->GetTransform());
    }

    // Offset to the road-direction side, so the blob mirrors for oncoming cars.
    GameObject* shadow = Child(*root, "Shadow", LayerTable::IGNORE_RAYCAST, Vector3(0.1f, 0.02f, 0.0f));
    shadow->GetTransform()->SetLocalScale(Vector3(aModel.Width + 0.3f, 1.0f, aModel.Length + 0.3f));
    MeshKit::Attach(*shadow, ShadowMesh());
    car->ShadowPlane = shadow;

    AddLampFlares(*rotation, aModel, *car->mBackLightController);

    GameObject* hornObject =
        Child(*root, "Horn", LayerTable::IGNORE_RAYCAST, Vector3(0.0f, 1.0f, aModel.Length / 2.0f));
    AudioSource* horn = hornObject->AddComponent<AudioSource>();
    horn->SetClip(HornClip(aModel.TruckHorn));
    horn->SetLoop(true);
    horn->SetPlayOnAwake(false);
    car->HornaSound = horn;
    return root;
}

} // namespace

void RegisterTemplates()
{
    for (const Model& model : TrafficCatalogue::MODELS)
        Templates::Register(std::string(model.Template), [&model] { return BuildCar(model); });
}

} // namespace vel::TrafficCarContent
