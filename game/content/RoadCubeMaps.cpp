/*
 * Paints the surroundings of a road tile into cube maps by working out a colour for each direction
 * seen from just above the road. For fills a Painter from the level's look, the kind of piece and
 * a lighting preset, and PaintCube asks it for the samples of all six faces. Finished cubes are
 * remembered weakly, so tiles alike in those three share one while somebody holds it. AddVolume
 * hangs a box on a tile and gives it the cubes for the scenario's time of day.
 */
#include "game/content/RoadCubeMaps.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/device/Cubemap.h"
#include "game/content/RoadTileContent.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/road/RoadCubeMapInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vel::RoadCubeMaps
{
namespace
{

using ELevel = RoadTileContent::ELook;
using RoadTileContent::LookOf;

// Height of the viewpoint above the road. A ray aD scaled by t reaches height EYE + t * aD.y,
// which the painting below relies on throughout.
constexpr float EYE = 1.2f;
constexpr float INF = std::numeric_limits<float>::infinity();

// The same numbers give the same value on every call, so a building keeps its height and colour
// across texels and faces. The result is at least 0 and below 1, as 16 bits are divided by 65536.
float Hash(int aA, int aB, int aC = 0)
{
    std::uint32_t h = 2166136261u;
    for (const int v : {aA, aB, aC})
        h = (h ^ static_cast<std::uint32_t>(v)) * 16777619u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

float Fract(float aValue)
{
    // Floor rather than truncation lets patterns run on unbroken behind the viewer: -0.25 gives
    // 0.75.
    return aValue - std::floor(aValue);
}

float SmoothStep(float aEdge0, float aEdge1, float aX)
{
    // The two edges must differ, or this divides by zero.
    const float t = Mathf::Clamp01((aX - aEdge0) / (aEdge1 - aEdge0));
    return t * t * (3.0f - 2.0f * t);
}

// What one picture is painted from.
struct Painter
{
    LightingPreset Preset;
    ELevel Level;
    EPiece Piece;
    int PresetIndex;
    // Unit vector towards the sun; its y is the sine of the sun's height.
    Vector3 ToSun;
    // Light on a level surface: ambient and the sun.
    Color GroundLight;
    bool LampsGlow;

    Color Lit(const Color& aColor) const { return aColor * GroundLight; }

    Color Sky(const Vector3& aD) const
    {
        const float y = std::max(aD.y, 0.0f);
        // The square root brings the top colour in quickly above the horizon, and it is reached in
        // full at y = 2/3.
        Color c = Color::Lerp(Preset.SkyHorizon, Preset.SkyTop, std::sqrt(std::min(1.0f, y * 1.5f)));
        // Without the cut at zero, the even powers below would paint a second sun on the opposite
        // side of the sky. The power of 300 makes the small disc and the power of 10 the wide
        // glow: at 0.99 they give about 0.05 and 0.90.
        const float sun = std::max(0.0f, Vector3::Dot(aD, ToSun));
        c += Preset.Sun * Preset.SunIntensity * (std::pow(sun, 300.0f) * 0.9f + std::pow(sun, 10.0f) * 0.2f);
        return c;
    }

    // Lamp heads over the road's edges at night and dusk, one every aGap metres.
    bool StreetLamp(const Vector3& aD, float aGap) const
    {
        if (!LampsGlow || aD.y < 0.05f)
            return false;
        // Distance along the ray to the lamps' height of 7.4 m; the test above also keeps aD.y
        // away from zero.
        const float t = (7.4f - EYE) / aD.y;
        if (t > 160.0f)
            return false;
        const float x = std::fabs(t * aD.x);
        const float z = t * aD.z;
        // Each lamp is 1.2 m wide, centred 6.2 m to either side, and 1.4 m long. With aGap 32 they
        // cover z from 0 to 1.4, 32 to 33.4 and so on.
        return std::fabs(x - 6.2f) < 0.6f && Fract(z / aGap) < 1.4f / aGap;
    }

    Color Ground(const Vector3& aD, const Color& aSurface) const
    {
        // The road under the car, then the verge, fading into the fog towards the horizon.
        const float t = EYE / std::max(-aD.y, 1e-4f);
        const float x = std::fabs(t * aD.x);
        Color c = x < 7.0f ? Lit(Color(0.23f, 0.23f, 0.24f)) : Lit(aSurface);
        // Lane dashes, 6 m painted and 6 m bare, lie 1.67 m to each side of the middle.
        if (x < 7.0f && Fract(t * aD.z / 12.0f) < 0.5f && std::fabs(x - 1.67f) < 0.12f)
            c = Lit(Color(0.8f, 0.8f, 0.78f));
        return Color::Lerp(Preset.Fog, c, SmoothStep(0.0f, 0.25f, -aD.y));
    }

    Color OpenRoad(const Vector3& aD) const
    {
        // Zero straight ahead and plus or minus pi behind. The sines below take whole multiples of
        // it, so their outlines meet behind the viewer without a step.
        const float azimuth = std::atan2(aD.x, aD.z);
        if (aD.y >= 0.0f)
        {
            // The far edge: tree lines, dunes and mesas, or the city across the water.
            float edge = 0.0f;
            Color silhouette;
            switch (Level)
            {
            case ELevel::eDesert:
                edge = std::sin(azimuth * 3.0f) > 0.45f ? 0.07f : 0.02f + 0.01f * std::sin(azimuth * 11.0f);
                silhouette = Color(0.62f, 0.36f, 0.24f);
                break;
            case ELevel::eCity:
                // Blocks of 1/9 radian, each with its own height between 0.03 and 0.08.
                edge = 0.03f + 0.05f * Hash(static_cast<int>(std::floor(azimuth * 9.0f)), 7);
                silhouette = Color(0.36f, 0.38f, 0.42f);
                if (Piece == EPiece::eCityPark)
                    silhouette = Color(0.2f, 0.38f, 0.18f);
                break;
            default:
                edge = 0.035f + 0.025f * std::sin(azimuth * 7.0f) + 0.015f * std::sin(azimuth * 23.0f);
                silhouette = Color(0.2f, 0.36f, 0.17f);
                break;
            }
            // Tested before the silhouette, so a lamp low in the view is drawn in front of it.
            if (StreetLamp(aD, Level == ELevel::eCity ? 32.0f : 64.0f) && Level != ELevel::eDesert &&
                Piece != EPiece::eBridge)
                return Preset.Glow * 1.4f;
            if (aD.y < edge)
                return Color::Lerp(Lit(silhouette), Preset.Fog, 0.45f);
            return Sky(aD);
        }
        // The deck reaches 8 m to each side. With aD.x 0.9, a ray at aD.y -0.3 lands 3.6 m out, on
        // the deck, while one at -0.1 lands 10.8 m out, on the water.
        if (Piece == EPiece::eBridge && std::fabs(EYE / std::max(-aD.y, 1e-4f) * aD.x) > 8.0f)
        {
            // Water far below: dark, with the sky in it.
            const Color water = Lit(Color(0.1f, 0.2f, 0.3f)) + Sky(Vector3(aD.x, -aD.y, aD.z)) * 0.35f;
            return Color::Lerp(Preset.Fog, water, SmoothStep(0.0f, 0.3f, -aD.y));
        }
        Color verge(0.3f, 0.5f, 0.22f);
        if (Level == ELevel::eDesert)
            verge = Color(0.82f, 0.68f, 0.46f);
        else if (Level == ELevel::eCity && Piece != EPiece::eCityPark)
            verge = Color(0.5f, 0.5f, 0.48f);
        return Ground(aD, verge);
    }

    Color CityBlocks(const Vector3& aD) const
    {
        if (aD.y < 0.0f)
            return Ground(aD, Color(0.46f, 0.46f, 0.45f));
        // Rays closer to the street's axis than this skip the fronts and show lamps or sky, which
        // also keeps the division below finite.
        if (std::fabs(aD.x) > 0.2f)
        {
            // Block fronts 13 m from the road's middle, one block every 22 m.
            const int side = aD.x > 0.0f ? 1 : 0;
            const float t = 13.0f / std::fabs(aD.x);
            const float z = t * aD.z;
            const float height = EYE + t * aD.y;
            const int block = static_cast<int>(std::floor(z / 22.0f));
            // Roofs stand between 12 and 60 m; side goes into the hash so that the two fronts of a
            // block differ.
            const float top = 12.0f + 48.0f * Hash(block, side);
            if (height < top && t < 500.0f)
            {
                static constexpr Color FACADES[] = {{0.59f, 0.33f, 0.25f, 1.0f},
                                                    {0.67f, 0.65f, 0.61f, 1.0f},
                                                    {0.77f, 0.69f, 0.55f, 1.0f},
                                                    {0.43f, 0.45f, 0.49f, 1.0f}};
                const Color facade = FACADES[static_cast<std::size_t>(Hash(block, side, 1) * 3.999f)];
                Color c = Lit(facade * 0.85f);
                // Storeys are 3.4 m high and start at 3 m, with glass in the lowest 47 percent. A
                // height of 10 m gives 2.06, which is glass on storey 2.
                const float floorY = (height - 3.0f) / 3.4f;
                const float pane = Fract(z / 5.5f);
                if (height > 3.0f && height < top - 1.6f && Fract(floorY) < 0.47f && pane > 0.12f &&
                    pane < 0.88f)
                {
                    // Hashed by block, storey and 5.5 m bay, so all samples within one pane agree
                    // on whether it is lit.
                    const bool lit =
                        Hash(block, static_cast<int>(floorY), static_cast<int>(std::floor(z / 5.5f))) < 0.45f;
                    // Dark glass shows the sky from the direction mirrored in the front.
                    c = LampsGlow && lit
                            ? Preset.Glow * 1.2f
                            : Sky(Vector3(-aD.x, aD.y, aD.z)) * 0.45f + Color(0.03f, 0.035f, 0.05f);
                }
                else if (height < 2.6f)
                    c = Lit(Color(0.16f, 0.19f, 0.23f));
                return Color::Lerp(c, Preset.Fog, std::min(1.0f, t / 450.0f));
            }
        }
        if (StreetLamp(aD, 32.0f))
            return Preset.Glow * 1.4f;
        return Sky(aD);
    }

    Color Tunnel(const Vector3& aD) const
    {
        constexpr float WALL = 7.45f;
        constexpr float CEILING = 7.0f;
        const Color lamp(1.0f, 0.9f, 0.72f);
        const Color warm(0.62f, 0.55f, 0.44f);
        // The bore is a box, and the nearest of its surfaces along the ray is the one seen. A
        // surface the ray runs nearly parallel to, or away from, gets INF and drops out of the
        // minimum.
        const float tWall = std::fabs(aD.x) > 1e-4f ? WALL / std::fabs(aD.x) : INF;
        const float tCeiling = aD.y > 1e-4f ? (CEILING - EYE) / aD.y : INF;
        const float tFloor = aD.y < -1e-4f ? EYE / -aD.y : INF;
        const float t = std::min({tWall, tCeiling, tFloor});
        const float z = t * aD.z;
        // Light along the bore peaks under each lamp, one every 20 m.
        const float pulse = 0.5f + 0.5f * std::cos(2.0f * Mathf::PI * (z - 10.0f) / 20.0f);
        Color c;
        // Exact comparison works here because t is a copy of one of the three distances.
        if (t == tWall)
        {
            const float height = EYE + t * aD.y;
            const Color lining = height < 1.1f ? Color(0.3f, 0.29f, 0.28f)
                                               : (Fract(z / 4.0f) < 0.05f ? Color(0.45f, 0.44f, 0.4f)
                                                                          : Color(0.7f, 0.68f, 0.62f));
            c = lining * warm * (0.55f + 0.45f * pulse * (0.4f + 0.6f * height / CEILING));
        }
        else if (t == tCeiling)
        {
            const float x = std::fabs(t * aD.x);
            // The shift of 0.06 centres the strip under the peak of the light: the first lamp
            // covers z from 8.8 to 11.2.
            const bool onLamp = std::fabs(x - 4.0f) < 0.35f && Fract((z - 10.0f) / 20.0f + 0.06f) < 0.12f;
            c = onLamp ? lamp : Color(0.12f, 0.12f, 0.13f) * warm * (0.6f + 0.4f * pulse);
        }
        else
            c = Color(0.1f, 0.1f, 0.11f) + warm * (0.06f * pulse);
        // Far down the bore the lining melts into its haze.
        c = Color::Lerp(c, Color(0.1f, 0.085f, 0.07f), Mathf::Clamp01((t - 40.0f) / 160.0f));
        // Applied after the haze, which would otherwise cover the mouths. The glow starts about 11
        // degrees off the axis and is full within about 6.
        if (PresetIndex < 4)
        {
            // Daylight at the mouths, ahead and behind.
            const float mouth = SmoothStep(0.982f, 0.994f, std::fabs(aD.z));
            c = Color::Lerp(c, Preset.SkyHorizon, mouth);
        }
        return c;
    }

    Color Paint(const Vector3& aD) const
    {
        switch (Piece)
        {
        case EPiece::eTunnel:
            return Tunnel(aD);
        case EPiece::eCityBlocks:
            return CityBlocks(aD);
        default:
            return OpenRoad(aD);
        }
    }
};

std::uint8_t Byte(float aValue)
{
    // Colours brighter than 1 saturate here, and the added half rounds to the nearest step: 0.5
    // becomes 128.
    return static_cast<std::uint8_t>(Mathf::Clamp01(aValue) * 255.0f + 0.5f);
}

std::shared_ptr<Cubemap> PaintCube(const Painter& aPainter, const std::string& aName)
{
    constexpr int SAMPLES = 2;
    auto cube = std::make_shared<Cubemap>(FACE_SIZE);
    cube->SetName(aName);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(FACE_SIZE) * FACE_SIZE * 4);
    for (int face = 0; face < 6; ++face)
    {
        for (int y = 0; y < FACE_SIZE; ++y)
            for (int x = 0; x < FACE_SIZE; ++x)
            {
                // A few samples per texel, so lamps narrower than a texel still show.
                Color sum(0.0f, 0.0f, 0.0f, 0.0f);
                for (int sy = 0; sy < SAMPLES; ++sy)
                    for (int sx = 0; sx < SAMPLES; ++sx)
                    {
                        // Samples sit at a quarter and three quarters of the texel, mapped to the
                        // face's range of -1 to 1.
                        const float s = (x + (sx + 0.5f) / SAMPLES) / FACE_SIZE * 2.0f - 1.0f;
                        const float t = (y + (sy + 0.5f) / SAMPLES) / FACE_SIZE * 2.0f - 1.0f;
                        sum += aPainter.Paint(Cubemap::Direction(static_cast<ECubemapFace>(face), s, t));
                    }
                // Averaged before clamping, so one very bright sample can still light up the whole
                // texel.
                const Color c = sum / static_cast<float>(SAMPLES * SAMPLES);
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * FACE_SIZE + x) * 4];
                p[0] = Byte(c.r);
                p[1] = Byte(c.g);
                p[2] = Byte(c.b);
                p[3] = 255;
            }
        cube->SetFace(static_cast<ECubemapFace>(face), pixels);
    }
    return cube;
}

