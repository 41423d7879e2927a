/*
 * Turns a row of the driving table into a car's visible parts. ShapeOf derives the proportions
 * from the row's style and its place in the table, MakeMeshes builds the meshes from them, and a
 * cache keyed by the car's name keeps both. AddBody, AddLook and AddWheel hang renderers with
 * those shared meshes under the caller's node: AddBody makes a car to drive, with lamps, cockpit
 * and view lists, AddLook a showroom copy. Prepare fills the cache on a worker thread and
 * FinishPreparing waits for it; neither is required, since a missing entry is built on request.
 */
#include "game/content/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/device/Cubemap.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/WorldText.h"
#include "game/content/CarBodyShape.h"
#include "game/content/CarLookPictures.h"
#include "game/content/CockpitMeshes.h"
#include "game/content/MeshKit.h"
#include "game/content/TextPainting.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustment.h"

namespace vel
{

namespace
{

// StyleOf fills this from bare brace lists, so the order of the fields gives each number its
// meaning. All are floats: swapping two would still compile and quietly bend every body.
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
    // The rear window's foot and the roof's back end are only 0.005 of the length apart here, so
    // before ShapeOf's lean the rear window stands almost upright, with the bed behind it.
    case EBodyStyle::ePickup:
        return {0.445f, 0.45f, 0.65f, 0.78f, 0.52f, 0.60f, 0.61f, 0.60f, 0.58f, 0.85f};
    case EBodyStyle::eSuv:
        return {0.03f, 0.08f, 0.66f, 0.80f, 0.50f, 0.60f, 0.62f, 0.62f, 0.58f, 0.85f};
    case EBodyStyle::eMuscle:
        return {0.16f, 0.30f, 0.50f, 0.66f, 0.47f, 0.57f, 0.59f, 0.60f, 0.57f, 0.76f};
    case EBodyStyle::eSupercar:
        return {0.10f, 0.28f, 0.47f, 0.66f, 0.28f, 0.47f, 0.58f, 0.62f, 0.60f, 0.70f};
    }
    // Reached only by a value outside the listed styles, which then gets the sedan's numbers. The
    // call goes one level deep because the sedan has a case of its own.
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
    // Both axles sit 0.75 m in from their end of the car, so the body stays centred on its origin:
    // a length of 4.4 gives 2.2 - 0.75 = 1.45 in front and -1.45 behind.
    s.FrontAxle = aData.Length / 2.0f - 0.75f;
    s.RearAxle = -s.FrontAxle;
    s.Track = aData.Width / 2.0f - 0.12f;
    s.Clearance = aData.WheelRadius * 0.45f;
    // The remainder runs through 0 to 4, so lean takes one of five values from -0.024 to 0.024:
    // index 0 gives -2 steps, index 2 gives 14 % 5 - 2 = 2. Both roof ends move by it together,
    // which shifts the roof along the car without changing its length.
    const float lean = static_cast<float>((aIndex * 7) % 5 - 2) * 0.012f;
    s.RearBase = style.RearBase;
    s.RoofBack = style.RoofBack + lean;
    s.RoofFront = style.RoofFront + lean;
    s.Cowl = style.Cowl + static_cast<float>((aIndex * 3) % 3 - 1) * 0.012f;
    // Different multipliers and remainders let the nose, waist, tail and roof width vary
    // separately. For index 1 the nose rises by (5 % 3 - 1) * 0.03 = 0.03 and the tail by (3 % 4 -
    // 1) * 0.015 = 0.03.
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
    // The wing depends on the row's position as well as its style: among the sporty bodies, only
    // even rows from 14 on carry one. Moving a row in the table can therefore add or remove it.
    s.Wing = sporty && aIndex >= 14 && aIndex % 2 == 0;
    // The keys are compared exactly, case included, so renaming a car in the table has to be
    // repeated in these lists or it loses its special features.
    s.RoundLamps =
        IsOneOf(aData.Key, {"MiniCooper", "Porche911", "BMW_e30", "FordMustangBoss", "smart_fortwo"});
    s.Stripes = aData.Style == EBodyStyle::eMuscle || IsOneOf(aData.Key, {"MiniCooper", "FordFocusRS"});
    s.Scoop = aData.Style == EBodyStyle::eMuscle || IsOneOf(aData.Key, {"SubaruImpreza22bsti"});
    return s;
}

