/*
 * Builds the road tiles and checkpoints as game objects and registers a builder for each under a
 * template path. A tile gets colliders and triggers, then one combined scenery mesh shared by its
 * copies, then its own flares, rotors and reflection volume. The scenery is random but seeded from
 * the tile's name, so a mesh made again for a new device comes out the same. Lamps and turbines
 * are placed by shared walks that both the mesh and the live objects follow, which keeps flares on
 * lamp heads and rotors on masts. Templates must be registered before a level's tiles are placed.
 */
#include "game/content/RoadTileContent.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/content/MeshKit.h"
#include "game/content/RoadCubeMaps.h"
#include "game/content/RoadTextures.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/AnimatorRandomDelay.h"
#include "game/world/environment/LensFlareAdjustment.h"
#include "game/world/environment/LightSwitcher.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/environment/UpdateTransparencyDistance.h"
#include "game/world/environment/WindTurbineRotate.h"
#include "game/world/road/RoadCatalogue.h"
#include "game/world/road/RoadInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vel::RoadTileContent
{
namespace
{

// Half the 13.9 m that the road texture is painted for. Barriers, colliders, triggers and the
// verge are measured from it, so a change here needs the same change in the painter.
constexpr float ROAD_HALF_WIDTH = 6.95f;
constexpr float BARRIER_THICKNESS = 0.5f;
constexpr float DUMMY_LENGTH = 3200.0f;
constexpr std::string_view ONE_WAY_FOLDER = "OneWay";
// The largest size_t, so the check that RoadSlot is below the material count also rejects a tile
// without a road surface.
constexpr std::size_t NO_ROAD_SLOT = static_cast<std::size_t>(-1);

// Tile lengths in catalogue order: long enough that the copy counts keep the road built
// ahead of a car at any speed (runs of one tile longer than its copies get long tiles).
constexpr std::array<float, 14> CITY_LENGTHS = {400, 400, 400, 600, 600, 400, 400,
                                                400, 400, 400, 400, 400, 400, 700};
constexpr std::array<float, 13> HIGHWAY_LENGTHS = {400, 700, 400, 400, 400, 400, 400,
                                                   400, 700, 700, 400, 400, 400};
constexpr std::array<float, 11> DESERT_LENGTHS = {400, 600, 400, 400, 400, 400, 400, 400, 400, 400, 400};

// FNV-1a, written out because its result seeds the scenery and has to be the same everywhere,
// which std::hash does not promise. The cast to an unsigned byte keeps a negative char from
// spreading its sign into the upper bits.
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

// Matches whole names. The answer decides the lining, the tunnel trigger, the mouth switches, the
// haze and the ceiling flares, and it takes street lamps and turbines away.
bool IsTunnel(std::string_view aName)
{
    return aName == "CityTunnel" || aName == "HighwayTunnelTerrain";
}

constexpr float STREET_LAMP_GAP = 32.0f;
constexpr float HIGHWAY_LAMP_GAP = 64.0f;
constexpr float STREET_LAMP_X = 7.7f;
constexpr float STREET_LAMP_HEIGHT = 7.5f;
// Used for the lamp boxes in the mesh and for their flares, which are placed by separate loops
// with the same 10 m start.
constexpr float TUNNEL_LAMP_GAP = 20.0f;
constexpr float TUNNEL_HEIGHT = 7.0f;
// Equal to the road half-width plus the barrier's thickness, so the lining rises from the
// barrier's back. It is a number of its own and has to be moved along with those two.
constexpr float TUNNEL_WALL_X = 7.45f;
constexpr float GROUND_WIDTH = 106.0f;
// A tile is lit and culled in slabs this long (a head lamp reaches the first two or three).
constexpr float CLUSTER_LENGTH = 20.0f;

// Flat rectangles with their own texture coordinates, for the surfaces painted by code.
class QuadKit
{
public:
    // The rectangle aOrigin + s * aAlongU + t * aAlongV (s, t in 0..1), facing aNormal; uv
    // runs from aUv0 at aOrigin to aUv1 at the far corner. Long along the road, it is cut into
    // pieces of at most SEGMENT metres, so the renderer can light and cull it piece by piece.
    void Quad(const Vector3& aOrigin, const Vector3& aAlongU, const Vector3& aAlongV, const Vector3& aNormal,
              const Vector2& aUv0, const Vector2& aUv1, const Color& aColor = Color(1.0f, 1.0f, 1.0f, 1.0f))
    {
        // Cuts are counted from the z extent alone: an edge of 400 m gives 20 pieces, while an
        // edge straight across or upwards has no z extent and gives the minimum of 1.
        const int piecesU = std::max(1, static_cast<int>(std::ceil(std::abs(aAlongU.z) / SEGMENT)));
        const int piecesV = std::max(1, static_cast<int>(std::ceil(std::abs(aAlongV.z) / SEGMENT)));
        for (int i = 0; i < piecesU; ++i)
            for (int j = 0; j < piecesV; ++j)
            {
                // The fractions come from the index instead of a running sum, so rounding does not
                // build up and the last piece ends at exactly 1.
                const float u0 = static_cast<float>(i) / piecesU;
                const float u1 = static_cast<float>(i + 1) / piecesU;
                const float v0 = static_cast<float>(j) / piecesV;
                const float v1 = static_cast<float>(j + 1) / piecesV;
                // Texture coordinates are cut by the same fractions as the positions, so the
                // picture runs on across a cut.
                Piece(aOrigin + aAlongU * u0 + aAlongV * v0, aAlongU * (u1 - u0), aAlongV * (v1 - v0),
                      aNormal, Vector2(aUv0.x + (aUv1.x - aUv0.x) * u0, aUv0.y + (aUv1.y - aUv0.y) * v0),
                      Vector2(aUv0.x + (aUv1.x - aUv0.x) * u1, aUv0.y + (aUv1.y - aUv0.y) * v1), aColor);
            }
    }

    // A strip along the road (z from aZ0 to aZ1) between two points of the cross-section,
    // v counting aRepeat metres along the road.
    void Strip(const Vector2& aFrom, const Vector2& aTo, float aZ0, float aZ1, const Vector3& aNormal,
               float aU0, float aU1, float aRepeat, const Color& aColor = Color(1.0f, 1.0f, 1.0f, 1.0f))
    {
        // v is z divided by the repeat, so it is negative on the first half of a tile. A 400 m
        // road with a 12.12 m repeat runs from -16.5 to 16.5: 33 whole repeats, and the next tile
        // starts at the same point of the pattern.
        Quad(Vector3(aFrom.x, aFrom.y, aZ0), Vector3(aTo.x - aFrom.x, aTo.y - aFrom.y, 0.0f),
             Vector3(0.0f, 0.0f, aZ1 - aZ0), aNormal, Vector2(aU0, aZ0 / aRepeat),
             Vector2(aU1, aZ1 / aRepeat), aColor);
    }

    bool Empty() const { return mVertices.empty(); }

private:
    // The same length as CLUSTER_LENGTH. Longer pieces would reach over several clusters and spoil
    // culling and lighting by slab.
    static constexpr float SEGMENT = 20.0f;

    void Piece(const Vector3& aOrigin, const Vector3& aAlongU, const Vector3& aAlongV, const Vector3& aNormal,
               const Vector2& aUv0, const Vector2& aUv1, const Color& aColor)
    {
        // Taken before the corners are added, since the six indices count from it. Pieces do not
        // share vertices, even along a common edge.
        const auto first = static_cast<std::uint32_t>(mVertices.size());
        const Vector3 corners[4] = {aOrigin, aOrigin + aAlongU, aOrigin + aAlongU + aAlongV,
                                    aOrigin + aAlongV};
        const Vector2 uvs[4] = {aUv0, Vector2(aUv1.x, aUv0.y), aUv1, Vector2(aUv0.x, aUv1.y)};
        for (int i = 0; i < 4; ++i)
        {
            mVertices.push_back(corners[i]);
            mNormals.push_back(aNormal);
            mUv.push_back(uvs[i]);
            mColors.push_back(aColor);
        }
        // The winding follows the wanted normal, so callers may give the two edges in either
        // order. For a strip along +x and +z the cross product points down; with an upward normal
        // the dot product is negative and the second order is used.
        const bool front = Vector3::Dot(Vector3::Cross(aAlongU, aAlongV), aNormal) >= 0.0f;
        if (front)
            mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        else
            mIndices.insert(mIndices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }

public:
    // Moves the arrays into the mesh, so a kit is built once and needs filling anew before another
    // build.
    std::shared_ptr<Mesh> Build(const std::string& aName)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(aName);
        mesh->SetVertices(std::move(mVertices));
        mesh->SetNormals(std::move(mNormals));
        mesh->SetUv(std::move(mUv));
        mesh->SetColors(std::move(mColors));
        mesh->SetTriangles(std::move(mIndices));
        return mesh;
    }

private:
    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUv;
    std::vector<Color> mColors;
    std::vector<std::uint32_t> mIndices;
};

// What one tile's static look is made of: one mesh per shared material.
struct TileKits
{
    QuadKit Road;
    QuadKit Barrier;
    QuadKit Ground;
    QuadKit Field;
    QuadKit Tunnel;
    // Kept apart from the road because its material is blended. It is put last in the drawing
    // order, over the finished road.
    QuadKit Pools;
    // Props and Glow use materials without a texture, so the look of a shape comes from the colour
    // passed with it.
    MeshKit Props;
    MeshKit Glow;
};

// A run of road whose repeat count is whole, so marks meet across tile joints.
float RoadRepeat(float aLength)
{
    // Stretches the 12 m repeat slightly to fit: 400 m rounds to 33 repeats of 12.12 m, 700 m to
    // 58 of 12.07 m. The minimum of 1 avoids a division by zero for lengths under 6 m.
    const float repeats = std::max(1.0f, std::round(aLength / RoadTextures::ROAD_REPEAT));
    return aLength / repeats;
}

void AddRoadSurface(TileKits& aKits, float aLength)
{
    // A tile is centred on its origin, so it runs from minus half to plus half its length. The
    // scenery, lamps and triggers use the same convention.
    const float z0 = -aLength / 2.0f;
    const float z1 = aLength / 2.0f;
    aKits.Road.Strip(Vector2(-ROAD_HALF_WIDTH, 0.0f), Vector2(ROAD_HALF_WIDTH, 0.0f), z0, z1, Vector3::Up(),
                     0.0f, 1.0f, RoadRepeat(aLength));
    // Concrete barriers: road face, top and back, v up the face.
    for (float side : {-1.0f, 1.0f})
    {
        const float inner = side * ROAD_HALF_WIDTH;
        const float outer = side * (ROAD_HALF_WIDTH + BARRIER_THICKNESS);
        const float repeat = RoadTextures::WALL_REPEAT;
        // u runs along the road and v up the face. The tile lengths in the tables are multiples of
        // the 4 m repeat, so the joints of neighbouring tiles meet.
        aKits.Barrier.Quad(Vector3(inner, 0.0f, z0), Vector3(0.0f, 0.0f, aLength), Vector3(0.0f, 0.9f, 0.0f),
                           Vector3(-side, 0.0f, 0.0f), Vector2(z0 / repeat, 0.0f),
                           Vector2(z1 / repeat, 1.0f));
        // The top takes v from 0.95 up, which is plain concrete above the reflector band.
        aKits.Barrier.Quad(Vector3(inner, 0.9f, z0), Vector3(0.0f, 0.0f, aLength),
                           Vector3(outer - inner, 0.0f, 0.0f), Vector3::Up(), Vector2(z0 / repeat, 0.95f),
                           Vector2(z1 / repeat, 1.0f));
        // The back starts 0.1 m below the road, deeper than the lowest verge at -0.05 m, so no
        // slit shows between them.
        aKits.Barrier.Quad(Vector3(outer, -0.1f, z0), Vector3(0.0f, 0.0f, aLength), Vector3(0.0f, 1.0f, 0.0f),
                           Vector3(side, 0.0f, 0.0f), Vector2(z0 / repeat, 0.0f), Vector2(z1 / repeat, 1.0f));
    }
}

// The verge on both sides, from the barrier's back out to aOuter.
void AddGround(QuadKit& aKit, float aInner, float aOuter, float aHeight, float aLength,
               const Color& aTint = Color(1.0f, 1.0f, 1.0f, 1.0f))
{
    const float repeat = RoadTextures::GROUND_REPEAT;
    for (float side : {-1.0f, 1.0f})
    {
        const float a = side * aInner;
        const float b = side * aOuter;
        // Ordering the two edges keeps the strip running towards +x on both sides. u is x divided
        // by the repeat, so the ground keeps its scale whatever the width.
        aKit.Strip(Vector2(std::min(a, b), aHeight), Vector2(std::max(a, b), aHeight), -aLength / 2.0f,
                   aLength / 2.0f, Vector3::Up(), std::min(a, b) / repeat, std::max(a, b) / repeat, repeat,
                   aTint);
    }
}

// A low hill or dune: tiers of shrinking discs, so it reads as a mound rather than a can.
void AddMound(MeshKit& aKit, const Vector3& aBase, float aRadius, float aHeight, const Color& aColor,
              int aSegments)
{
    // The radius shrinks faster towards the top: a 20 m mound has tiers of 20, 16.8 and 11.1 m.
    // Cylinders are placed by their middle, hence the half step in height, and aBase is the foot.
    // Each tier up is 5% darker, which sets it off from the one below.
    constexpr int TIERS = 3;
    for (int i = 0; i < TIERS; ++i)
    {
        const float t = static_cast<float>(i) / TIERS;
        const float radius = aRadius * (1.0f - 0.75f * t * t) * (1.0f - 0.25f * t);
        const float height = aHeight / TIERS;
        const float shade = 1.0f - 0.05f * static_cast<float>(i);
        aKit.Cylinder(Vector3(aBase.x, aBase.y + height * (static_cast<float>(i) + 0.5f), aBase.z), radius,
                      height, aSegments, Color(aColor.r * shade, aColor.g * shade, aColor.b * shade, 1.0f));
    }
}

// aBase is the foot of the trunk and aScale multiplies every measure. The tree takes its values
// from the caller's random sequence, so one more draw here would change the scenery that follows
// it in the tile.
void AddTree(MeshKit& aKit, const Vector3& aBase, float aScale, Random& aRandom)
{
    const Color trunk = Rgb(92, 66, 44);
    const float green = aRandom.Range(0.8f, 1.15f);
    const Color crown(0.18f * green, 0.42f * green, 0.16f * green, 1.0f);
    aKit.Cylinder(aBase + Vector3(0.0f, 1.2f * aScale, 0.0f), 0.22f * aScale, 2.4f * aScale, 5, trunk);
    if (aRandom.Value() < 0.5f)
    {
        // A fir: three shrinking tiers.
        for (int i = 0; i < 3; ++i)
        {
            const float f = static_cast<float>(i);
            // Tiers are 1.6 units high but 1.5 apart, so they overlap by 0.1 and leave no gap.
            // Their radii are 1.8, 1.3 and 0.8.
            aKit.Cylinder(aBase + Vector3(0.0f, (2.6f + 1.5f * f) * aScale, 0.0f), (1.8f - 0.5f * f) * aScale,
                          1.6f * aScale, 6, Color(crown.r * 0.8f, crown.g * 0.85f, crown.b * 0.8f, 1.0f));
        }
    }
    else
    {
        // A broadleaf: a rounded crown of two turned blocks.
        aKit.Cylinder(aBase + Vector3(0.0f, 3.8f * aScale, 0.0f), 2.0f * aScale, 2.6f * aScale, 7, crown);
        // The cap spans 4.8 to 5.8 units and sinks into the crown below, which ends at 5.1.
        aKit.Cylinder(aBase + Vector3(0.0f, 5.3f * aScale, 0.0f), 1.3f * aScale, 1.0f * aScale, 7,
                      Color(crown.r * 1.1f, crown.g * 1.1f, crown.b * 1.1f, 1.0f));
    }
}

void AddHighwayScenery(TileKits& aKits, float aLength, Random& aRandom)
{
    // The verge lies 5 cm below the road and the fields 3 cm below it. Those 2 cm let the fields
    // win the depth test over the grass they cover.
    AddGround(aKits.Ground, ROAD_HALF_WIDTH + BARRIER_THICKNESS, ROAD_HALF_WIDTH + GROUND_WIDTH, -0.05f,
              aLength);
    const std::array<Color, 4> crops = {Rgb(226, 196, 92), Rgb(150, 186, 84), Rgb(146, 110, 76),
                                        Rgb(200, 210, 110)};
    for (float side : {-1.0f, 1.0f})
    {
        for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 40.0f)
        {
            // Fields in strips beyond a grass margin, their furrows along the road.
            const float inner = 16.0f + aRandom.Range(0.0f, 4.0f);
            const float width = aRandom.Range(20.0f, 42.0f);
            // The upper limit stays under 4, so dropping the fraction gives an index from 0 to 3
            // and never runs past the array.
            const Color crop = crops[static_cast<std::size_t>(aRandom.Range(0.0f, 3.999f))];
            const float a = side * inner;
            const float b = side * (inner + width);
            // A field covers 38 m of its 40 m step and leaves a metre of grass at either end. Quad
            // cuts it into two pieces of 19 m. The crop colour tints the pale row texture.
            aKits.Field.Quad(Vector3(std::min(a, b), -0.03f, z + 1.0f), Vector3(width, 0.0f, 0.0f),
                             Vector3(0.0f, 0.0f, 38.0f), Vector3::Up(), Vector2(std::min(a, b) / 8.0f, 0.0f),
                             Vector2(std::max(a, b) / 8.0f, 38.0f / 8.0f), crop);
            if (aRandom.Value() < 0.35f)
                AddMound(aKits.Props, Vector3(side * aRandom.Range(65.0f, 105.0f), -0.5f, z + 20.0f),
                         aRandom.Range(15.0f, 30.0f), aRandom.Range(6.0f, 18.0f), Rgb(72, 124, 56), 10);
            // Hedge rows and trees between the fields.
            if (aRandom.Value() < 0.4f)
                aKits.Props.Box(Vector3(side * (inner + width + 1.0f), 0.6f, z + 20.0f),
                                Vector3(1.2f, 1.2f, 38.0f), Rgb(52, 96, 44));
            // Trees stand 10 to 15 m from the centre line, in the margin between the barrier and
            // the nearest possible field edge at 16 m.
            const int trees = static_cast<int>(aRandom.Range(0.0f, 3.0f));
            for (int i = 0; i < trees; ++i)
                AddTree(aKits.Props,
                        Vector3(side * aRandom.Range(10.0f, 15.0f), 0.0f, z + aRandom.Range(0.0f, 40.0f)),
                        aRandom.Range(0.9f, 1.4f), aRandom);
        }
    }
}

// A trunk with up to two arms, each left out three times in ten. An arm is a level piece with an
// upright at its outer end. It leaves the trunk at no more than 0.6 of the height and rises by at
// most 0.4, so its tip does not pass the trunk's top.
void AddCactus(MeshKit& aKit, const Vector3& aBase, float aHeight, Random& aRandom)
{
    const Color green = Rgb(70, 116, 64);
    aKit.Cylinder(aBase + Vector3(0.0f, aHeight / 2.0f, 0.0f), 0.28f, aHeight, 6, green);
    for (float side : {-1.0f, 1.0f})
    {
        if (aRandom.Value() < 0.3f)
            continue;
        const float y = aHeight * aRandom.Range(0.35f, 0.6f);
        const float reach = 0.75f;
        // Turned 90 degrees about z, the cylinder lies along x. Its middle is half the reach away,
        // so it runs from the trunk's axis to the upright.
        aKit.Cylinder(aBase + Vector3(side * reach / 2.0f, y, 0.0f), 0.18f, reach, 5, green,
                      Vector3(0.0f, 0.0f, 90.0f));
        const float up = aHeight * aRandom.Range(0.25f, 0.4f);
        aKit.Cylinder(aBase + Vector3(side * reach, y + up / 2.0f, 0.0f), 0.2f, up, 5, green);
    }
}

// The distances are chosen against the sizes: a dune of the largest radius, 22 m, at the smallest
// distance, 30 m, still ends 8 m from the centre line, beyond the barrier's back at 7.45 m.
void AddDesertScenery(TileKits& aKits, float aLength, Random& aRandom)
{
    AddGround(aKits.Ground, ROAD_HALF_WIDTH + BARRIER_THICKNESS, ROAD_HALF_WIDTH + GROUND_WIDTH, -0.05f,
              aLength);
    for (float side : {-1.0f, 1.0f})
    {
        for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 50.0f)
        {
            // Long low dunes close by, flat-topped red mesas far out.
            AddMound(aKits.Props, Vector3(side * aRandom.Range(30.0f, 80.0f), -0.3f, z + 25.0f),
                     aRandom.Range(10.0f, 22.0f), aRandom.Range(2.5f, 7.0f), Rgb(226, 190, 128), 12);
            if (aRandom.Value() < 0.3f)
            {
                const Vector3 base(side * aRandom.Range(90.0f, 110.0f), 0.0f, z + 25.0f);
                const float height = aRandom.Range(14.0f, 30.0f);
                const float radius = aRandom.Range(14.0f, 26.0f);
                // The lower drum fills the bottom 0.6 of the height and the narrower one the rest.
                // With middles at 0.3 and 0.8 of the height they meet exactly at 0.6.
                aKits.Props.Cylinder(base + Vector3(0.0f, height * 0.3f, 0.0f), radius, height * 0.6f, 9,
                                     Rgb(176, 98, 62));
                aKits.Props.Cylinder(base + Vector3(0.0f, height * 0.8f, 0.0f), radius * 0.8f, height * 0.4f,
                                     9, Rgb(196, 118, 74));
            }
            const int rocks = static_cast<int>(aRandom.Range(0.0f, 3.0f));
            for (int i = 0; i < rocks; ++i)
            {
                const float size = aRandom.Range(0.8f, 3.5f);
                // The middle sits at 0.3 of the size and the height is 0.9 of it, so a rock is
                // partly buried, by 0.15 of its size before tilting.
                aKits.Props.Cylinder(
                    Vector3(side * aRandom.Range(11.0f, 40.0f), size * 0.3f, z + aRandom.Range(0.0f, 50.0f)),
                    size, size * 0.9f, 5, Rgb(150, 96, 62),
                    Vector3(aRandom.Range(-15.0f, 15.0f), aRandom.Range(0.0f, 70.0f),
                            aRandom.Range(-15.0f, 15.0f)));
            }
            if (aRandom.Value() < 0.6f)
                AddCactus(aKits.Props,
                          Vector3(side * aRandom.Range(12.0f, 34.0f), 0.0f, z + aRandom.Range(0.0f, 50.0f)),
                          aRandom.Range(2.5f, 5.0f), aRandom);
            if (aRandom.Value() < 0.5f)
                aKits.Props.Cylinder(
                    Vector3(side * aRandom.Range(10.0f, 30.0f), 0.3f, z + aRandom.Range(0.0f, 50.0f)), 0.6f,
                    0.6f, 6, Rgb(120, 116, 70)); // a dry shrub
        }
    }
}

