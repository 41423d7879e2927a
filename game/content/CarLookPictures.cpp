/*
 * Paints small textures and a cube map in code for car glass and reflections, and registers a
 * template whose object carries them. GlassMain and GlassAlpha run the same painter, once for
 * colour and once for opacity, with LookOf giving the numbers for each view. Finished pictures sit
 * in static weak pointers: callers share one copy while somebody holds it, and the first call
 * after the last holder lets go paints it again. Nothing locks those slots, so calls have to come
 * from one thread at a time.
 */
#include "game/content/CarLookPictures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/render/device/Cubemap.h"
#include "engine/render/device/Texture.h"
#include "game/shell/singletons/TypeName.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustmentData.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vel::CarLookPictures
{
namespace
{

constexpr int GLASS_WIDTH = 4;
constexpr int GLASS_HEIGHT = 32;

struct GlassLook
{
    Color Tint, Band;
    float Clear, BandAlpha;
    // Where the shade band at the top starts (0 bottom, 1 top of the glass).
    float BandFrom;
};

// Outside, the glass is dark and takes most of the view (no cabin is drawn behind it);
// inside, it is nearly clear but for the tinted strip along the top of the windscreen.
GlassLook LookOf(EGlassView aView)
{
    switch (aView)
    {
    case EGlassView::eInterior:
        return {Color(0.55f, 0.6f, 0.62f), Color(0.08f, 0.16f, 0.2f), 0.05f, 0.62f, 0.86f};
    case EGlassView::eGarage:
        return {Color(0.13f, 0.15f, 0.19f), Color(0.06f, 0.07f, 0.09f), 0.82f, 0.86f, 0.8f};
    default:
        return {Color(0.1f, 0.125f, 0.16f), Color(0.05f, 0.06f, 0.08f), 0.86f, 0.86f, 0.8f};
    }
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. The clamp comes first because
// converting an out-of-range float to an integer is undefined.
std::uint8_t Byte(float aValue)
{
    return static_cast<std::uint8_t>(Mathf::Clamp01(aValue) * 255.0f + 0.5f);
}

std::shared_ptr<Texture> GlassPicture(EGlassView aView, bool aAlpha)
{
    static std::array<std::weak_ptr<Texture>, 6> sPictures;
    // Two slots per view, colour then alpha: the interior's alpha picture is 1 * 2 + 1, slot 3. A
    // new view needs two more.
    std::weak_ptr<Texture>& slot = sPictures[static_cast<std::size_t>(aView) * 2 + (aAlpha ? 1 : 0)];
    if (std::shared_ptr<Texture> picture = slot.lock())
        return picture;
    const GlassLook look = LookOf(aView);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(GLASS_WIDTH) * GLASS_HEIGHT * 4);
    for (int y = 0; y < GLASS_HEIGHT; ++y)
    {
        const float v = (static_cast<float>(y) + 0.5f) / GLASS_HEIGHT;
        // The band fades in over 0.04 of the height. With BandFrom at 0.8, row 25 (v 0.797) has
        // none of it, row 26 (0.828) about 0.7 and row 27 (0.859) all.
        const float band = Mathf::Clamp01((v - look.BandFrom) / 0.04f);
        // A little darker towards the foot, where the glass meets the body.
        const float foot = 0.85f + 0.15f * Mathf::Clamp01(v * 4.0f);
        const Color tint = Color::Lerp(look.Tint * foot, look.Band, band);
        const float alpha = look.Clear + (look.BandAlpha - look.Clear) * band;
        for (int x = 0; x < GLASS_WIDTH; ++x)
        {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * GLASS_WIDTH + x) * 4];
            // The shader reads the alpha picture's red channel.
            p[0] = Byte(aAlpha ? alpha : tint.r);
            p[1] = Byte(aAlpha ? alpha : tint.g);
            p[2] = Byte(aAlpha ? alpha : tint.b);
            p[3] = 255;
        }
    }
    std::shared_ptr<Texture> picture = Texture::FromRgba(GLASS_WIDTH, GLASS_HEIGHT, rgba.data(), false);
    // Clamping keeps filtering at the top edge from mixing in the foot's row.
    picture->SetWrapMode(EWrapMode::eClamp);
    picture->SetName(aAlpha ? "GlassAlpha" : "GlassMain");
    slot = picture;
    return picture;
}