// Five, six or seven spokes in turn: index 4 gives 5 + 4 % 3 = 6.
int SpokesOf(int aIndex)
{
    return 5 + aIndex % 3;
}

// Hands back null when the shader yields no material, so that callers can choose a substitute.
std::shared_ptr<Material> NewMaterial(const char* aShader, const Color& aColor)
{
    std::shared_ptr<Material> material = Material::Create(aShader);
    if (material)
        material->SetMainColor(aColor);
    return material;
}

// Hangs a new object under aParent, with aPosition in the parent's frame. The pointers are taken
// by value and moved on, so a cached mesh passed in stays owned by the cache too.
GameObject* AddRenderer(Transform* aParent, const char* aName, std::shared_ptr<Mesh> aMesh,
                        std::shared_ptr<Material> aMaterial, const Vector3& aPosition = Vector3::Zero())
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(aMaterial));
    return object;
}

// Paint takes the car's paint material; the cabin (pillars, trim, plate) an untinted one; the
// windows the glass shader.
struct BodyMeshes
{
    // Kept beside the meshes so that lamps, plates and cockpit are placed from the very
    // proportions the meshes were built with.
    CarBodyShape Shape;
    std::shared_ptr<Mesh> Paint, Cabin, Windows, HeadLamps, TailLamps, Wheel;
};

// The windows seen from both sides (the driver looks out through them), with texture
// coordinates up the glass so its tint has a shade band along the top.
std::shared_ptr<Mesh> WindowMesh(const MeshKit& aKit, const std::string& aName)
{
    // With no vertices there are no bounds to map texture coordinates from, so an empty kit's mesh
    // goes back as it is.
    std::shared_ptr<Mesh> one = aKit.Build(aName);
    if (!one || one->Vertices().empty())
        return one;
    const Vector3 low = one->BoundsMin();
    const Vector3 high = one->BoundsMax();
    // The lower limit keeps the divisions for the texture coordinates from dividing by zero when
    // the panes have no width or height. Depth plays no part in them.
    const Vector3 span(std::max(high.x - low.x, 1e-3f), std::max(high.y - low.y, 1e-3f), 1.0f);
    std::vector<Vector3> vertices = one->Vertices();
    std::vector<Vector3> normals = one->Normals();
    std::vector<Color> colors = one->Colors();
    // Both counts are taken before the lists grow: count is the offset from a vertex to its copy,
    // and front ends the loop that reads the original triangles while new ones are appended.
    const std::size_t count = vertices.size();
    std::vector<std::uint32_t> indices = one->Triangles();
    const std::size_t front = indices.size();
    // Each vertex is doubled with its normal reversed, because the two sides need opposite normals
    // and cannot share one. This relies on the mesh having a normal and a colour for every vertex.
    for (std::size_t i = 0; i < count; ++i)
    {
        vertices.push_back(vertices[i]);
        normals.push_back(-normals[i]);
        colors.push_back(colors[i]);
    }
    // Swapping the last two corners reverses the winding, so the copy faces the other way: with
    // four vertices, triangle 0, 1, 2 gains a partner 4, 6, 5.
    for (std::size_t k = 0; k + 2 < front; k += 3)
        indices.insert(indices.end(), {indices[k] + static_cast<std::uint32_t>(count),
                                       indices[k + 2] + static_cast<std::uint32_t>(count),
                                       indices[k + 1] + static_cast<std::uint32_t>(count)});
    // The coordinates span all the windows together, from 0 at the lowest point to 1 at the
    // highest, so the shade band lies at one height around the car. Both sides of a pane get the
    // same values.
    std::vector<Vector2> uv;
    uv.reserve(vertices.size());
    for (const Vector3& v : vertices)
        uv.emplace_back((v.x - low.x) / span.x, (v.y - low.y) / span.y);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(aName);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

BodyMeshes MakeMeshes(const VehicleDrivingData& aData)
{
    // The index comes from the address, so aData must be an element of the table itself; for a
    // copy the subtraction would be undefined. Because the index drives the shape and the spokes,
    // inserting a row changes the look of the cars after it.
    const int index = static_cast<int>(&aData - VehicleDrivingTable().data());
    const std::string key(aData.Key);
    BodyMeshes meshes;
    meshes.Shape = ShapeOf(aData, index);
    MeshKit paint, cabin, windows, heads, tails;
    // Panels, glass and lamps are built white, leaving the colour to each car's materials. That is
    // what lets cars with different paint share one set of meshes.
    meshes.Shape.AddBody(paint, cabin, windows, Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f));
    meshes.Shape.AddHeadLamps(heads, Color(1.0f, 1.0f, 1.0f, 1.0f));
    meshes.Shape.AddTailLamps(tails, Color(1.0f, 1.0f, 1.0f, 1.0f));
    meshes.Paint = paint.Build(key + "Body");
    meshes.Cabin = cabin.Build(key + "Cabin");
    meshes.Windows = WindowMesh(windows, key + "Glass");
    meshes.HeadLamps = heads.Build(key + "HeadLamps");
    meshes.TailLamps = tails.Build(key + "TailLamps");
    meshes.Wheel = CarBodyShape::WheelMesh(aData.WheelRadius, meshes.Shape.TyreWidth, SpokesOf(index));
    return meshes;
}