// The road-facing side of a block: a band of windows per floor, each band cut into panes
// that are lit or dark at random (the glow material turns them to glass by day).
void AddWindows(MeshKit& aGlow, float aFaceX, float aHeight, float aZ, float aDepth, Random& aRandom)
{
    const float side = aFaceX < 0.0f ? -1.0f : 1.0f;
    // Moves the panes 6 cm from the wall towards the road. Being 5 cm thick they stand clear of
    // the facade, where panes in the wall's own plane would flicker.
    const float x = aFaceX - side * 0.06f;
    // A floor is added while its 1.6 m window still ends below the roof. A 12 m block gets rows at
    // 3, 6.4 and 9.8 m; the next would start above the roof.
    for (float y = 3.0f; y + 1.6f < aHeight; y += 3.4f)
    {
        const int panes = 3 + static_cast<int>(aRandom.Range(0.0f, 3.0f));
        // The front is shared out evenly and 0.7 m of each share is left as wall. A 12 m front
        // with 5 panes gives 2.4 m each, of which 1.7 m is glass.
        const float pane = aDepth / static_cast<float>(panes);
        for (int i = 0; i < panes; ++i)
        {
            // Lit rooms differ in brightness and warmth, so a facade reads as rooms, not a band.
            const bool lit = aRandom.Value() < 0.38f;
            // Warmth and brightness are drawn for dark panes too, so a pane takes the same draws
            // whether it is lit or not.
            const float warm = aRandom.Range(0.78f, 1.0f);
            const float bright = aRandom.Range(0.55f, 1.0f);
            const Color color =
                lit ? Color(bright, bright * warm, bright * warm * 0.8f) : Color(0.16f, 0.18f, 0.22f);
            aGlow.Box(Vector3(x, y + 0.8f, aZ + pane * (static_cast<float>(i) + 0.5f)),
                      Vector3(0.05f, 1.6f, pane - 0.7f), color);
        }
    }
}

