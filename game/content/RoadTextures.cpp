/*
 * Paints the road, verge, field, barrier, tunnel and lamp-pool surfaces in code. A painter
 * function turns pixel coordinates into a colour, mostly from seeded hash noise that depends on
 * nothing else, so the pictures are the same on every run. Paint runs it over the whole picture
 * and wraps the result in a texture and a material. The public functions keep that material in a
 * function-local static: the first call pays for the painting, later calls share the pointer, and
 * a null from a failed Material::Create is kept as well.
 */
#include "game/content/RoadTextures.h"

#include "engine/math/Mathf.h"
#include "engine/render/device/Texture.h"
#include "engine/render/renderer/Material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vel::RoadTextures
{
namespace
{

// Hash noise in [0, 1) per integer cell.
float Cell(int aX, int aY, std::uint32_t aSeed)
{
    // Unsigned arithmetic wraps on overflow, so negative coordinates and large products are well
    // defined and a cell has one fixed value per seed.
    std::uint32_t h = static_cast<std::uint32_t>(aX) * 374761393u +
                      static_cast<std::uint32_t>(aY) * 668265263u + aSeed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits, so the largest result is 65535/65536 and 1 is never reached.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Smooth noise that repeats every aPeriod cells, so textures tile without seams.
float Smooth(float aX, float aY, int aPeriod, std::uint32_t aSeed)
{
    // Floor, not a plain cast, which would round towards zero: -0.25 belongs to cell -1 with a
    // fraction of 0.75.
    const int x0 = static_cast<int>(std::floor(aX));
    const int y0 = static_cast<int>(std::floor(aY));
    const float fx = aX - static_cast<float>(x0);
    const float fy = aY - static_cast<float>(y0);
    // The second modulo is for negative cells, whose remainder is negative in C++: with period 4,
    // cell -1 becomes 3 and cell 4 becomes 0. That makes the last cell blend into the first. The
    // period must be above zero.
    auto at = [&](int aCx, int aCy)
    { return Cell(((aCx % aPeriod) + aPeriod) % aPeriod, ((aCy % aPeriod) + aPeriod) % aPeriod, aSeed); };
    // The blend weight has no slope at either end of a cell, which hides the grid: 0.25 gives
    // 0.156, 0.5 stays 0.5.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Two octaves over a square texture of aSize pixels, aCells cells across.
float Noise(int aX, int aY, int aSize, int aCells, std::uint32_t aSeed)
{
    const float scale = static_cast<float>(aCells) / static_cast<float>(aSize);
    // The weights add up to 1, so the sum stays within [0, 1). The finer octave multiplies
    // coordinates and period by the same 4, so it closes at the same texture edge. For a seamless
    // repeat aSize has to be the texture's real size.
    return 0.65f * Smooth(static_cast<float>(aX) * scale, static_cast<float>(aY) * scale, aCells, aSeed) +
           0.35f * Smooth(static_cast<float>(aX) * scale * 4.0f, static_cast<float>(aY) * scale * 4.0f,
                          aCells * 4, aSeed + 7u);
}

using Painter = std::function<Color(int aX, int aY)>;

std::shared_ptr<Material> Paint(const char* aName, int aWidth, int aHeight, const Painter& aPainter,
                                const char* aShader = "Diffuse")
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(aWidth) * static_cast<std::size_t>(aHeight) * 4);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
        {
            const Color c = aPainter(x, y);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(aWidth) +
                                     static_cast<std::size_t>(x)) *
                                    4];
            // Clamping comes before the cast because a float outside the byte's range has no
            // defined conversion, and painters may overshoot: a field row's crest comes near 1.03.
            // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128.
            p[0] = static_cast<std::uint8_t>(Mathf::Clamp01(c.r) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(Mathf::Clamp01(c.g) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(Mathf::Clamp01(c.b) * 255.0f + 0.5f);
            p[3] = static_cast<std::uint8_t>(Mathf::Clamp01(c.a) * 255.0f + 0.5f);
        }
    std::shared_ptr<Material> material = Material::Create(aShader);
    if (!material)
        return material;
    std::shared_ptr<Texture> texture = Texture::FromRgba(aWidth, aHeight, rgba.data(), false);
    texture->SetName(aName);
    texture->SetMipMaps(true);
    texture->SetWrapMode(EWrapMode::eRepeat);
    material->SetName(aName);
    material->SetMainTexture(texture);
    return material;
}

Color Shade(const Color& aColor, float aFactor)
{
    return Color(aColor.r * aFactor, aColor.g * aFactor, aColor.b * aFactor, 1.0f);
}

Color Mix(const Color& a, const Color& b, float t)
{
    return Color::Lerp(a, b, Mathf::Clamp01(t));
}

// Road: 256 pixels across the 13.9 m between the barriers, 256 along one 12 m repeat.
constexpr int ROAD_SIZE = 256;
// Twice the tile builder's road half-width of 6.95 m. The road strip maps u 0..1 over that width,
// so changing one without the other shifts the painted marks off the lanes.
constexpr float ROAD_WIDTH = 13.9f;

bool Within(float aValue, float aCentre, float aHalf)
{
    return std::fabs(aValue - aCentre) <= aHalf;
}

// Works in metres: x from the centre line, z along one repeat. The marks are tested in order and
// return at once, so they are never darkened by the gutter. The two-way centre is yellow between 7
// and 30 cm on either side, with bare asphalt between the lines.
Color RoadPixel(int aX, int aY, bool aOneWay)
{
    // The half pixel samples pixel centres and keeps the road symmetrical: column 0 lies at -6.923
    // m and column 255 at +6.923 m.
    const float x = (static_cast<float>(aX) + 0.5f) / ROAD_SIZE * ROAD_WIDTH - ROAD_WIDTH / 2.0f;
    const float z = (static_cast<float>(aY) + 0.5f) / ROAD_SIZE * ROAD_REPEAT;
    const float grain = Cell(aX, aY, 11u);
    const float patches = Noise(aX, aY, ROAD_SIZE, 8, 3u);
    float grey = 0.25f + 0.07f * patches + 0.06f * (grain - 0.5f);
    if (grain > 0.97f)
        grey += 0.12f; // pale stones in the mix
    // Tyres polish two tracks in each lane.
    for (float lane : {-4.94f, -1.67f, 1.67f, 4.94f})
        for (float track : {-0.8f, 0.8f})
            if (Within(x, lane + track, 0.35f))
                grey -= 0.035f * (1.0f - std::fabs(x - lane - track) / 0.35f);
    Color asphalt(grey, grey, grey * 1.04f, 1.0f);
    // Paint wears at its edges and shows the grain through.
    const float wear = 0.86f + 0.14f * Cell(aX / 2, aY / 2, 5u);
    const Color white = Shade(Color(0.92f, 0.92f, 0.9f), wear);
    const Color yellow = Shade(Color(0.95f, 0.75f, 0.12f), wear);
    // Two-way, a double yellow line parts the directions; one way, the middle is a lane line.
    if (!aOneWay && Within(x, 0.0f, 0.3f) && !Within(x, 0.0f, 0.07f))
        return yellow;
    // Four metres of paint and eight of gap in a 12 m repeat. The dash touches neither end of the
    // repeat, so no joint cuts it.
    if (aOneWay && Within(x, 0.0f, 0.075f) && z >= 2.0f && z < 6.0f)
        return white;
    for (float edge : {-6.6f, 6.6f})
        if (Within(x, edge, 0.1f))
            return white;
    // 3.305 m is midway between the lane centres at 1.67 and 4.94 m.
    for (float dash : {-3.305f, 3.305f})
        if (Within(x, dash, 0.075f) && z >= 2.0f && z < 6.0f)
            return white;
    // A darker gutter by the barriers.
    if (std::fabs(x) > 6.75f)
        asphalt = Shade(asphalt, 0.8f);
    return asphalt;
}

Color GrassPixel(int aX, int aY)
{
    const float n = Noise(aX, aY, 128, 4, 21u);
    const float blade = Cell(aX, aY, 23u);
    Color grass = Mix(Color(0.28f, 0.46f, 0.18f), Color(0.42f, 0.56f, 0.22f), n);
    grass = Shade(grass, 0.85f + 0.3f * blade);
    if (Noise(aX, aY, 128, 8, 29u) > 0.78f)
        grass = Mix(grass, Color(0.52f, 0.46f, 0.28f), 0.6f); // dry patches
    return grass;
}

Color SandPixel(int aX, int aY)
{
    // Ripples across the wind, bent by noise.
    const float n = Noise(aX, aY, 128, 4, 31u);
    // A wave is 16 pixels, so 8 whole waves fit the 128-pixel texture and the ripples meet at its
    // edge. The noise that shifts them repeats at the same edge.
    const float ripple = 0.5f + 0.5f * std::sin((static_cast<float>(aY) + n * 18.0f) * 6.2831853f / 16.0f);
    Color sand = Mix(Color(0.80f, 0.66f, 0.45f), Color(0.90f, 0.77f, 0.55f), 0.5f * n + 0.5f * ripple);
    sand = Shade(sand, 0.94f + 0.1f * Cell(aX, aY, 33u));
    if (Cell(aX, aY, 37u) > 0.985f)
        sand = Color(0.50f, 0.38f, 0.28f); // pebbles
    return sand;
}

Color PavementPixel(int aX, int aY)
{
    // Slabs of 32 pixels (2 m) with joints and a slightly different tone each.
    const int sx = aX / 32;
    // 128 pixels hold four slabs each way. The slab index feeds the hash, which gives one tone to
    // a whole slab, while the joint is the first row and column of each.
    const int sy = aY / 32;
    if (aX % 32 == 0 || aY % 32 == 0)
        return Color(0.36f, 0.35f, 0.34f);
    const float tone = 0.56f + 0.08f * Cell(sx, sy, 41u) + 0.05f * (Cell(aX, aY, 43u) - 0.5f);
    return Color(tone, tone * 0.98f, tone * 0.95f);
}

Color FieldPixel(int aX, int aY)
{
    // Rows along the road every 8 pixels (half a metre), soft noise between them.
    const float row = 0.5f + 0.5f * std::cos(static_cast<float>(aX % 8) / 8.0f * 6.2831853f);
    const float n = Noise(aX, aY, 128, 4, 71u);
    const float tone = 0.72f + 0.16f * row + 0.12f * n + 0.06f * (Cell(aX, aY, 73u) - 0.5f);
    return Color(tone, tone, tone);
}

Color PoolPixel(int aX, int aY)
{
    const float dx = (static_cast<float>(aX) + 0.5f) / 32.0f - 1.0f;
    const float dy = (static_cast<float>(aY) + 0.5f) / 32.0f - 1.0f;
    const float r = Mathf::Clamp01(std::sqrt(dx * dx + dy * dy));
    // Squaring makes the light drop quickly from the centre: at half the radius alpha is 0.25.
    // Past the rim r is clamped to 1, which leaves the square's corners clear.
    const float fall = (1.0f - r) * (1.0f - r);
    return Color(1.0f, 1.0f, 1.0f, fall);
}

Color BarrierPixel(int aX, int aY)
{
    // v runs up the barrier (64 pixels for 0.9 m); u along the road, joints every repeat.
    const float grain = 0.06f * (Cell(aX, aY, 51u) - 0.5f) + 0.05f * Noise(aX, aY, 64, 4, 53u);
    float tone = 0.66f + grain;
    if (aY < 10)
        tone *= 0.62f; // road grime at the foot
    if (aX % 64 == 0)
        tone *= 0.7f;
    // Tested after the joint, so the band runs unbroken across it, about 0.62 to 0.70 m up the
    // face.
    if (aY >= 44 && aY < 50)
        return Color(0.85f, 0.62f, 0.12f); // reflector band
    return Color(tone, tone, tone * 0.98f);
}

Color TunnelPixel(int aX, int aY)
{
    // 64 pixels along one 4 m repeat, 112 up the 7 m wall.
    const float grain = 0.04f * (Cell(aX, aY, 61u) - 0.5f);
    if (aY < 10)
        return Color(0.30f + grain, 0.30f + grain, 0.29f + grain); // kerb and grime
    if (aY < 40)
    {
        // Glazed panels, 1 m squares.
        if (aX % 16 == 0 || (aY - 10) % 15 == 0)
            return Color(0.42f, 0.42f, 0.40f);
        // Sixteen pixels make a metre both ways here. The column and row of the panel pick its
        // tone, so a panel keeps one shade apart from the fine grain.
        const float tone = 0.78f + 0.06f * Cell(aX / 16, (aY - 10) / 15, 63u) + grain;
        return Color(tone, tone * 0.97f, tone * 0.9f);
    }
    if (aY < 44)
        return Color(0.12f, 0.35f, 0.55f); // a painted stripe
    // The tunnel's ceiling borrows v 0.7 to 0.95, about rows 78 to 106, so this part of the
    // picture has to stay free of stripes and panels.
    const float tone = 0.46f + 0.08f * Noise(aX, aY, 64, 4, 67u) + grain;
    if (aX == 0)
        return Color(tone * 0.7f, tone * 0.7f, tone * 0.7f);
    return Color(tone, tone * 0.98f, tone * 0.95f);
}

} // namespace

std::shared_ptr<Material> Road()
{
    static std::shared_ptr<Material> sMaterial =
        Paint("RoadAsphalt", ROAD_SIZE, ROAD_SIZE, [](int aX, int aY) { return RoadPixel(aX, aY, false); });
    return sMaterial;
}

std::shared_ptr<Material> OneWayRoad()
{
    static std::shared_ptr<Material> sMaterial = []
    {
        std::shared_ptr<Material> material = Paint("RoadAsphaltOneWay", ROAD_SIZE, ROAD_SIZE,
                                                   [](int aX, int aY) { return RoadPixel(aX, aY, true); });
        // Only the texture tells the ways apart.
        if (material)
            material->SetName("RoadAsphalt");
        return material;
    }();
    return sMaterial;
}

std::shared_ptr<Material> Ground(EGround aGround)
{
    // The first call paints the three grounds together, whichever one is asked for.
    static std::shared_ptr<Material> sGrass = Paint("VergeGrass", 128, 128, GrassPixel);
    static std::shared_ptr<Material> sSand = Paint("VergeSand", 128, 128, SandPixel);
    static std::shared_ptr<Material> sPavement = Paint("Pavement", 128, 128, PavementPixel);
    switch (aGround)
    {
    case EGround::eSand:
        return sSand;
    case EGround::ePavement:
        return sPavement;
    default:
        return sGrass;
    }
}

std::shared_ptr<Material> Field()
{
    static std::shared_ptr<Material> sMaterial = Paint("FieldRows", 128, 128, FieldPixel);
    return sMaterial;
}

std::shared_ptr<Material> LightPool()
{
    static std::shared_ptr<Material> sMaterial = []
    {
        // Replaces the repeat mode Paint sets, so filtering at the rim does not pick up the
        // opposite edge.
        std::shared_ptr<Material> material = Paint("LampLightPool", 64, 64, PoolPixel, "Transparent");
        if (material)
            material->MainTexture()->SetWrapMode(EWrapMode::eClamp);
        return material;
    }();
    return sMaterial;
}

std::shared_ptr<Material> Barrier()
{
    static std::shared_ptr<Material> sMaterial = Paint("BarrierConcrete", 64, 64, BarrierPixel);
    return sMaterial;
}

std::shared_ptr<Material> TunnelWall()
{
    static std::shared_ptr<Material> sMaterial = Paint("TunnelWall", 64, 112, TunnelPixel);
    return sMaterial;
}

} // namespace vel::RoadTextures
