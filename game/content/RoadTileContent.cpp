#include "game/content/RoadTileContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "game/content/MeshKit.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/LensFlareAdjustment.h"
#include "game/world/environment/LightSwitcher.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/road/RoadCatalogue.h"
#include "game/world/road/RoadInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace vel::RoadTileContent
{
namespace
{

constexpr float ROAD_HALF_WIDTH = 6.95f;
constexpr float BARRIER_THICKNESS = 0.5f;
constexpr float DUMMY_LENGTH = 3200.0f;

// Tile lengths in catalogue order: long enough that the copy counts keep the road built
// ahead of a car at any speed (runs of one tile longer than its copies get long tiles).
constexpr std::array<float, 14> CITY_LENGTHS = {400, 400, 400, 600, 600, 400, 400,
                                                400, 400, 400, 400, 400, 400, 700};
constexpr std::array<float, 13> HIGHWAY_LENGTHS = {400, 700, 400, 400, 400, 400, 400,
                                                   400, 700, 700, 400, 400, 400};
constexpr std::array<float, 11> DESERT_LENGTHS = {400, 600, 400, 400, 400, 400, 400, 400, 400, 400, 400};

enum class ELook
{
    eHighway,
    eDesert,
    eCity
};

ELook LookOf(std::string_view aLevel)
{
    if (aLevel.starts_with("City"))
        return ELook::eCity;
    if (aLevel.starts_with("Desert"))
        return ELook::eDesert;
    return ELook::eHighway;
}

std::uint32_t Hash(std::string_view aText)
{
    std::uint32_t hash = 2166136261u;
    for (char c : aText)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

Color Rgb(int r, int g, int b)
{
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f);
}

bool IsTunnel(std::string_view aName)
{
    return aName == "CityTunnel" || aName == "HighwayTunnelTerrain";
}

constexpr float STREET_LAMP_GAP = 32.0f;
constexpr float STREET_LAMP_X = 7.7f;
constexpr float STREET_LAMP_HEIGHT = 7.5f;
constexpr float TUNNEL_LAMP_GAP = 20.0f;

// The road-facing side of a block: a band of windows per floor, each band cut into panes
// that are lit or dark at random (the glow material turns them to glass by day).
void AddWindows(MeshKit& aGlow, float aFaceX, float aHeight, float aZ, float aDepth, Random& aRandom)
{
    const float side = aFaceX < 0.0f ? -1.0f : 1.0f;
    const float x = aFaceX - side * 0.06f;
    for (float y = 3.0f; y + 1.6f < aHeight; y += 3.4f)
    {
        const int panes = 3 + static_cast<int>(aRandom.Range(0.0f, 3.0f));
        const float pane = aDepth / static_cast<float>(panes);
        for (int i = 0; i < panes; ++i)
        {
            const bool lit = aRandom.Value() < 0.45f;
            const float warm = aRandom.Range(0.8f, 1.0f);
            const Color color = lit ? Color(1.0f, warm, warm * 0.85f) : Color(0.16f, 0.18f, 0.22f);
            aGlow.Box(Vector3(x, y + 0.8f, aZ + pane * (static_cast<float>(i) + 0.5f)),
                      Vector3(0.05f, 1.6f, pane - 0.7f), color);
        }
    }
}

// A pole on the pavement with an arm over the road; its head glows.
void AddStreetLamp(MeshKit& aKit, MeshKit& aGlow, float aSide, float aZ)
{
    const Color metal = Rgb(70, 74, 80);
    aKit.Box(Vector3(aSide * (STREET_LAMP_X + 0.6f), STREET_LAMP_HEIGHT / 2.0f, aZ),
             Vector3(0.18f, STREET_LAMP_HEIGHT, 0.18f), metal);
    aKit.Box(Vector3(aSide * (STREET_LAMP_X - 0.3f), STREET_LAMP_HEIGHT, aZ), Vector3(1.9f, 0.14f, 0.18f),
             metal);
    aGlow.Box(Vector3(aSide * (STREET_LAMP_X - 1.0f), STREET_LAMP_HEIGHT - 0.1f, aZ),
              Vector3(0.7f, 0.1f, 0.35f), Rgb(255, 220, 160));
}

void AddRoadSurface(MeshKit& aKit, float aLength)
{
    aKit.Box(Vector3(0.0f, -0.05f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 0.1f, aLength), Rgb(52, 54, 58));
    // Lane lines: dashed between lanes of one direction, solid edge lines and centre line.
    for (float x : {-3.305f, 3.305f})
        for (float z = -aLength / 2.0f + 2.0f; z < aLength / 2.0f; z += 12.0f)
            aKit.Box(Vector3(x, 0.005f, z + 2.0f), Vector3(0.15f, 0.02f, 4.0f), Rgb(235, 235, 230));
    aKit.Box(Vector3(0.0f, 0.005f, 0.0f), Vector3(0.3f, 0.02f, aLength), Rgb(240, 200, 40));
    for (float x : {-6.6f, 6.6f})
        aKit.Box(Vector3(x, 0.005f, 0.0f), Vector3(0.2f, 0.02f, aLength), Rgb(235, 235, 230));
    for (float x :
         {-(ROAD_HALF_WIDTH + BARRIER_THICKNESS / 2.0f), ROAD_HALF_WIDTH + BARRIER_THICKNESS / 2.0f})
        aKit.Box(Vector3(x, 0.45f, 0.0f), Vector3(BARRIER_THICKNESS, 0.9f, aLength), Rgb(170, 172, 175));
}

void AddHighwayScenery(MeshKit& aKit, float aLength, Random& aRandom)
{
    for (float side : {-1.0f, 1.0f})
    {
        aKit.Box(Vector3(side * 60.0f, -0.2f, 0.0f), Vector3(106.0f, 0.2f, aLength), Rgb(86, 140, 60));
        for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 40.0f)
        {
            // Fields in strips and a hill now and then.
            const float width = aRandom.Range(20.0f, 40.0f);
            aKit.Box(Vector3(side * (18.0f + width / 2.0f), -0.08f, z + 20.0f), Vector3(width, 0.1f, 38.0f),
                     aRandom.Value() < 0.5f ? Rgb(180, 170, 70) : Rgb(110, 160, 70));
            if (aRandom.Value() < 0.35f)
            {
                const float height = aRandom.Range(8.0f, 25.0f);
                aKit.Cylinder(Vector3(side * aRandom.Range(60.0f, 100.0f), height * 0.3f, z + 20.0f),
                              aRandom.Range(15.0f, 30.0f), height, 8, Rgb(70, 120, 55));
            }
            if (aRandom.Value() < 0.5f)
                aKit.Cylinder(Vector3(side * aRandom.Range(10.0f, 16.0f), 3.0f, z), 1.2f, 6.0f, 6,
                              Rgb(40, 100, 40));
        }
    }
}

void AddDesertScenery(MeshKit& aKit, float aLength, Random& aRandom)
{
    for (float side : {-1.0f, 1.0f})
    {
        aKit.Box(Vector3(side * 60.0f, -0.2f, 0.0f), Vector3(106.0f, 0.2f, aLength), Rgb(222, 190, 130));
        for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 50.0f)
        {
            // Long low dunes and scattered rocks.
            aKit.Cylinder(Vector3(side * aRandom.Range(30.0f, 90.0f), 0.0f, z + 25.0f),
                          aRandom.Range(10.0f, 25.0f), aRandom.Range(3.0f, 9.0f), 10, Rgb(230, 200, 140),
                          Vector3(0.0f, 0.0f, 0.0f));
            if (aRandom.Value() < 0.6f)
            {
                const float size = aRandom.Range(1.0f, 4.0f);
                aKit.Box(Vector3(side * aRandom.Range(12.0f, 40.0f), size * 0.4f, z),
                         Vector3(size * 1.4f, size, size * 1.1f), Rgb(150, 95, 60));
            }
            if (aRandom.Value() < 0.25f)
                aKit.Cylinder(Vector3(side * aRandom.Range(14.0f, 30.0f), 1.5f, z + 10.0f), 0.3f, 3.0f, 6,
                              Rgb(80, 120, 60));
        }
    }
}