// Meshes depend only on the car's data, so every copy of a car shares them. A windowed run
// makes them ahead on a worker (CarMeshes::Prepare); an entry is only ever added whole, and a
// car asked for meanwhile is made here too, the first one added winning.
struct MeshCache
{
    // Guards mMeshes alone. The future is read and set without it, so Prepare and FinishPreparing
    // belong on one thread.
    std::mutex mMutex;
    // A map's nodes stay put when others are added, and nothing here erases any, so the references
    // MeshesOf returns remain valid. The transparent comparison allows lookups without building a
    // string.
    std::map<std::string, BodyMeshes, std::less<>> mMeshes;
    // Declared last and so destroyed first: a future from std::async waits for its task when
    // destroyed, which means the worker has finished before the map and the mutex go.
    std::future<void> mPreparing;
};

// A local static is made on first use, and the language guarantees that happens once even if the
// worker and the main thread arrive together.
MeshCache& TheCache()
{
    static MeshCache sCache;
    return sCache;
}

// Finds the car's meshes or builds them on the spot. The lock is held for the lookup and again for
// the insertion, not while building, so a slow build does not hold up other threads.
const BodyMeshes& MeshesOf(const VehicleDrivingData& aData)
{
    MeshCache& cache = TheCache();
    {
        std::lock_guard lock(cache.mMutex);
        if (auto found = cache.mMeshes.find(aData.Key); found != cache.mMeshes.end())
            return found->second;
    }
    BodyMeshes meshes = MakeMeshes(aData);
    std::lock_guard lock(cache.mMutex);
    // If another thread added the same key in the meantime, emplace leaves that entry alone and
    // returns it; the set built here is dropped. All callers thus end up with the same meshes.
    return cache.mMeshes.emplace(std::string(aData.Key), std::move(meshes)).first->second;
}

std::shared_ptr<Material> Reflective(const char* aShader, const Color& aColor, float aReflect)
{
    std::shared_ptr<Material> material = NewMaterial(aShader, aColor);
    // Without the wanted shader the part is still drawn, in the same colour but with no reflection
    // set.
    if (!material)
        return NewMaterial("Diffuse", aColor);
    // The road piece's cube map carries the light of the hour, so the strength stays put.
    material->SetColor("_ReflectColor", Color(aReflect, aReflect, aReflect, 1.0f));
    return material;
}

// The painted body, the cabin's trim and the windows; every material is the car's own.
struct Shell
{
    // Kept apart from the objects because AddBody and AddLook return it, giving the caller the
    // material to recolour.
    std::shared_ptr<Material> Paint;
    GameObject* Body;
    GameObject* Cabin;
    GameObject* Windows;
};