// Chooses the surface by the direction's height: ceiling above 0.5, floor below -0.2, walls
// between. The division by y happens only in the first case, where y cannot be zero.
Color GarageColor(const Vector3& aD)
{
    const Color wall(0.2f, 0.21f, 0.25f);
    if (aD.y > 0.5f)
    {
        // Soft panels in the ceiling over the turntable.
        const float x = aD.x / aD.y;
        const float z = aD.z / aD.y;
        // x and z are now places on a ceiling one unit up, which keeps the panels' edges straight;
        // the strip left dark within 0.08 of z = 0 splits the light in two.
        const bool panel = std::fabs(x) < 0.55f && std::fabs(z) < 0.9f && std::fabs(z) > 0.08f;
        return panel ? Color(0.95f, 0.94f, 0.9f) : Color(0.14f, 0.14f, 0.16f);
    }
    if (aD.y < -0.2f)
        return Color(0.13f, 0.135f, 0.15f) + wall * (0.25f * (1.0f + aD.y));
    // Twelve wall panels round the room with a light strip low on each, every third warm.
    const float azimuth = std::atan2(aD.x, aD.z) / (2.0f * Mathf::PI) + 0.5f;
    // Straight along -z the azimuth can reach exactly 1, giving 12; the remainder folds it onto
    // panel 0.
    const int panel = static_cast<int>(std::floor(azimuth * 12.0f)) % 12;
    const float within = azimuth * 12.0f - std::floor(azimuth * 12.0f);
    if (within < 0.03f)
        return wall * 0.5f;
    if (aD.y > -0.13f && aD.y < -0.085f && within > 0.08f && within < 0.92f)
        return panel % 3 == 0 ? Color(1.0f, 0.62f, 0.2f) : Color(0.75f, 0.82f, 0.95f);
    return wall * (1.0f + 0.6f * aD.y);
}

} // namespace

std::shared_ptr<Texture> GlassMain(EGlassView aView)
{
    return GlassPicture(aView, false);
}

std::shared_ptr<Texture> GlassAlpha(EGlassView aView)
{
    return GlassPicture(aView, true);
}

std::shared_ptr<Cubemap> GarageCube()
{
    static std::weak_ptr<Cubemap> sCube;
    if (std::shared_ptr<Cubemap> cube = sCube.lock())
        return cube;
    std::shared_ptr<Cubemap> cube = Cubemap::FromFunction(32, GarageColor);
    cube->SetName("GarageCubemap");
    sCube = cube;
    return cube;
}

void RegisterTemplates()
{
    const std::string name = ShortTypeName<PlayerVehicleShaderAdjustmentData>();
    if (Templates::Exists(name))
        return;
    // The pictures are fetched when the lambda runs. It keeps its own copy of the name, as the
    // local one ends with this function.
    Templates::Register(name,
                        [name]
                        {
                            GameObject* root = GameObject::Create(name);
                            auto* data = root->AddComponent<PlayerVehicleShaderAdjustmentData>();
                            data->GarageCubemap = GarageCube();
                            data->GlassMainTexExterrior = GlassMain(EGlassView::eExterior);
                            data->GlassAlphaTexExterrior = GlassAlpha(EGlassView::eExterior);
                            data->GlassMainTexInterrior = GlassMain(EGlassView::eInterior);
                            data->GlassAlphaTexInterrior = GlassAlpha(EGlassView::eInterior);
                            data->GlassMainTexGarage = GlassMain(EGlassView::eGarage);
                            data->GlassAlphaTexGarage = GlassAlpha(EGlassView::eGarage);
                            return root;
                        });
}

} // namespace vel::CarLookPictures