void AddCityScenery(MeshKit& aKit, MeshKit& aGlow, float aLength, Random& aRandom, std::string_view aName)
{
    const bool bridge = aName == "CityBridge";
    const bool park = aName == "CityPark";
    for (float side : {-1.0f, 1.0f})
    {
        if (bridge)
        {
            aKit.Box(Vector3(side * 60.0f, -8.0f, 0.0f), Vector3(106.0f, 0.2f, aLength), Rgb(40, 80, 120));
            for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 25.0f)
                aKit.Box(Vector3(side * 7.6f, 2.0f, z), Vector3(0.3f, 4.0f, 0.3f), Rgb(200, 60, 40));
            continue;
        }
        aKit.Box(Vector3(side * 9.5f, 0.1f, 0.0f), Vector3(5.0f, 0.2f, aLength), Rgb(150, 150, 150));
        for (float z = -aLength / 2.0f + 15.0f; z < aLength / 2.0f; z += STREET_LAMP_GAP)
            AddStreetLamp(aKit, aGlow, side, z);
        for (float z = -aLength / 2.0f; z < aLength / 2.0f;)
        {
            const float depth = aRandom.Range(14.0f, 30.0f);
            if (park)
                aKit.Cylinder(Vector3(side * aRandom.Range(14.0f, 30.0f), 3.0f, z + depth / 2.0f), 2.0f, 6.0f,
                              6, Rgb(50, 120, 50));
            else
            {
                const float height = aRandom.Range(12.0f, 60.0f);
                const float width = aRandom.Range(12.0f, 22.0f);
                const int shade = static_cast<int>(aRandom.Range(90.0f, 200.0f));
                aKit.Box(Vector3(side * (13.0f + width / 2.0f), height / 2.0f, z + depth / 2.0f),
                         Vector3(width, height, depth - 2.0f), Rgb(shade, shade - 10, shade - 25));
                AddWindows(aGlow, side * 13.0f, height, z + 1.0f, depth - 2.0f, aRandom);
            }
            z += depth;
        }
        if (park)
            aKit.Box(Vector3(side * 40.0f, -0.1f, 0.0f), Vector3(56.0f, 0.2f, aLength), Rgb(80, 150, 70));
    }
}