// Makes new materials on each call while the meshes come from the cache, so recolouring one car or
// switching its glass leaves the others as they are.
Shell AddShell(Transform* aBody, const BodyMeshes& aMeshes, const Color& aPaint)
{
    Shell shell;
    shell.Paint = Reflective("CarBody", aPaint, 0.32f);
    shell.Body = AddRenderer(aBody, "BodyMesh", aMeshes.Paint, shell.Paint);
    // White, since the trim's own colours are in its vertices and a tint would change them.
    shell.Cabin = AddRenderer(aBody, "Cabin", aMeshes.Cabin, Reflective("CarBody", Color::White(), 0.3f));
    std::shared_ptr<Material> glass = NewMaterial("Glass", Color::White());
    if (glass)
    {
        // Made as the outside views show it; the views switch it from then on.
        glass->SetFloat("_ReflectValue", PlayerVehicleShaderAdjustment::EXTERIOR_REFLECT_VALUE);
        glass->SetTexture("_MainTex", CarLookPictures::GlassMain(CarLookPictures::EGlassView::eExterior));
        glass->SetTexture("_AlphaTex", CarLookPictures::GlassAlpha(CarLookPictures::EGlassView::eExterior));
    }
    else
        glass = NewMaterial("Diffuse", Color(0.08f, 0.1f, 0.13f, 1.0f));
    shell.Windows = AddRenderer(aBody, "Glass", aMeshes.Windows, glass);
    return shell;
}

// Lets callers pass a part that was never made: a null object gives a null renderer.
MeshRenderer* RendererOf(GameObject* aObject)
{
    return aObject ? aObject->GetComponent<MeshRenderer>() : nullptr;
}

// Reflections, glass per view and the interior's tint and lamp by the time of day.
void AddShaderAdjustment(GameObject& aRoot, const Shell& aShell, GameObject* aCockpit, float aRoofHeight)
{
    // Goes on the car's root and is handed the renderers it works on, so the shell and the cockpit
    // have to exist first.
    auto* look = aRoot.AddComponent<PlayerVehicleShaderAdjustment>();
    look->GlassRenderer = RendererOf(aShell.Windows);
    look->CubeMappedMeshes = {RendererOf(aShell.Body), RendererOf(aShell.Cabin), RendererOf(aShell.Windows)};
    if (MeshRenderer* cockpit = RendererOf(aCockpit); cockpit && cockpit->SharedMaterial())
    {
        // The cabin's own lining, so tinting it touches no other car.
        cockpit->SetSharedMaterial(cockpit->SharedMaterial()->Copy());
        // Read back after the swap, so this is the car's own copy and not the material the cockpit
        // came with.
        look->Interrior = cockpit->SharedMaterial();
    }
    // Three tints, matching the three lamp strengths below entry for entry: the bluest tint goes
    // with the strongest lamp, 0.8. Reordering one list means reordering the other.
    look->InterriorColors = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.98f, 0.9f, 0.82f, 1.0f),
                             Color(0.72f, 0.78f, 1.0f, 1.0f)};
    if (aCockpit != nullptr)
    {
        // A dim courtesy lamp over the dashboard: the cockpit stays readable at night.
        GameObject* lampObject = GameObject::Create("InterriorLamp", aCockpit->GetTransform());
        // Just under the roof: for a car 1.4 m high the lamp hangs at 1.4 * 0.88 = 1.23 m.
        lampObject->GetTransform()->SetLocalPosition(Vector3(0.0f, aRoofHeight * 0.88f, 0.3f));
        Light* lamp = lampObject->AddComponent<Light>();
        lamp->SetType(ELightType::ePoint);
        lamp->SetColor(Color(1.0f, 0.86f, 0.66f, 1.0f));
        lamp->SetRange(1.6f);
        look->InterriorLamp = lamp;
        look->InterriorLampIntensity = {0.15f, 0.35f, 0.8f};
    }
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
    // The same two materials go to the renderers and to the controller, so what the controller
    // changes shows on the lamps. They are made per car, which keeps one car's lamps from changing
    // another's.
    std::shared_ptr<Material> head = NewMaterial("Lamp", Color(1.0f, 0.97f, 0.85f, 1.0f));
    std::shared_ptr<Material> tail = NewMaterial("Lamp", Color(0.75f, 0.04f, 0.04f, 1.0f));
    GameObject* heads = AddRenderer(aBody, "HeadLamps", aMeshes.HeadLamps, head);
    GameObject* tails = AddRenderer(aBody, "TailLamps", aMeshes.TailLamps, tail);
    MeshRenderer* headRenderer = heads->GetComponent<MeshRenderer>();
    MeshRenderer* tailRenderer = tails->GetComponent<MeshRenderer>();

    // The controller goes on the topmost object above aBody. The body must therefore already hang
    // under its car when this is called, or the component ends up on the wrong object.
    GameObject* root = aBody->Root()->GetGameObject();
    auto* lights = root->AddComponent<PlayerVehicleLightController>();
    lights->FrontLightsRenderer = headRenderer;
    lights->BackLightsRenderer = tailRenderer;
    lights->FrontLightsMaterial = head;
    lights->BackLightsMaterial = tail;
    const float front = shape.Front();
    lights->LampSpan = 2.0f * front;
    // One head and one tail flare per side, set a little beyond the body's ends. With a length of
    // 4.4 the front is 2.2, putting them at z = 2.35 and -2.32.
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
    // The spot light starts switched off; the controller gets a pointer to it.
    light->SetEnabled(false);
    lights->HeadLightSource = light;
    return {heads, tails};
}