// One of three scenes by name: a bridge gets water and railings, a park gets trees, and other
// names, the city tunnel included, get blocks of buildings. The bridge leaves before the pavement
// and ground are added, as they would cover the water.
void AddCityScenery(TileKits& aKits, float aLength, Random& aRandom, std::string_view aName)
{
    const bool bridge = aName == "CityBridge";
    const bool park = aName == "CityPark";
    const std::array<Color, 4> facades = {Rgb(150, 84, 64), Rgb(170, 166, 156), Rgb(196, 176, 140),
                                          Rgb(110, 116, 126)};
    for (float side : {-1.0f, 1.0f})
    {
        if (bridge)
        {
            // A thin slab 8 m below the road, from 7 to 113 m out on either side.
            aKits.Props.Box(Vector3(side * 60.0f, -8.0f, 0.0f), Vector3(106.0f, 0.2f, aLength),
                            Rgb(34, 70, 104));
            // A beam under the barrier, from the road's edge at 6.95 m to 7.95 m out and 3 m deep,
            // which gives the deck a visible side.
            aKits.Props.Box(Vector3(side * 7.45f, -1.5f, 0.0f), Vector3(1.0f, 3.0f, aLength),
                            Rgb(120, 118, 112));
            for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 25.0f)
                aKits.Props.Box(Vector3(side * 7.6f, 2.0f, z), Vector3(0.3f, 4.0f, 0.3f), Rgb(200, 60, 40));
            // The rail rests on the posts: they end at 4 m and it spans 3.95 to 4.25 m.
            aKits.Props.Box(Vector3(side * 7.6f, 4.1f, 0.0f), Vector3(0.35f, 0.3f, aLength),
                            Rgb(200, 60, 40));
            continue;
        }
        // The step is the random depth added at the end of the body. It is at least 14 m, so the
        // loop ends.
        for (float z = -aLength / 2.0f; z < aLength / 2.0f;)
        {
            const float depth = aRandom.Range(14.0f, 30.0f);
            if (park)
                AddTree(aKits.Props, Vector3(side * aRandom.Range(14.0f, 30.0f), 0.0f, z + depth / 2.0f),
                        aRandom.Range(1.0f, 1.5f), aRandom);
            else
            {
                const float height = aRandom.Range(12.0f, 60.0f);
                const float width = aRandom.Range(12.0f, 22.0f);
                const Color facade = facades[static_cast<std::size_t>(aRandom.Range(0.0f, 3.999f))];
                const float shade = aRandom.Range(0.85f, 1.1f);
                // The middle is half a width behind the 13 m line, so fronts stand in one row
                // whatever the width. Taking 2 m off the depth leaves an alley between neighbours.
                aKits.Props.Box(Vector3(side * (13.0f + width / 2.0f), height / 2.0f, z + depth / 2.0f),
                                Vector3(width, height, depth - 2.0f),
                                Color(facade.r * shade, facade.g * shade, facade.b * shade, 1.0f));
                // A cornice and, now and then, a water tank on the roof.
                aKits.Props.Box(Vector3(side * (12.8f + width / 2.0f), height + 0.3f, z + depth / 2.0f),
                                Vector3(width + 0.6f, 0.6f, depth - 1.6f), Rgb(80, 80, 84));
                if (aRandom.Value() < 0.3f)
                    aKits.Props.Cylinder(
                        Vector3(side * (15.0f + width / 2.0f), height + 2.0f, z + depth / 2.0f), 1.5f, 3.0f,
                        8, Rgb(110, 86, 66));
                // A shop front along the pavement.
                aKits.Props.Box(Vector3(side * 12.9f, 1.3f, z + depth / 2.0f),
                                Vector3(0.2f, 2.6f, depth - 2.4f), Rgb(40, 48, 58));
                // Start and depth repeat the block's own: it spans z + 1 to z + depth - 1, and the
                // windows have to stay on it.
                AddWindows(aKits.Glow, side * 13.0f, height, z + 1.0f, depth - 2.0f, aRandom);
            }
            z += depth;
        }
    }
    if (bridge)
        return;
    // Pavement to the block fronts, then grass for a park or the ground between blocks.
    AddGround(aKits.Ground, ROAD_HALF_WIDTH + BARRIER_THICKNESS, 13.0f, 0.12f, aLength);
    // Uses the field kit because the city's ground material is paving. The tint makes the pale
    // rows a lawn or bare ground. It lies 2 cm below the pavement.
    AddGround(aKits.Field, 13.0f, 13.0f + GROUND_WIDTH, 0.1f, aLength,
              park ? Rgb(120, 186, 96) : Rgb(120, 118, 112));
}

