#include "game/content/TrafficCarContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/CarBodyShape.h"
#include "game/content/MeshKit.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "game/world/traffic/TrafficCatalogue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

// A box van or lorry rather than a people carrier.
bool IsBoxy(const Model& aModel)
{
    return aModel.Body == EBodyType::eTruck || aModel.Body == EBodyType::eBus || aModel.Height > 2.5f;
}

float WheelRadiusOf(const Model& aModel)
{
    return IsBoxy(aModel) ? 0.5f : 0.33f;
}

float AxleOf(const Model& aModel)
{
    return aModel.Length / 2.0f - (IsHeavy(aModel.Body) ? 1.3f : 0.9f);
}

const Color GLASS(0.06f, 0.075f, 0.1f, 1.0f);
const Color DARK(0.03f, 0.03f, 0.035f, 0.1f);
const Color RIM(0.62f, 0.63f, 0.66f, 0.6f);
const Color HEAD(1.0f, 0.97f, 0.86f, 1.0f);
const Color TAIL(0.8f, 0.06f, 0.05f, 1.0f);
const Color AMBER(1.0f, 0.55f, 0.08f, 1.0f);

CarBodyShape CarShapeOf(const Model& aModel)
{
    CarBodyShape s;
    s.Length = aModel.Length;
    s.Width = aModel.Width;
    s.Height = aModel.Height;
    s.WheelRadius = WheelRadiusOf(aModel);
    s.TyreWidth = 0.22f;
    s.FrontAxle = AxleOf(aModel);
    s.RearAxle = -s.FrontAxle;
    s.Track = aModel.Width / 2.0f - 0.15f;
    s.Clearance = 0.15f;
    // The catalogue's order gives each model its own small lean of the cabin.
    const auto index = static_cast<int>(&aModel - TrafficCatalogue::MODELS.data());
    const float lean = static_cast<float>(index % 3 - 1) * 0.015f;
    auto set = [&s, lean](float aRear, float aBack, float aFront, float aCowl, float aNose, float aCowlY,
                          float aBelt, float aDeck, float aTail, float aRoof)
    {
        s.RearBase = aRear;
        s.RoofBack = aBack + lean;
        s.RoofFront = aFront + lean;
        s.Cowl = aCowl;
        s.NoseY = aNose;
        s.CowlY = aCowlY;
        s.BeltY = aBelt;
        s.DeckY = aDeck;
        s.TailY = aTail;
        s.RoofWidth = aRoof;
    };
    switch (aModel.Body)
    {
    case EBodyType::eHatchback:
        set(0.04f, 0.13f, 0.56f, 0.74f, 0.42f, 0.53f, 0.56f, 0.57f, 0.53f, 0.8f);
        break;
    case EBodyType::eWagon:
        set(0.03f, 0.07f, 0.58f, 0.72f, 0.42f, 0.54f, 0.57f, 0.58f, 0.55f, 0.82f);
        break;
    case EBodyType::eSuv:
        set(0.03f, 0.08f, 0.64f, 0.79f, 0.5f, 0.6f, 0.62f, 0.62f, 0.58f, 0.86f);
        break;
    case EBodyType::ePickup:
        set(0.445f, 0.45f, 0.65f, 0.78f, 0.52f, 0.6f, 0.61f, 0.6f, 0.58f, 0.86f);
        s.Bed = true;
        break;
    case EBodyType::eLimousine:
        set(0.16f, 0.24f, 0.64f, 0.75f, 0.42f, 0.55f, 0.57f, 0.58f, 0.55f, 0.8f);
        break;
    case EBodyType::eVan:
        set(0.02f, 0.04f, 0.8f, 0.9f, 0.44f, 0.5f, 0.5f, 0.5f, 0.5f, 0.92f);
        break;
    default:
        set(0.2f, 0.3f, 0.57f, 0.71f, 0.42f, 0.54f, 0.57f, 0.58f, 0.55f, 0.8f);
        break;
    }
    return s;
}