// AddPlates names its nodes with these and Plates finds them again by the same names, so the two
// must keep using the shared constants.
constexpr const char* FRONT_PLATE = "FrontPlate";
constexpr const char* BACK_PLATE = "BackPlate";
const Color PLATE_BACK(0.95f, 0.95f, 0.92f, 1.0f);
const Color PLATE_INK(0.06f, 0.06f, 0.08f, 1.0f);

void PaintPlate(Texture& aTexture, const std::string& aText)
{
    TextPainting::Paint(aTexture, aText, PLATE_BACK, PLATE_INK, 12, 3);
}

// The plate labels on the boot's face and under the nose, facing out; the text is the
// setup's to write.
std::vector<GameObject*> AddPlates(Transform* aBody, const CarBodyShape& aShape)
{
    // One mesh serves the plates of every car; it is built on the first call.
    static const std::shared_ptr<Mesh> sMesh = []
    {
        std::shared_ptr<Mesh> mesh = MeshBuilder::Plane(0.5f, 0.105f);
        mesh->SetName("PlateLabel");
        return mesh;
    }();
    TextPainting::Prepare();
    const float front = aShape.Front();
    // The plane faces up; tipped back it faces the tail, turned round it faces ahead.
    const Quaternion back = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    // The tip is applied first and the half turn after it, so the front label stays upright.
    const Quaternion ahead = Quaternion::Euler(0.0f, 180.0f, 0.0f) * back;
    struct Place
    {
        const char* Name;
        Vector3 At;
        Quaternion Facing;
    };
    // The rear plate hangs 0.16 below the tail lamps but never lower than 0.24 above the
    // clearance. The small offsets in z hold the labels just off the body's ends, where sharing a
    // plane would make them flicker.
    const Place places[] = {
        {BACK_PLATE,
         Vector3(0.0f, std::max(aShape.Clearance + 0.24f, aShape.TailLampY() - 0.16f), -front - 0.016f),
         back},
        {FRONT_PLATE, Vector3(0.0f, aShape.Clearance + 0.21f, front + 0.022f), ahead}};
    std::vector<GameObject*> plates;
    for (const Place& place : places)
    {
        // Each label has a material of its own although the mesh is shared, since every car's
        // plate shows different text.
        GameObject* object = AddRenderer(aBody, place.Name, sMesh, Material::Create("Unlit"), place.At);
        object->GetTransform()->SetLocalRotation(place.Facing);
        WorldText* text = object->AddComponent<WorldText>();
        // 384 by 80 is 4.8 to 1, close to the plane's 0.5 by 0.105 (4.76), so the letters are
        // barely stretched.
        text->SetTextureSize(384, 80);
        text->SetPainter(&PaintPlate);
        plates.push_back(object);
    }
    return plates;
}

} // namespace