// Lining, ceiling and lamps of a tunnel tile.
void AddTunnel(TileKits& aKits, float aLength)
{
    // The walls face the road and take the whole height of the lining texture, from kerb at v 0 to
    // plain concrete at v 1.
    const float z0 = -aLength / 2.0f;
    const float z1 = aLength / 2.0f;
    for (float side : {-1.0f, 1.0f})
        aKits.Tunnel.Quad(Vector3(side * TUNNEL_WALL_X, 0.0f, z0), Vector3(0.0f, 0.0f, aLength),
                          Vector3(0.0f, TUNNEL_HEIGHT, 0.0f), Vector3(-side, 0.0f, 0.0f),
                          Vector2(z0 / RoadTextures::WALL_REPEAT, 0.0f),
                          Vector2(z1 / RoadTextures::WALL_REPEAT, 1.0f));
    // The ceiling takes the wall's upper band; the portal faces and the hill above are solid.
    aKits.Tunnel.Quad(Vector3(-TUNNEL_WALL_X, TUNNEL_HEIGHT, z0), Vector3(2.0f * TUNNEL_WALL_X, 0.0f, 0.0f),
                      Vector3(0.0f, 0.0f, aLength), Vector3::Down(), Vector2(0.0f, 0.7f),
                      Vector2(1.0f, 0.95f));
    const Color portal = Rgb(120, 112, 100);
    for (float end : {z0, z1})
    {
        // A lintel from 7 to 10 m up, centred on the tile's end. With the two side blocks it
        // frames an opening as wide and high as the lining.
        aKits.Props.Box(Vector3(0.0f, TUNNEL_HEIGHT + 1.5f, end),
                        Vector3(2.0f * TUNNEL_WALL_X + 4.0f, 3.0f, 1.0f), portal);
        for (float side : {-1.0f, 1.0f})
            aKits.Props.Box(Vector3(side * (TUNNEL_WALL_X + 1.5f), TUNNEL_HEIGHT / 2.0f, end),
                            Vector3(3.0f, TUNNEL_HEIGHT, 1.0f), portal);
    }
    // The hill starts 0.2 m above the ceiling, so the two never share a plane. It spans 7.2 to
    // 13.2 m.
    aKits.Props.Box(Vector3(0.0f, TUNNEL_HEIGHT + 3.2f, 0.0f),
                    Vector3(2.0f * TUNNEL_WALL_X + 10.0f, 6.0f, aLength), Rgb(88, 120, 66));
    // Starting 10 m in with a gap of 20 m, a tile whose length is a multiple of 20 m ends 10 m
    // after its last lamps, so the spacing carries on into a tunnel tile that follows.
    for (float z = z0 + 10.0f; z < z1; z += TUNNEL_LAMP_GAP)
        for (float x : {-4.0f, 4.0f})
            aKits.Glow.Box(Vector3(x, TUNNEL_HEIGHT - 0.05f, z), Vector3(0.5f, 0.1f, 2.4f),
                           Rgb(255, 236, 190));
}