void AddTunnel(MeshKit& aKit, MeshKit& aGlow, float aLength, ELook aLook)
{
    const Color wall = aLook == ELook::eCity ? Rgb(120, 115, 105) : Rgb(140, 130, 110);
    for (float side : {-1.0f, 1.0f})
        aKit.Box(Vector3(side * 8.2f, 3.5f, 0.0f), Vector3(2.0f, 7.0f, aLength), wall);
    aKit.Box(Vector3(0.0f, 7.5f, 0.0f), Vector3(18.4f, 1.0f, aLength), wall);
    for (float z = -aLength / 2.0f + 10.0f; z < aLength / 2.0f; z += TUNNEL_LAMP_GAP)
        for (float x : {-4.0f, 4.0f})
            aGlow.Box(Vector3(x, 6.95f, z), Vector3(0.5f, 0.1f, 2.4f), Rgb(255, 236, 190));
}

struct TileMeshes
{
    std::shared_ptr<Mesh> Solid;
    std::shared_ptr<Mesh> Glow;
};

const TileMeshes& TileMesh(std::string_view aLevelFolder, std::string_view aName, float aLength)
{
    static std::map<std::string, TileMeshes> sMeshes;
    const std::string key = std::string(aLevelFolder) + "/" + std::string(aName);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    const ELook look = LookOf(aLevelFolder);
    Random random(Hash(key));
    MeshKit kit;
    MeshKit glow;
    AddRoadSurface(kit, aLength);
    if (look == ELook::eCity)
        AddCityScenery(kit, glow, aLength, random, aName);
    else if (look == ELook::eDesert)
        AddDesertScenery(kit, aLength, random);
    else
        AddHighwayScenery(kit, aLength, random);
    if (IsTunnel(aName))
        AddTunnel(kit, glow, aLength, look);
    TileMeshes meshes{kit.Build(key), glow.Empty() ? nullptr : glow.Build(key + "/Glow")};
    return sMeshes.emplace(key, std::move(meshes)).first->second;
}

GameObject* Child(GameObject& aParent, const char* aName, int aLayer, const Vector3& aPosition)
{
    GameObject* child = GameObject::Create(aName, aParent.GetTransform());
    child->SetLayer(aLayer);
    child->GetTransform()->SetLocalPosition(aPosition);
    return child;
}

BoxCollider* AddBox(GameObject& aObject, const Vector3& aCentre, const Vector3& aSize, bool aTrigger = false)
{
    BoxCollider* box = aObject.AddComponent<BoxCollider>();
    box->SetCenter(aCentre);
    box->SetSize(aSize);
    box->SetIsTrigger(aTrigger);
    return box;
}

std::shared_ptr<Material> GlowMaterial()
{
    static std::shared_ptr<Material> sMaterial = []
    {
        std::shared_ptr<Material> material = Material::Create("Unlit");
        if (material)
            material->SetName("SceneryGlow");
        return material;
    }();
    return sMaterial;
}

GameObject* SceneryFlare(GameObject& aParent, const Vector3& aPosition, const Color& aColor,
                         float aBrightness)
{
    GameObject* object = Child(aParent, "LampFlare", LayerTable::IGNORE_RAYCAST, aPosition);
    LensFlare* flare = object->AddComponent<LensFlare>();
    flare->SetColor(aColor);
    flare->SetBrightness(aBrightness);
    object->AddComponent<LensFlareAdjustment>();
    return object;
}