// Returns the labels AddPlates made under aBody, rear one first. A null body or a missing node is
// passed over, so the list may be shorter than two or empty; check its size before indexing.
std::vector<Ref<WorldText>> CarMeshes::Plates(Transform* aBody)
{
    std::vector<Ref<WorldText>> plates;
    for (const char* name : {BACK_PLATE, FRONT_PLATE})
        if (Transform* node = aBody ? aBody->Find(name) : nullptr)
            if (WorldText* text = node->GetGameObject()->GetComponent<WorldText>())
                plates.emplace_back(text);
    return plates;
}

Color CarMeshes::DefaultPaint(int aIndex)
{
    static constexpr Color PALETTE[] = {
        {0.85f, 0.10f, 0.10f, 1}, {0.10f, 0.35f, 0.85f, 1}, {0.95f, 0.75f, 0.10f, 1},
        {0.92f, 0.92f, 0.92f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.10f, 0.65f, 0.30f, 1},
        {0.95f, 0.45f, 0.05f, 1}, {0.55f, 0.57f, 0.6f, 1},  {0.45f, 0.08f, 0.12f, 1},
        {0.05f, 0.6f, 0.75f, 1},  {0.08f, 0.14f, 0.35f, 1}, {0.6f, 0.8f, 0.15f, 1},
        {0.98f, 0.98f, 0.96f, 1}, {0.35f, 0.18f, 0.55f, 1}};
    // The 14 colours repeat: index 14 gets the first again, 15 the second.
    return PALETTE[static_cast<std::size_t>(aIndex) % std::size(PALETTE)];
}

void CarMeshes::Prepare()
{
    MeshCache& cache = TheCache();
    // The future stays valid after being waited on, so a later call starts no second worker.
    if (cache.mPreparing.valid())
        return;
    // The async policy forces a separate thread; the default one could put the work off until
    // somebody waits.
    cache.mPreparing = std::async(std::launch::async,
                                  []
                                  {
                                      MeshCache& shared = TheCache();
                                      for (const VehicleDrivingData& data : VehicleDrivingTable())
                                      {
                                          {
                                              // Held just for the check; leaving through continue
                                              // releases it as well. Cars already made on request
                                              // are skipped.
                                              std::lock_guard lock(shared.mMutex);
                                              if (shared.mMeshes.contains(data.Key))
                                                  continue;
                                          }
                                          // The coarse levels too, before anyone else sees them.
                                          BodyMeshes meshes = MakeMeshes(data);
                                          // Pointers in the list avoid copying each shared
                                          // pointer.
                                          for (const std::shared_ptr<Mesh>* mesh :
                                               {&meshes.Paint, &meshes.Cabin, &meshes.Windows,
                                                &meshes.HeadLamps, &meshes.TailLamps, &meshes.Wheel})
                                              if (*mesh && RenderSystem::WantsFarLevel(**mesh))
                                                  (*mesh)->FarLevel();
                                          std::lock_guard lock(shared.mMutex);
                                          // Does nothing if MeshesOf added this car during the
                                          // build: references already handed out keep pointing at
                                          // the entry in use.
                                          shared.mMeshes.emplace(std::string(data.Key), std::move(meshes));
                                      }
                                  });
}

// Returns at once when Prepare was never called. Using wait and not get keeps the future valid, so
// this may be called repeatedly.
void CarMeshes::FinishPreparing()
{
    MeshCache& cache = TheCache();
    if (cache.mPreparing.valid())
        cache.mPreparing.wait();
}

// The wheel's rim is white in its vertex colours, so this colour is the one it shows. One material
// can be passed to AddWheel for all of a car's wheels.
std::shared_ptr<Material> CarMeshes::NewRimMaterial(const Color& aColor)
{
    return NewMaterial("Diffuse", aColor);
}