constexpr float LAMP_ARM = 1.6f;
// Shared by the mast in the mesh and by the rotor and warning lamp, which are objects of their own
// and have to meet its top.
constexpr float MAST_HEIGHT = 38.0f;

// Street lamps line the city's streets and the highway (not tunnels, bridges or the desert).
template <class F>
void ForEachStreetLamp(std::string_view aLevelFolder, std::string_view aName, float aLength, F&& aVisit)
{
    // The mesh builder and the flares both come through here, so a lamp added, moved or left out
    // changes for both. A 400 m highway tile, starting 30 m in, gets six lamps a side, from z -170
    // to 150.
    const ELook look = LookOf(aLevelFolder);
    if (IsTunnel(aName) || aName == "CityBridge" || look == ELook::eDesert)
        return;
    const float gap = look == ELook::eCity ? STREET_LAMP_GAP : HIGHWAY_LAMP_GAP;
    const float first = look == ELook::eCity ? 15.0f : 30.0f;
    for (float side : {-1.0f, 1.0f})
        for (float z = -aLength / 2.0f + first; z < aLength / 2.0f; z += gap)
            aVisit(side, z);
}

// Wind turbines stand on the highway's far fields.
template <class F>
void ForEachTurbine(std::string_view aLevelFolder, std::string_view aName, float aLength, F&& aVisit)
{
    if (LookOf(aLevelFolder) != ELook::eHighway || IsTunnel(aName))
        return;
    // A sequence of its own, seeded from the tile's name. It is walked once for the masts and
    // again for the rotors of each copy and has to give the same places. It also keeps turbines
    // where they are when other scenery draws more or fewer values.
    Random random(Hash(std::string(aLevelFolder) + "/" + std::string(aName) + "/Turbines"));
    // Dropping the fraction gives one, two or three turbines.
    const int count = static_cast<int>(random.Range(1.0f, 3.99f));
    for (int i = 0; i < count; ++i)
    {
        const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
        const float x = side * random.Range(70.0f, 110.0f);
        aVisit(Vector3(x, 0.0f, random.Range(-aLength / 2.0f + 20.0f, aLength / 2.0f - 20.0f)));
    }
}