// Street and tunnel lamps glow as flares once the sun is low; in the morning only tunnels do.
void AddNightFlares(GameObject& aRoot, std::string_view aLevelFolder, std::string_view aName, float aLength)
{
    const bool morning = GameScenario::Instance().TimeOfDayType() == GameScenario::ETimeOfDayType::eMORNING;
    if (IsTunnel(aName))
        for (float z = -aLength / 2.0f + 10.0f; z < aLength / 2.0f; z += TUNNEL_LAMP_GAP)
            SceneryFlare(aRoot, Vector3(0.0f, 6.8f, z), Color(1.0f, 0.85f, 0.6f, 1.0f), 0.9f);
    if (morning || LookOf(aLevelFolder) != ELook::eCity || aName == "CityBridge" || aName == "CityTunnel")
        return;
    for (float side : {-1.0f, 1.0f})
        for (float z = -aLength / 2.0f + 15.0f; z < aLength / 2.0f; z += STREET_LAMP_GAP)
            SceneryFlare(aRoot, Vector3(side * (STREET_LAMP_X - 1.0f), STREET_LAMP_HEIGHT - 0.25f, z),
                         Color(1.0f, 0.78f, 0.45f, 1.0f), 1.0f);
}

// Triggers at the tunnel's mouths: darken and switch lamps on entering, the reverse leaving.
void AddTunnelSwitchers(GameObject& aRoot, float aLength)
{
    for (const bool entrance : {true, false})
    {
        GameObject* object =
            Child(aRoot, entrance ? "TunnelEntrance" : "TunnelExit", LayerTable::IGNORE_RAYCAST,
                  Vector3(0.0f, 0.0f, (entrance ? -1.0f : 1.0f) * (aLength / 2.0f - 2.0f)));
        AddBox(*object, Vector3(0.0f, 3.5f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 7.0f, 2.0f), true);
        LightSwitcher* switcher = object->AddComponent<LightSwitcher>();
        switcher->switchOn = entrance;
        switcher->envLightReduce = entrance;
        switcher->envLightResume = !entrance;
    }
}

GameObject* BuildTile(std::string_view aLevelFolder, std::string_view aName, float aLength, bool aDummy)
{
    GameObject* root = GameObject::Create(std::string(aName));
    root->SetLayer(LayerTable::ROAD);
    RoadInfo* road = root->AddComponent<RoadInfo>();
    road->Length = aLength;
    road->IsDummy = aDummy;
    GameObject* surface = Child(*root, "Road", LayerTable::ROAD, Vector3::Zero());
    // The dummy's colliders are unit long; road streaming stretches them to its length.
    const float colliderLength = aDummy ? 1.0f : aLength;
    road->BaseCollider = AddBox(*surface, Vector3(0.0f, -0.5f, 0.0f),
                                Vector3(2.0f * ROAD_HALF_WIDTH + 1.0f, 1.0f, colliderLength));
    for (float side : {-1.0f, 1.0f})
    {
        GameObject* barrier =
            Child(*root, side < 0.0f ? "BarrierLeft" : "BarrierRight", LayerTable::ROAD_BARRIER,
                  Vector3(side * (ROAD_HALF_WIDTH + BARRIER_THICKNESS / 2.0f), 0.0f, 0.0f));
        AddBox(*barrier, Vector3(0.0f, 0.6f, 0.0f), Vector3(BARRIER_THICKNESS, 1.2f, colliderLength));
    }
    if (IsTunnel(aName))
    {
        GameObject* tunnel = Child(*root, "Tunnel", LayerTable::TUNNEL, Vector3::Zero());
        AddBox(*tunnel, Vector3(0.0f, 3.5f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 7.0f, aLength), true);
    }
    if (!aDummy)
    {
        const TileMeshes& meshes = TileMesh(aLevelFolder, aName, aLength);
        MeshKit::Attach(*root, meshes.Solid);
        if (meshes.Glow)
            MeshKit::Attach(*Child(*root, "Glow", LayerTable::ROAD, Vector3::Zero()), meshes.Glow,
                            GlowMaterial());
        AddNightFlares(*root, aLevelFolder, aName, aLength);
    }
    if (IsTunnel(aName))
        AddTunnelSwitchers(*root, aLength);
    return root;
}