// The order matters: the cockpit is given the shell's paint, and the shader adjustment and the
// view lists need the parts made before them. aBody must not be null and must already hang under
// its car, as components go on its root.
std::shared_ptr<Material> CarMeshes::AddBody(Transform* aBody, const VehicleDrivingData& aData,
                                             const Color& aPaint)
{
    const BodyMeshes& meshes = MeshesOf(aData);
    const Shell shell = AddShell(aBody, meshes, aPaint);
    const LampObjects lamps = AddLamps(aBody, meshes);
    const std::vector<GameObject*> plates = AddPlates(aBody, meshes.Shape);
    GameObject* cockpit =
        CockpitMeshes::AddCockpit(aBody, aData, meshes.Shape, shell.Paint, aData.WheelRadius * 0.35f);
    GameObject* root = aBody->Root()->GetGameObject();
    AddShaderAdjustment(*root, shell, cockpit, aData.Height);

    // Views: the chase cameras see the whole car, the hood camera its bonnet and head lamps,
    // the driver the cockpit, which closes the cabin round the seat (the body's waist-high top
    // would floor it at the driver's elbows), behind the windows' inside glass. The body's outer
    // faces turn away from a camera inside it, so the roof and doors never block the hood view.
    auto* parts = root->AddComponent<PlayerVehiclePartEnabler>();
    parts->ExterriorList = {shell.Body, shell.Cabin, shell.Windows, lamps.Heads, lamps.Tails};
    parts->ExterriorList.insert(parts->ExterriorList.end(), plates.begin(), plates.end());
    parts->HoodList = {shell.Body, lamps.Heads};
    parts->InterriorList = {cockpit, shell.Windows};
    // The exterior parts plus the cockpit cover everything named in the other lists. A new part
    // shown in any view has to end up in here as well.
    parts->AllList = parts->ExterriorList;
    parts->AllList.emplace_back(cockpit);
    parts->GarageDisableList = {cockpit};
    // The car starts in its outside look, so the cockpit is hidden until a view asks for it.
    cockpit->SetActive(false);
    return shell.Paint;
}

// Builds on the same shell as AddBody but adds no controller, flares, spot light, cockpit or view
// lists, so nothing set up here changes the look later.
std::shared_ptr<Material> CarMeshes::AddLook(Transform* aBody, const VehicleDrivingData& aData,
                                             const Color& aPaint)
{
    const BodyMeshes& meshes = MeshesOf(aData);
    const Shell shell = AddShell(aBody, meshes, aPaint);
    // Only the showroom shows this copy: it takes the garage's look once, as it is made.
    const std::shared_ptr<Cubemap> garage = CarLookPictures::GarageCube();
    for (GameObject* part : {shell.Body, shell.Cabin, shell.Windows})
        if (const std::shared_ptr<Material>& material = RendererOf(part)->SharedMaterial())
        {
            // Both texture names are set on every part, so the loop need not know which of them a
            // part's shader reads.
            material->SetTexture("_CubeTex", garage);
            material->SetTexture("_Cube", garage);
        }
    // Replaces the exterior pictures and reflection strength that AddShell has just set, so this
    // has to come after it.
    if (const std::shared_ptr<Material>& glass = RendererOf(shell.Windows)->SharedMaterial())
    {
        glass->SetFloat("_ReflectValue", PlayerVehicleShaderAdjustment::GARAGE_REFLECT_VALUE);
        glass->SetTexture("_MainTex", CarLookPictures::GlassMain(CarLookPictures::EGlassView::eGarage));
        glass->SetTexture("_AlphaTex", CarLookPictures::GlassAlpha(CarLookPictures::EGlassView::eGarage));
    }
    AddPlates(aBody, meshes.Shape);
    AddRenderer(aBody, "HeadLamps", meshes.HeadLamps, NewMaterial("Lamp", Color(1.0f, 0.97f, 0.85f, 1.0f)));
    AddRenderer(aBody, "TailLamps", meshes.TailLamps, NewMaterial("Lamp", Color(0.75f, 0.04f, 0.04f, 1.0f)));
    return shell.Paint;
}

// Needs no position because the mesh is centred on its axis node. Each wheel of a car finds the
// same cached mesh, and the rim material is used as given, so wheels passed the same one change
// colour together.
std::shared_ptr<Material> CarMeshes::AddWheel(Transform* aAxis, const VehicleDrivingData& aData,
                                              const std::shared_ptr<Material>& aRim)
{
    // Tyre and rim in one mesh: the tyre's vertex colour is nearly black, so the rim's paint
    // leaves it black.
    AddRenderer(aAxis, "Wheel", MeshesOf(aData).Wheel, aRim);
    return aRim;
}

} // namespace vel