// A pole behind the barrier with an arm over the road, a glowing head and, at night, a pool
// of light on the road below it.
void AddStreetLamp(TileKits& aKits, float aSide, float aZ)
{
    const Color metal = Rgb(70, 74, 80);
    // The pole stands 8.3 m out, behind the barrier's back at 7.45 m. The arm brings the head back
    // to 6.7 m, just inside the road's edge.
    const float pole = aSide * (STREET_LAMP_X + 0.6f);
    const float head = pole - aSide * LAMP_ARM;
    aKits.Props.Box(Vector3(pole, STREET_LAMP_HEIGHT / 2.0f, aZ), Vector3(0.18f, STREET_LAMP_HEIGHT, 0.18f),
                    metal);
    // The arm spans 6.45 to 8.35 m from the centre line, so it covers both the head and the pole.
    aKits.Props.Box(Vector3(pole - aSide * 0.9f, STREET_LAMP_HEIGHT, aZ), Vector3(1.9f, 0.14f, 0.18f), metal);
    aKits.Props.Box(Vector3(pole, 0.3f, aZ), Vector3(0.36f, 0.6f, 0.36f), metal);
    aKits.Glow.Box(Vector3(head, STREET_LAMP_HEIGHT - 0.1f, aZ), Vector3(0.7f, 0.1f, 0.35f),
                   Rgb(255, 220, 160));
    // A 9 m square centred under the head, lifted 3 cm so that it does not fight with the road
    // surface. The texture's clear corners make it round.
    aKits.Pools.Quad(Vector3(head - 4.5f, 0.03f, aZ - 4.5f), Vector3(9.0f, 0.0f, 0.0f),
                     Vector3(0.0f, 0.0f, 9.0f), Vector3::Up(), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
}

void AddTurbineMast(MeshKit& aKit, const Vector3& aBase)
{
    const Color white = Rgb(232, 234, 236);
    aKit.Cylinder(aBase + Vector3(0.0f, MAST_HEIGHT / 2.0f, 0.0f), 0.9f, MAST_HEIGHT, 8, white);
    // The nacelle is set back 0.8 m and runs from z -1.2 to 2.8 about the mast, which leaves its
    // front end for the rotor hub.
    aKit.Box(aBase + Vector3(0.0f, MAST_HEIGHT, 0.8f), Vector3(1.6f, 1.6f, 4.0f), white);
}

RoadTextures::EGround GroundOf(ELook aLook)
{
    switch (aLook)
    {
    case ELook::eCity:
        return RoadTextures::EGround::ePavement;
    case ELook::eDesert:
        return RoadTextures::EGround::eSand;
    default:
        return RoadTextures::EGround::eGrass;
    }
}

// One mesh per tile with a sub-mesh per surface, drawn by one renderer: each surface is one
// draw, and the tile adds one renderer to the scene rather than one per surface.
struct TileMeshes
{
    // Sub-meshes follow the order of Materials: entry i of the list colours sub-mesh i.
    std::shared_ptr<Mesh> Surfaces;
    // Two-way marks on the road surface; a one-way tile swaps the material at RoadSlot.
    std::vector<std::shared_ptr<Material>> Materials;
    std::size_t RoadSlot = NO_ROAD_SLOT;
};

// Declared ahead because the tile mesh needs it as a sub-mesh material; the definition stands with
// the flares.
std::shared_ptr<Material> GlowMaterial();

// One material for the props of every tile. If it cannot be created the null is kept and the props
// are left out of the meshes.
std::shared_ptr<Material> PropsMaterial()
{
    static std::shared_ptr<Material> sMaterial = []
    {
        std::shared_ptr<Material> material = Material::Create("Diffuse");
        if (material)
            material->SetName("SceneryProps");
        return material;
    }();
    return sMaterial;
}

// An unused kit gives null, which drops the surface from the tile instead of leaving an empty
// sub-mesh. The kit is not const because its Build moves the data out.
std::shared_ptr<Mesh> Finish(QuadKit& aKit, const std::string& aName)
{
    return aKit.Empty() ? nullptr : aKit.Build(aName);
}

std::shared_ptr<Mesh> Finish(const MeshKit& aKit, const std::string& aName)
{
    return aKit.Empty() ? nullptr : aKit.Build(aName);
}

// The tile's scenery, made the same every time from its name (its random sequence is seeded by it).
TileMeshes MakeTileMesh(std::string_view aLevelFolder, std::string_view aName, float aLength)
{
    const std::string key = std::string(aLevelFolder) + "/" + std::string(aName);
    const ELook look = LookOf(aLevelFolder);
    // The seed comes from folder and name, so equal names in two levels still differ. The scenery
    // functions draw from this one sequence in a fixed order, and changing that order changes the
    // look of the tile.
    Random random(Hash(key));
    TileKits kits;
    AddRoadSurface(kits, aLength);
    if (look == ELook::eCity)
        AddCityScenery(kits, aLength, random, aName);
    else if (look == ELook::eDesert)
        AddDesertScenery(kits, aLength, random);
    else
        AddHighwayScenery(kits, aLength, random);
    if (IsTunnel(aName))
        AddTunnel(kits, aLength);
    ForEachStreetLamp(aLevelFolder, aName, aLength,
                      [&](float aSide, float aZ) { AddStreetLamp(kits, aSide, aZ); });
    ForEachTurbine(aLevelFolder, aName, aLength,
                   [&](const Vector3& aBase) { AddTurbineMast(kits.Props, aBase); });
    // In drawing order: what stands on or in front of the others first, so the surfaces under
    // it (the ground under fields, the verge behind tunnel walls) fail the depth test unshaded.
    // A tunnel's lining hides the hill over it and the scenery beside it from inside, and from
    // outside shows only through its mouth: it goes before them, after the barriers along it.
    const std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Material>> surfaces[] = {
        {Finish(kits.Glow, key + "/Glow"), GlowMaterial()},
        {Finish(kits.Barrier, key + "/Barrier"), RoadTextures::Barrier()},
        {Finish(kits.Tunnel, key + "/Tunnel"), RoadTextures::TunnelWall()},
        {Finish(kits.Props, key + "/Props"), PropsMaterial()},
        {Finish(kits.Road, key + "/Road"), RoadTextures::Road()},
        {Finish(kits.Field, key + "/Field"), RoadTextures::Field()},
        {Finish(kits.Ground, key + "/Ground"), RoadTextures::Ground(GroundOf(look))},
        {Finish(kits.Pools, key + "/LightPools"), RoadTextures::LightPool()}};
    TileMeshes meshes;
    std::vector<CombineInstance> parts;
    // A surface without a mesh or a material is skipped in both lists at once, which keeps
    // sub-meshes and materials in step.
    for (const auto& [mesh, material] : surfaces)
        if (mesh && material)
        {
            // Recorded before the push, when the list's size is the index the road is about to
            // take. It depends on which surfaces came before: barrier and props alone would put
            // the road at 2.
            if (material == RoadTextures::Road())
                meshes.RoadSlot = meshes.Materials.size();
            parts.push_back({mesh, -1, Matrix4x4::Identity()});
            meshes.Materials.push_back(material);
        }
    // The parts are not merged, so each surface stays a sub-mesh with its own material.
    meshes.Surfaces = MeshBuilder::Combine(parts, false);
    if (meshes.Surfaces)
    {
        meshes.Surfaces->SetName(key);
        // Made again for a new device, the mesh comes back in the same slab order.
        meshes.Surfaces->BuildClusters(CLUSTER_LENGTH);
    }
    return meshes;
}

// A tile's static meshes are built once per tile and shared by all its copies. The cache
// outlives render devices, so the mesh keeps no CPU copy: it is made again for a new device.
const TileMeshes& TileMesh(std::string_view aLevelFolder, std::string_view aName, float aLength)
{
    // References into a std::map survive later insertions, so the one returned stays valid. The
    // key leaves out the length: the first length asked for under a name is the one that is kept.
    static std::map<std::string, TileMeshes> sMeshes;
    const std::string key = std::string(aLevelFolder) + "/" + std::string(aName);
    if (auto found = sMeshes.find(key); found != sMeshes.end())
        return found->second;
    TileMeshes meshes = MakeTileMesh(aLevelFolder, aName, aLength);
    if (meshes.Surfaces)
    {
        // The callback outlives this call, so it holds strings of its own rather than the views
        // passed in. It takes just the mesh from the new build; the material list and road slot in
        // the cache remain right because the build repeats exactly.
        meshes.Surfaces->SetDeviceOnly([folder = std::string(aLevelFolder), name = std::string(aName),
                                        aLength] { return MakeTileMesh(folder, name, aLength).Surfaces; });
        meshes.Surfaces->UploadNow();
    }
    return sMeshes.emplace(key, std::move(meshes)).first->second;
}

// The parent is given at creation, so the position set afterwards is local to the tile and moves
// with it.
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

// Windows, lamp heads, tunnel lamps and warning lights share this one material. AddTintedMaterials
// hands it to the time-of-day manager, so a tint changes them together.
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

// Returns the flare's object so that the caller can add to it, as the warning light does with its
// blink.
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
bool LampsGlow()
{
    // Asked while a tile is being built, so a tile keeps the flares it was built with if the time
    // of day changes afterwards.
    return GameScenario::Instance().TimeOfDayType() != GameScenario::ETimeOfDayType::eMORNING;
}

void AddTunnelFlares(GameObject& aRoot, float aLength)
{
    // One flare for a pair of lamps, on the centre line between the two at 4 m either side and
    // just below them. There is no check of the time of day here.
    for (float z = -aLength / 2.0f + 10.0f; z < aLength / 2.0f; z += TUNNEL_LAMP_GAP)
        SceneryFlare(aRoot, Vector3(0.0f, 6.8f, z), Color(1.0f, 0.85f, 0.6f, 1.0f), 0.9f);
}

// The turning part of a wind turbine: three blades about the hub in its x-y plane.
const std::shared_ptr<Mesh>& RotorMesh()
{
    static const std::shared_ptr<Mesh> sMesh = []
    {
        const Color white = Rgb(232, 234, 236);
        std::vector<CombineInstance> parts;
        // The cylinder stands upright by default; the quarter turn about x lays the hub along z,
        // the axis the blades turn on.
        parts.push_back(
            {MeshBuilder::Cylinder(0.7f, 1.2f, 8, white), -1,
             Matrix4x4::TRS(Vector3::Zero(), Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::One())});
        for (int i = 0; i < 3; ++i)
        {
            // The same turn moves a blade out from the hub and tilts it. Its middle is 9 m out and
            // it is 17 m long, so it runs from 0.5 m, inside the 0.7 m hub, to 17.5 m.
            const Quaternion turn = Quaternion::Euler(0.0f, 0.0f, 120.0f * static_cast<float>(i));
            parts.push_back({MeshBuilder::Box(Vector3(0.9f, 17.0f, 0.25f), white), -1,
                             Matrix4x4::TRS(turn * Vector3(0.0f, 9.0f, 0.0f), turn, Vector3::One())});
        }
        // Merged into one sub-mesh, as hub and blades share a single material.
        std::shared_ptr<Mesh> mesh = MeshBuilder::Combine(parts, true);
        mesh->SetName("TurbineRotor");
        return mesh;
    }();
    return sMesh;
}

// The red aircraft-warning lamp on a nacelle's roof, large and tall enough to show over the
// roof from the road far below, with a red flare to carry it through the night's haze: on for
// half a second in every second and a half. While off the lamp collapses to a point and its
// flare drops far below the ground, out of every view (flares are drawn in one batch, so the
// blink costs one small renderer per turbine). Lit only once the sun is low.
std::shared_ptr<const AnimationClip> BlinkClip(const char* aName, const Vector3& aOffOffset,
                                               const Vector3& aOffScale)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = aName;
    clip->Length = 1.5f;
    // Stepping holds a key until the next one instead of blending: on from 0 to 0.5 s, off until
    // the clip ends at 1.5 s. Blending would show the lamp shrinking and the flare sliding down.
    clip->Step = true;
    clip->Keys = {{0.0f, Vector3::Zero(), Vector3::Zero(), Vector3::One()},
                  {0.5f, aOffOffset, Vector3::Zero(), aOffScale}};
    return clip;
}