GameObject* BuildCheckPoint(const char* aName, const Color& aColor)
{
    GameObject* root = GameObject::Create(aName);
    root->SetLayer(LayerTable::IGNORE_RAYCAST);
    AddBox(*root, Vector3(0.0f, 2.5f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 5.0f, 1.0f), true);
    MeshKit kit;
    for (float side : {-1.0f, 1.0f})
        kit.Box(Vector3(side * 7.6f, 3.0f, 0.0f), Vector3(0.4f, 6.0f, 0.4f), aColor);
    kit.Box(Vector3(0.0f, 6.2f, 0.0f), Vector3(15.6f, 0.8f, 0.4f), aColor);
    kit.Box(Vector3(0.0f, 0.01f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 0.02f, 1.0f), aColor);
    MeshKit::Attach(*root, kit.Build(aName));
    return root;
}

template <std::size_t N> std::span<const float> LengthsOf(const std::array<float, N>& aLengths)
{
    return aLengths;
}

std::span<const float> LevelLengths(std::string_view aLevel)
{
    switch (LookOf(aLevel))
    {
    case ELook::eCity:
        return LengthsOf(CITY_LENGTHS);
    case ELook::eDesert:
        return LengthsOf(DESERT_LENGTHS);
    default:
        return LengthsOf(HIGHWAY_LENGTHS);
    }
}

static_assert(CITY_LENGTHS.size() == RoadCatalogue::CITY_TILES.size());
static_assert(HIGHWAY_LENGTHS.size() == RoadCatalogue::HIGHWAY_TILES.size());
static_assert(DESERT_LENGTHS.size() == RoadCatalogue::DESERT_TILES.size());

std::string TemplatePath(std::string_view aFolder, std::string_view aName)
{
    return std::string(aFolder) + "/" + std::string(aName);
}

} // namespace

std::string_view LevelFolder(std::string_view aLevel)
{
    switch (LookOf(aLevel))
    {
    case ELook::eCity:
        return "City";
    case ELook::eDesert:
        return "Desert";
    default:
        return "Highway";
    }
}

float TileLength(std::string_view aLevel, std::string_view aName)
{
    const RoadCatalogue::Level level = RoadCatalogue::ForLevel(aLevel);
    const std::span<const float> lengths = LevelLengths(aLevel);
    for (std::size_t i = 0; i < level.Tiles.size(); ++i)
        if (level.Tiles[i].Name == aName)
            return lengths[i];
    return aName == RoadCatalogue::DUMMY_TILE ? DUMMY_LENGTH : 200.0f;
}

void RegisterTemplates()
{
    for (std::string_view levelName : {"Highway", "Desert", "City"})
    {
        const std::string folder(LevelFolder(levelName));
        const RoadCatalogue::Level level = RoadCatalogue::ForLevel(levelName);
        for (const RoadCatalogue::Entry& entry : level.Tiles)
        {
            const std::string name(entry.Name);
            const float length = TileLength(levelName, entry.Name);
            Templates::Register(TemplatePath(folder, name),
                                [folder, name, length] { return BuildTile(folder, name, length, false); });
        }
        Templates::Register(TemplatePath(folder, RoadCatalogue::DUMMY_TILE), [folder]
                            { return BuildTile(folder, RoadCatalogue::DUMMY_TILE, DUMMY_LENGTH, true); });
    }
    Templates::Register(std::string(RoadCatalogue::CHECKPOINT_TEMPLATE),
                        [] { return BuildCheckPoint("CheckPoint", Color(0.1f, 0.6f, 1.0f)); });
    Templates::Register(std::string(RoadCatalogue::FINISH_CHECKPOINT_TEMPLATE),
                        [] { return BuildCheckPoint("FinishCheckPoint", Color(1.0f, 1.0f, 1.0f)); });
}

void PlaceLevelTiles(std::string_view aLevel)
{
    const std::string_view folder = LevelFolder(aLevel);
    const RoadCatalogue::Level level = RoadCatalogue::ForLevel(aLevel);
    for (const RoadCatalogue::Entry& entry : level.Tiles)
        Templates::Instantiate(TemplatePath(folder, entry.Name), Vector3(0.0f, 100000.0f, 0.0f));
    Templates::Instantiate(TemplatePath(folder, RoadCatalogue::DUMMY_TILE), Vector3(0.0f, 100000.0f, 0.0f));
}

void AddTintedMaterials(TimeOfDayManager& aLighting, const LightingPresetSet& aPresets)
{
    TimeOfDayManager::PerPreset<Color> tints{};
    for (std::size_t i = 0; i < tints.size(); ++i)
        tints[i] = aPresets[i].Glow;
    aLighting.Materials.push_back(GlowMaterial());
    aLighting.MaterialColors.push_back(tints);
}

} // namespace vel::RoadTileContent