const char* PieceName(EPiece aPiece)
{
    switch (aPiece)
    {
    case EPiece::eCityBlocks:
        return "CityBlocks";
    case EPiece::eCityPark:
        return "CityPark";
    case EPiece::eBridge:
        return "Bridge";
    case EPiece::eTunnel:
        return "Tunnel";
    default:
        return "OpenRoad";
    }
}

} // namespace

EPiece PieceOf(std::string_view aLevel, std::string_view aTileName)
{
    // Tunnels come first because they look the same whatever the level; parks and bridges are told
    // apart only within the city look.
    if (aTileName == "CityTunnel" || aTileName == "HighwayTunnelTerrain")
        return EPiece::eTunnel;
    if (LookOf(aLevel) != ELevel::eCity)
        return EPiece::eOpenRoad;
    if (aTileName == "CityPark")
        return EPiece::eCityPark;
    if (aTileName == "CityBridge")
        return EPiece::eBridge;
    return EPiece::eCityBlocks;
}

std::shared_ptr<Cubemap> For(std::string_view aLevel, EPiece aPiece, int aPreset)
{
    const int preset = std::clamp(aPreset, 0, 5);
    const ELevel level = LookOf(aLevel);
    // Weak pointers let a cube go once its last user drops it; the next request then paints it
    // again.
    static std::map<std::tuple<int, int, int>, std::weak_ptr<Cubemap>> sCubes;
    const auto key = std::make_tuple(static_cast<int>(level), static_cast<int>(aPiece), preset);
    if (std::shared_ptr<Cubemap> cube = sCubes[key].lock())
        return cube;
    Painter painter;
    painter.Preset = LightingPresetsFor(aLevel)[static_cast<std::size_t>(preset)];
    painter.Level = level;
    painter.Piece = aPiece;
    painter.PresetIndex = preset;
    // The rotated forward vector is the way the light travels, so its negative points to the sun.
    painter.ToSun = -(Quaternion::Euler(painter.Preset.SunEuler) * Vector3::Forward());
    // The sun's share shrinks as it sinks and is cut to zero below the horizon, leaving the
    // ambient light alone.
    painter.GroundLight = painter.Preset.Ambient + painter.Preset.Sun * (painter.Preset.SunIntensity *
                                                                         std::max(0.0f, painter.ToSun.y));
    painter.LampsGlow = preset >= 2;
    // The name drops "Night" and what follows it: "CityNight" with a tunnel and preset 4 gives
    // "CityTunnel4". A level without that word keeps its whole name, as substr accepts npos.
    std::shared_ptr<Cubemap> cube = PaintCube(painter, std::string(aLevel.substr(0, aLevel.find("Night"))) +
                                                           PieceName(aPiece) + std::to_string(preset));
    sCubes[key] = cube;
    return cube;
}

GameObject* AddVolume(GameObject& aTile, std::string_view aLevel, std::string_view aTileName, float aLength)
{
    GameObject* volume = GameObject::Create("CubeMapVolume", aTile.GetTransform());
    volume->SetLayer(LayerTable::IGNORE_RAYCAST);
    BoxCollider* box = volume->AddComponent<BoxCollider>();
    box->SetCenter(Vector3(0.0f, VOLUME_HEIGHT, 0.0f));
    box->SetSize(Vector3(30.0f, 1.0f, aLength));
    RoadCubeMapInfo* info = volume->AddComponent<RoadCubeMapInfo>();
    const EPiece piece = PieceOf(aLevel, aTileName);
    // Times 1, 2 and 3 map to presets 0, 2 and 4; other values are pulled to the nearest of these
    // times.
    const int time = std::clamp(static_cast<int>(GameScenario::Instance().TimeOfDayType()), 1, 3);
    info->Cube = For(aLevel, piece, 2 * (time - 1));
    // Only the first time of day gets a second cube, from preset 1.
    if (time == 1)
        info->Cube2 = For(aLevel, piece, 1);
    return volume;
}

} // namespace vel::RoadCubeMaps