void AddWarningLight(GameObject& aRoot, const Vector3& aBase)
{
    static const std::shared_ptr<Mesh> sMesh = []
    {
        std::shared_ptr<Mesh> mesh = MeshBuilder::Box(Vector3(1.3f, 1.0f, 1.3f), Rgb(255, 30, 20));
        mesh->SetName("WarningLight");
        return mesh;
    }();
    // The clips are shared by all warning lights. The lamp is switched off by a zero scale in
    // place, the flare by an offset 5000 m down at full scale.
    static const std::shared_ptr<const AnimationClip> sLampBlink =
        BlinkClip("Blink", Vector3::Zero(), Vector3::Zero());
    static const std::shared_ptr<const AnimationClip> sFlareBlink =
        BlinkClip("BlinkFlare", Vector3(0.0f, -5000.0f, 0.0f), Vector3::One());
    // Aft of the mast on the nacelle, whose roof is 0.8 m above the mast's top. The lamp is 1 m
    // high, so with its middle at 1.3 m it rests on the roof.
    const Vector3 at = aBase + Vector3(0.0f, MAST_HEIGHT + 1.3f, 2.0f);
    GameObject* lamp = Child(aRoot, "WarningLight", LayerTable::IGNORE_RAYCAST, at);
    MeshKit::Attach(*lamp, sMesh, GlowMaterial());
    auto* lampAnimator = lamp->AddComponent<Animator>();
    lampAnimator->Clips.push_back(sLampBlink);
    GameObject* flare =
        SceneryFlare(aRoot, at + Vector3(0.0f, 0.6f, 0.0f), Color(1.0f, 0.12f, 0.08f, 1.0f), 2.0f);
    auto* flareAnimator = flare->AddComponent<Animator>();
    flareAnimator->Clips.push_back(sFlareBlink);
    // One component gets both animators, because lamp and flare belong to the same light and have
    // to blink as one.
    auto* blink = lamp->AddComponent<AnimatorRandomDelay>();
    blink->animators.emplace_back(lampAnimator);
    blink->animators.emplace_back(flareAnimator);
}

// Each turbine's rotor turns on its own; mast and nacelle are part of the tile's scenery.
void AddTurbineRotors(GameObject& aRoot, std::string_view aLevelFolder, std::string_view aName, float aLength)
{
    // Seeded apart from the places, so the angle and speed of the rotors can be changed without
    // moving a turbine.
    Random random(Hash(std::string(aLevelFolder) + "/" + std::string(aName) + "/Rotors"));
    ForEachTurbine(aLevelFolder, aName, aLength,
                   [&](const Vector3& aBase)
                   {
                       // The hub sits 1.6 m in front of the mast. It is 1.2 m long, so its rear
                       // end reaches 0.2 m into the nacelle.
                       GameObject* rotor = Child(aRoot, "TurbineRotor", LayerTable::IGNORE_RAYCAST,
                                                 aBase + Vector3(0.0f, MAST_HEIGHT, -1.6f));
                       // Three equal blades look the same after 120 degrees, so this range covers
                       // every distinct starting position.
                       rotor->GetTransform()->Rotate(Vector3(0.0f, 0.0f, random.Range(0.0f, 120.0f)));
                       MeshKit::Attach(*rotor, RotorMesh());
                       auto* turn = rotor->AddComponent<WindTurbineRotate>();
                       turn->speed = 0.0f;
                       turn->zSpeed = random.Range(0.6f, 1.4f);
                       if (LampsGlow())
                           AddWarningLight(aRoot, aBase);
                   });
}

void AddLampFlares(GameObject& aRoot, std::string_view aLevelFolder, std::string_view aName, float aLength)
{
    if (!LampsGlow())
        return;
    ForEachStreetLamp(
        aLevelFolder, aName, aLength,
        [&](float aSide, float aZ)
        {
            // The same sum as in AddStreetLamp, 7.7 + 0.6 - 1.6 = 6.7 m, placed just under the
            // glowing head. Change the two together.
            SceneryFlare(aRoot,
                         Vector3(aSide * (STREET_LAMP_X + 0.6f - LAMP_ARM), STREET_LAMP_HEIGHT - 0.25f, aZ),
                         Color(1.0f, 0.78f, 0.45f, 1.0f), 1.0f);
        });
}

std::shared_ptr<Material> HazeMaterial()
{
    static std::shared_ptr<Material> sMaterial = []
    {
        std::shared_ptr<Material> material = Material::Create("Additive");
        if (material)
        {
            material->SetName("TunnelHaze");
            material->SetColor("_TintColor", Color(1.0f, 0.82f, 0.58f, 0.2f));
        }
        return material;
    }();
    return sMaterial;
}

// The lit mouths of a tunnel glow through the dust from afar and clear as the car comes close.
void AddTunnelHaze(GameObject& aRoot, float aLength)
{
    // One quad the size of the lining's opening serves both mouths. It faces -z, the side from
    // which the entrance end is approached.
    static const std::shared_ptr<Mesh> sMouth = []
    {
        QuadKit kit;
        kit.Quad(Vector3(-TUNNEL_WALL_X, 0.0f, 0.0f), Vector3(2.0f * TUNNEL_WALL_X, 0.0f, 0.0f),
                 Vector3(0.0f, TUNNEL_HEIGHT, 0.0f), Vector3::Back(), Vector2(0.0f, 0.0f),
                 Vector2(1.0f, 1.0f));
        return kit.Build("TunnelMouth");
    }();
    for (float end : {-1.0f, 1.0f})
    {
        // Set 0.6 m inside the tile's end. The portal is 1 m thick and centred on that end, so the
        // haze hangs 0.1 m behind its inner face.
        GameObject* haze = Child(aRoot, "TunnelHaze", LayerTable::IGNORE_RAYCAST,
                                 Vector3(0.0f, 0.0f, end * (aLength / 2.0f - 0.6f)));
        MeshKit::Attach(*haze, sMouth, HazeMaterial());
        haze->AddComponent<UpdateTransparencyDistance>();
    }
}

// Triggers at the tunnel's mouths: darken and switch lamps on entering, the reverse leaving.
void AddTunnelSwitchers(GameObject& aRoot, float aLength)
{
    for (const bool entrance : {true, false})
    {
        GameObject* object =
            Child(aRoot, entrance ? "TunnelEntrance" : "TunnelExit", LayerTable::IGNORE_RAYCAST,
                  Vector3(0.0f, 0.0f, (entrance ? -1.0f : 1.0f) * (aLength / 2.0f - 2.0f)));
        // As wide as the road and as high as the lining. The triggers stand 2 m inside either end,
        // at z -198 and 198 in a 400 m tunnel, with the entrance at the negative end.
        AddBox(*object, Vector3(0.0f, 3.5f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 7.0f, 2.0f), true);
        LightSwitcher* switcher = object->AddComponent<LightSwitcher>();
        switcher->switchOn = entrance;
        // Reduce and resume are exact opposites, so a tunnel needs both triggers: the entrance
        // alone would leave the surrounding light reduced.
        switcher->envLightReduce = entrance;
        switcher->envLightResume = !entrance;
    }
}