// The wheels are part of the body's mesh; each vertex of a wheel carries its hub (the unit
// direction of the hub's (0, y, z) and its distance), so the body's shader turns it about the
// axle by the car's "_WheelAngle".
void AddWheels(MeshKit& aKit, const Model& aModel, std::initializer_list<float> aAxles)
{
    const float r = WheelRadiusOf(aModel);
    const float width = IsBoxy(aModel) ? 0.36f : 0.22f;
    for (const float z : aAxles)
        for (const float side : {-1.0f, 1.0f})
        {
            MeshKit wheel;
            CarBodyShape::AddWheel(wheel, Vector3(side * (aModel.Width / 2.0f - width / 2.0f - 0.02f), r, z),
                                   r, width, 0, RIM);
            std::shared_ptr<Mesh> mesh = wheel.Build("Wheel");
            const Vector3 hub(0.0f, r, z);
            const Vector3 direction = hub.Normalized();
            mesh->SetTangents(std::vector<Vector4>(
                mesh->Vertices().size(), Vector4(direction.x, direction.y, direction.z, hub.Magnitude())));
            aKit.Add(mesh, Matrix4x4::Identity());
        }
}

// Lorries and buses: boxes with a glazed cab, bumpers, lamps low at the corners.
void AddBoxyBody(MeshKit& aBody, MeshKit& aLamps, const Model& aModel, const Color& aPaint)
{
    const float w = aModel.Width, h = aModel.Height, l = aModel.Length;
    const float front = l / 2.0f, floor = 0.55f;
    const Color white(0.76f, 0.76f, 0.74f, 0.6f);
    if (aModel.Body == EBodyType::eBus)
    {
        aBody.Box(Vector3(0.0f, (floor + h) / 2.0f, 0.0f), Vector3(w, h - floor, l), aPaint);
        for (const float side : {-1.0f, 1.0f})
        {
            aBody.Box(Vector3(side * (w / 2.0f + 0.005f), h * 0.68f, -0.3f),
                      Vector3(0.01f, h * 0.3f, l - 1.6f), GLASS);
            for (float z = -front + 1.0f; z < front - 1.5f; z += 1.5f)
                aBody.Box(Vector3(side * (w / 2.0f + 0.01f), h * 0.68f, z), Vector3(0.012f, h * 0.3f, 0.12f),
                          DARK);
        }
        aBody.Box(Vector3(0.0f, h * 0.62f, front + 0.005f), Vector3(w * 0.92f, h * 0.5f, 0.01f), GLASS);
        aBody.Box(Vector3(0.0f, h * 0.7f, -front - 0.005f), Vector3(w * 0.8f, h * 0.3f, 0.01f), GLASS);
    }
    else
    {
        // Cab in front; behind it a box (lorries, box vans) or a flat bed.
        const float cab = aModel.Length > 10.0f ? 2.3f : 2.0f;
        const float cabH = aModel.Length > 10.0f ? h * 0.82f : h * 0.8f;
        const float cabZ = front - cab / 2.0f;
        aBody.Box(Vector3(0.0f, (floor + cabH) / 2.0f, cabZ), Vector3(w, cabH - floor, cab), aPaint);
        aBody.Box(Vector3(0.0f, cabH + 0.1f, cabZ - 0.2f), Vector3(w * 0.9f, 0.2f, cab - 0.6f), aPaint);
        aBody.Box(Vector3(0.0f, floor + (cabH - floor) * 0.72f, front + 0.005f),
                  Vector3(w * 0.9f, (cabH - floor) * 0.4f, 0.01f), GLASS);
        for (const float side : {-1.0f, 1.0f})
            aBody.Box(Vector3(side * (w / 2.0f + 0.005f), floor + (cabH - floor) * 0.72f, cabZ + 0.3f),
                      Vector3(0.01f, (cabH - floor) * 0.35f, cab * 0.45f), GLASS);
        aBody.Box(Vector3(0.0f, floor + 0.45f, front + 0.01f), Vector3(w * 0.6f, 0.5f, 0.02f), DARK);
        const float rest = l - cab - 0.25f;
        const float restZ = -front + rest / 2.0f;
        aBody.Box(Vector3(0.0f, floor - 0.1f, restZ), Vector3(w * 0.7f, 0.25f, rest), DARK);
        if (aModel.Template == "MB_Unimog_U5023_2013")
        {
            aBody.Box(Vector3(0.0f, floor + 0.1f, restZ), Vector3(w, 0.12f, rest), DARK);
            for (const float side : {-1.0f, 1.0f})
                aBody.Box(Vector3(side * (w / 2.0f - 0.04f), floor + 0.4f, restZ), Vector3(0.08f, 0.5f, rest),
                          aPaint);
            aBody.Box(Vector3(0.0f, floor + 0.4f, -front + 0.04f), Vector3(w, 0.5f, 0.08f), aPaint);
        }
        else
        {
            const float boxH = h - floor - 0.15f;
            aBody.Box(Vector3(0.0f, floor + 0.15f + boxH / 2.0f, restZ), Vector3(w, boxH, rest), white);
            // Rails at the box's top and foot and ribs down its sides: the light picks out its
            // edges, so the box reads as a box and not as a white cut-out.
            const Color rail(0.32f, 0.33f, 0.35f, 0.4f);
            for (const float y : {floor + 0.2f, h - 0.04f})
                aBody.Box(Vector3(0.0f, y, restZ), Vector3(w + 0.03f, 0.08f, rest + 0.03f), rail);
            for (const float side : {-1.0f, 1.0f})
                for (float z = restZ - rest / 2.0f + 0.6f; z < restZ + rest / 2.0f - 0.3f; z += 1.2f)
                    aBody.Box(Vector3(side * (w / 2.0f + 0.01f), floor + 0.15f + boxH / 2.0f, z),
                              Vector3(0.02f, boxH - 0.1f, 0.06f), rail);
            aBody.Box(Vector3(0.0f, floor + 0.15f + boxH / 2.0f, -front - 0.005f),
                      Vector3(0.02f, boxH, 0.01f), DARK);
        }
    }
    aBody.Box(Vector3(0.0f, floor - 0.05f, front), Vector3(w, 0.25f, 0.12f), DARK);
    aBody.Box(Vector3(0.0f, floor - 0.05f, -front), Vector3(w, 0.2f, 0.1f), DARK);
    for (const float side : {-1.0f, 1.0f})
    {
        const float x = side * (w / 2.0f - 0.3f);
        aLamps.Box(Vector3(x, floor + 0.2f, front + 0.01f), Vector3(0.4f, 0.16f, 0.04f), HEAD);
        aLamps.Box(Vector3(x, floor + 0.25f, -front - 0.01f), Vector3(0.35f, 0.16f, 0.04f), TAIL);
        aLamps.Box(Vector3(side * (w / 2.0f - 0.06f), floor + 0.2f, front + 0.01f),
                   Vector3(0.1f, 0.1f, 0.04f), AMBER);
        aLamps.Box(Vector3(side * (w / 2.0f - 0.06f), floor + 0.25f, -front - 0.01f),
                   Vector3(0.1f, 0.1f, 0.04f), AMBER);
    }
    const float axle = AxleOf(aModel);
    if (aModel.Length > 10.0f)
        AddWheels(aBody, aModel, {axle, -axle + 1.4f, -axle});
    else
        AddWheels(aBody, aModel, {axle, -axle});
}