GameObject* BuildTile(std::string_view aLevelFolder, std::string_view aName, float aLength, bool aDummy,
                      bool aOneWay)
{
    GameObject* root = GameObject::Create(std::string(aName));
    root->SetLayer(LayerTable::ROAD);
    RoadInfo* road = root->AddComponent<RoadInfo>();
    road->Length = aLength;
    road->IsDummy = aDummy;
    GameObject* surface = Child(*root, "Road", LayerTable::ROAD, Vector3::Zero());
    // The dummy's colliders are unit long; road streaming stretches them to its length.
    const float colliderLength = aDummy ? 1.0f : aLength;
    // The box is 1 m thick with its middle at -0.5, which puts the driving surface at exactly y 0.
    // It is 14.9 m wide and so reaches under the barriers to their backs.
    road->BaseCollider = AddBox(*surface, Vector3(0.0f, -0.5f, 0.0f),
                                Vector3(2.0f * ROAD_HALF_WIDTH + 1.0f, 1.0f, colliderLength));
    for (float side : {-1.0f, 1.0f})
    {
        GameObject* barrier =
            Child(*root, side < 0.0f ? "BarrierLeft" : "BarrierRight", LayerTable::ROAD_BARRIER,
                  Vector3(side * (ROAD_HALF_WIDTH + BARRIER_THICKNESS / 2.0f), 0.0f, 0.0f));
        // The collider's inner face matches the visible one at 6.95 m, but it is 1.2 m high where
        // the painted barrier is 0.9 m.
        AddBox(*barrier, Vector3(0.0f, 0.6f, 0.0f), Vector3(BARRIER_THICKNESS, 1.2f, colliderLength));
    }
    if (IsTunnel(aName))
    {
        // A trigger through the whole length on a layer of its own, apart from the two short ones
        // at the mouths.
        GameObject* tunnel = Child(*root, "Tunnel", LayerTable::TUNNEL, Vector3::Zero());
        AddBox(*tunnel, Vector3(0.0f, 3.5f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 7.0f, aLength), true);
    }
    // The dummy stays bare: it has colliders but no mesh, flares, turbines or reflection volume.
    if (!aDummy)
    {
        const TileMeshes& meshes = TileMesh(aLevelFolder, aName, aLength);
        if (meshes.Surfaces)
        {
            root->AddComponent<MeshFilter>()->SetSharedMesh(meshes.Surfaces);
            // A copy of the cached list. The one-way swap below changes this tile alone and leaves
            // the shared list with the two-way road.
            std::vector<std::shared_ptr<Material>> materials = meshes.Materials;
            // When the one-way material could not be made the two-way road stays, so the list
            // never holds a null in that place.
            if (aOneWay && meshes.RoadSlot < materials.size())
                if (std::shared_ptr<Material> oneWay = RoadTextures::OneWayRoad())
                    materials[meshes.RoadSlot] = oneWay;
            root->AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
        }
        AddLampFlares(*root, aLevelFolder, aName, aLength);
        AddTurbineRotors(*root, aLevelFolder, aName, aLength);
        RoadCubeMaps::AddVolume(*root, aLevelFolder, aName, aLength);
        if (IsTunnel(aName))
        {
            AddTunnelFlares(*root, aLength);
            AddTunnelHaze(*root, aLength);
        }
    }
    if (IsTunnel(aName))
        AddTunnelSwitchers(*root, aLength);
    return root;
}

GameObject* BuildCheckPoint(const char* aName, const Color& aColor)
{
    GameObject* root = GameObject::Create(aName);
    root->SetLayer(LayerTable::IGNORE_RAYCAST);
    // A trigger across the road between the barriers, 5 m high and 1 m deep. The gate around it is
    // only a mesh and has no collider.
    AddBox(*root, Vector3(0.0f, 2.5f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 5.0f, 1.0f), true);
    MeshKit kit;
    for (float side : {-1.0f, 1.0f})
        kit.Box(Vector3(side * 7.6f, 3.0f, 0.0f), Vector3(0.4f, 6.0f, 0.4f), aColor);
    // The beam spans 5.8 to 6.6 m and overlaps the tops of the posts, which end at 6 m.
    kit.Box(Vector3(0.0f, 6.2f, 0.0f), Vector3(15.6f, 0.8f, 0.4f), aColor);
    kit.Box(Vector3(0.0f, 0.01f, 0.0f), Vector3(2.0f * ROAD_HALF_WIDTH, 0.02f, 1.0f), aColor);
    MeshKit::Attach(*root, kit.Build(aName));
    return root;
}

// The three tables have different sizes and so different types; a span gives them a common one. It
// does not own the data, which is fine here because the tables live as long as the program.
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

// Lengths are matched to catalogue tiles by position. These checks stop the build when a tile is
// added without a length, but they cannot tell when the order differs.
static_assert(CITY_LENGTHS.size() == RoadCatalogue::CITY_TILES.size());
static_assert(HIGHWAY_LENGTHS.size() == RoadCatalogue::HIGHWAY_TILES.size());
static_assert(DESERT_LENGTHS.size() == RoadCatalogue::DESERT_TILES.size());

std::string TemplatePath(std::string_view aFolder, std::string_view aName)
{
    return std::string(aFolder) + "/" + std::string(aName);
}

// A one-way race's copies of the tiles: the same objects, the road painted for one way.
std::string OneWayTemplatePath(std::string_view aFolder, std::string_view aName)
{
    return std::string(aFolder) + "/" + std::string(ONE_WAY_FOLDER) + "/" + std::string(aName);
}

} // namespace

// Goes by the start of the name and by case, so "CityNight" counts as a city. Any other name, an
// empty one too, is taken as highway.
ELook LookOf(std::string_view aLevel)
{
    if (aLevel.starts_with("City"))
        return ELook::eCity;
    if (aLevel.starts_with("Desert"))
        return ELook::eDesert;
    return ELook::eHighway;
}

// Variants of a level share one folder, and with it their templates and cached meshes. The views
// point at string literals and stay valid.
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
    // The index found in the catalogue is used straight in the length table, which the size checks
    // above allow. A name that is not in the level falls through: 3200 m for the dummy, 200 m for
    // anything else.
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
            // The builders run later, so they capture strings and the length by value.
            Templates::Register(TemplatePath(folder, name), [folder, name, length]
                                { return BuildTile(folder, name, length, false, false); });
            Templates::Register(OneWayTemplatePath(folder, name), [folder, name, length]
                                { return BuildTile(folder, name, length, false, true); });
        }
        // One dummy per folder serves both kinds of race, since it has no painted road to differ
        // in.
        Templates::Register(
            TemplatePath(folder, RoadCatalogue::DUMMY_TILE),
            [folder] { return BuildTile(folder, RoadCatalogue::DUMMY_TILE, DUMMY_LENGTH, true, false); });
    }
    Templates::Register(std::string(RoadCatalogue::CHECKPOINT_TEMPLATE),
                        [] { return BuildCheckPoint("CheckPoint", Color(0.1f, 0.6f, 1.0f)); });
    Templates::Register(std::string(RoadCatalogue::FINISH_CHECKPOINT_TEMPLATE),
                        [] { return BuildCheckPoint("FinishCheckPoint", Color(1.0f, 1.0f, 1.0f)); });
}

// Makes one instance of each tile and of the dummy, 100 km above the origin and out of sight. The
// first instance of a tile also builds its shared mesh, unless that is already cached.
void PlaceLevelTiles(std::string_view aLevel, bool aOneWay)
{
    const std::string_view folder = LevelFolder(aLevel);
    const RoadCatalogue::Level level = RoadCatalogue::ForLevel(aLevel);
    for (const RoadCatalogue::Entry& entry : level.Tiles)
        Templates::Instantiate(aOneWay ? OneWayTemplatePath(folder, entry.Name)
                                       : TemplatePath(folder, entry.Name),
                               Vector3(0.0f, 100000.0f, 0.0f));
    Templates::Instantiate(TemplatePath(folder, RoadCatalogue::DUMMY_TILE), Vector3(0.0f, 100000.0f, 0.0f));
}

void AddTintedMaterials(TimeOfDayManager& aLighting, const LightingPresetSet& aPresets)
{
    TimeOfDayManager::PerPreset<Color> tints{};
    for (std::size_t i = 0; i < tints.size(); ++i)
        tints[i] = aPresets[i].Glow;
    // Materials and MaterialColors run in parallel, so each material pushed needs its colours
    // pushed with it.
    aLighting.Materials.push_back(GlowMaterial());
    aLighting.MaterialColors.push_back(tints);
    // Lamp light on the road: none by day, faint at dusk, full at night.
    TimeOfDayManager::PerPreset<Color> pools{};
    for (std::size_t i = 0; i < pools.size(); ++i)
    {
        // By position: presets 0 and 1 give no pools, 2 and 3 give an alpha of 0.3, and those from
        // 4 on give 0.6. Reordering the presets would light the wrong times of day.
        const float alpha = i < 2 ? 0.0f : (i < 4 ? 0.3f : 0.6f);
        pools[i] = Color(aPresets[i].Glow.r, aPresets[i].Glow.g, aPresets[i].Glow.b, alpha);
    }
    aLighting.Materials.push_back(RoadTextures::LightPool());
    aLighting.MaterialColors.push_back(pools);
}

} // namespace vel::RoadTileContent