// The body in one mesh of two parts: paint, glass, trim, wheels and the blob shadow in the
// first, the lamps in the second, so that a car costs two draws and its lamps can glow.
std::shared_ptr<Mesh> MakeBodyMesh(const Model& aModel)
{
    const std::string key(aModel.Template);
    const Color paint = FromHex(aModel.Color);
    MeshKit body, lamps;
    if (IsBoxy(aModel))
        AddBoxyBody(body, lamps, aModel, paint);
    else
    {
        const CarBodyShape shape = CarShapeOf(aModel);
        shape.AddBody(body, body, paint, GLASS);
        shape.AddHeadLamps(lamps, HEAD);
        shape.AddTailLamps(lamps, TAIL);
        shape.AddIndicators(lamps, AMBER);
        AddWheels(body, aModel, {shape.FrontAxle, shape.RearAxle});
    }
    const float hw = aModel.Width / 2.0f + 0.12f, hl = aModel.Length / 2.0f + 0.15f;
    body.Quad(Vector3(-hw, 0.015f, -hl), Vector3(hw, 0.015f, -hl), Vector3(hw, 0.015f, hl),
              Vector3(-hw, 0.015f, hl), Color(0.035f, 0.035f, 0.04f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    std::shared_ptr<Mesh> mesh = MeshBuilder::Combine(
        {CombineInstance{body.Build(key + "Body")}, CombineInstance{lamps.Build(key + "Lamps")}}, false);
    mesh->SetName(key);
    return mesh;
}

// Built once per model for the run; made again from the model for a new device, so it keeps no
// CPU copy once uploaded.
std::shared_ptr<Mesh> BodyMesh(const Model& aModel)
{
    static std::map<std::string, std::shared_ptr<Mesh>> sMeshes;
    const std::string key(aModel.Template);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    std::shared_ptr<Mesh> mesh = MakeBodyMesh(aModel);
    const Model* model = &aModel;
    if (model >= TrafficCatalogue::MODELS.data() &&
        model < TrafficCatalogue::MODELS.data() + TrafficCatalogue::MODELS.size())
        mesh->SetDeviceOnly([model] { return MakeBodyMesh(*model); });
    // Its coarse level now too: the models wait outside the scene, and the first of a model
    // seen far away must not simplify it in a race frame.
    mesh->FarLevel();
    mesh->UploadNow();
    sMeshes.emplace(key, mesh);
    return mesh;
}

// Every traffic car shares the body's material (its paint is in the vertex colours) and one
// of two lamp materials, lit or dark.
struct TrafficMaterials
{
    std::shared_ptr<Material> Body, LampsOff, LampsOn;
};

const TrafficMaterials& Materials()
{
    static const TrafficMaterials sMaterials = []
    {
        TrafficMaterials m;
        m.Body = Material::Create("CarBody");
        if (!m.Body)
            m.Body = Material::Create("Diffuse");
        if (m.Body)
            m.Body->SetName("TrafficBody");
        m.LampsOff = Material::Create("Lamp");
        m.LampsOn = Material::Create("Lamp");
        if (m.LampsOn)
            m.LampsOn->SetFloat("_Intensity", 1.6f);
        // The sky's reflection follows the lighting preset from now on.
        TimeOfDayManager::AddReflective(m.Body);
        return m;
    }();
    return sMaterials;
}

// On the head-light plane, which the lamp controller shows exactly while the lamps are on: it
// swaps the body's lamp part between the dark and the lit material.
class TrafficLampGlow : public Behaviour
{
public:
    Ref<MeshRenderer> Body;

    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool aLit)
    {
        MeshRenderer* renderer = Body.Get();
        const TrafficMaterials& materials = Materials();
        if (renderer == nullptr || renderer->SharedMaterials().empty())
            return;
        // The car's own body material stays: it carries the car's wheel angle. Swapped in
        // place: lamps switch as cars join the road at night.
        renderer->SetSharedMaterial(1, aLit ? materials.LampsOn : materials.LampsOff);
    }
};

// Turns the wheels drawn in the body's mesh with the car's wheel nodes, which the driving code
// spins by the car's speed: one angle per car, in the car's own body material.
class TrafficWheelSpin : public Behaviour
{
public:
    Ref<Transform> Wheels;
    std::shared_ptr<Material> Body;

    void LateUpdate() override
    {
        const Transform* wheels = Wheels.Get();
        if (wheels == nullptr || !Body)
            return;
        const Vector3 up = wheels->LocalRotation() * Vector3::Up();
        const float angle = std::atan2(up.z, up.y) * Mathf::Rad2Deg;
        if (angle == mAngle)
            return;
        mAngle = angle;
        Body->SetFloat("_WheelAngle", angle);
    }

private:
    float mAngle = 0.0f;
};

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
    // Where BodyMesh put the lamps.
    float lampX = w / 2.0f - 0.3f, headY = 0.75f, tailY = 0.8f;
    if (!IsBoxy(aModel))
    {
        const CarBodyShape shape = CarShapeOf(aModel);
        lampX = shape.LampX();
        headY = shape.HeadLampY();
        tailY = shape.TailLampY();
    }
    for (const float inset : {0.0f, 0.22f})
    {
        const float weight = inset < 0.1f ? 1.0f : 0.5f;
        for (const float side : {-1.0f, 1.0f})
        {
            const float x = side * (lampX - inset);
            aLights.BackLights.emplace_back(
                Flare(aBody, "TailFlare", Vector3(x, tailY, -l / 2.0f - 0.1f), tail, 0.45f * weight)
                    ->GetComponent<LensFlare>());
            aLights.HeadLamps.emplace_back(
                Flare(aBody, "HeadFlare", Vector3(x, headY, l / 2.0f + 0.1f), head, 0.55f * weight)
                    ->GetComponent<LensFlare>());
        }
    }
    for (const float side : {-1.0f, 1.0f})
    {
        auto& group = side < 0.0f ? aLights.LeftSignals : aLights.RightSignals;
        for (const float end : {1.0f, -1.0f})
            group.emplace_back(Flare(aBody, "SignalFlare",
                                     Vector3(side * (w / 2.0f - 0.05f), end > 0.0f ? headY : tailY,
                                             end * (l / 2.0f + 0.05f)),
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
    const TrafficMaterials& materials = Materials();
    rotation->AddComponent<MeshFilter>()->SetSharedMesh(BodyMesh(aModel));
    MeshRenderer* renderer = rotation->AddComponent<MeshRenderer>();
    // Each car's own body material holds its wheel angle; the sky's reflection reaches it too.
    std::shared_ptr<Material> paint = materials.Body ? materials.Body->Copy() : nullptr;
    if (paint)
    {
        paint->SetFloat("_WheelAngle", 0.0f);
        TimeOfDayManager::AddReflective(paint);
    }
    renderer->SetSharedMaterials({paint, materials.LampsOff});
    car->RotationTransform = rotation->GetTransform();

    // The wheels are part of the body's mesh; their nodes give the angle they are drawn at.
    const float axle = AxleOf(aModel);
    const float wheelY = WheelRadiusOf(aModel);
    GameObject* frontWheels =
        Child(*rotation, "FrontWheels", LayerTable::AI_VEHICLE, Vector3(0.0f, wheelY, axle));
    GameObject* backWheels =
        Child(*rotation, "BackWheels", LayerTable::AI_VEHICLE, Vector3(0.0f, wheelY, -axle));
    car->ForwardWheels = frontWheels->GetTransform();
    car->BackwardWheels = backWheels->GetTransform();
    auto* spin = root->AddComponent<TrafficWheelSpin>();
    spin->Wheels = frontWheels->GetTransform();
    spin->Body = paint;
    if (aModel.Length > 10.0f)
    {
        GameObject* middle =
            Child(*rotation, "MiddleWheels", LayerTable::AI_VEHICLE, Vector3(0.0f, wheelY, -axle + 1.4f));
        car->OtherWheels.emplace_back(middle->GetTransform());
    }
    // The blob shadow is drawn with the body; its node still mirrors for oncoming cars.
    GameObject* shadow = Child(*root, "Shadow", LayerTable::IGNORE_RAYCAST, Vector3(0.1f, 0.02f, 0.0f));
    car->ShadowPlane = shadow;

    GameObject* shortLamps =
        Child(*rotation, "HeadLightPlaneShort", LayerTable::IGNORE_RAYCAST, Vector3::Zero());
    shortLamps->AddComponent<TrafficLampGlow>()->Body = renderer;
    shortLamps->SetActive(false);
    GameObject* longLamps =
        Child(*rotation, "HeadLightPlaneLong", LayerTable::IGNORE_RAYCAST, Vector3::Zero());
    longLamps->SetActive(false);
    car->mBackLightController->HeadLightPlaneShort = shortLamps;
    car->mBackLightController->HeadLightPlaneLong = longLamps;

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
