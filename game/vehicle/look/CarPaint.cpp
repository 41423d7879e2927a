/*
 * Works out paints from points on a colour spectrum. FactoryPaint turns a catalogue position into
 * picker coordinates and SpectrumColor mixes the colour there; ShownPaint falls back on it when
 * nothing has been picked.
 */
#include "game/vehicle/look/CarPaint.h"

#include "game/data/VehicleCatalogue.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{

Color Hue(float aHue)
{
    // Whole turns drop out, leaving a position within six sectors: a hue of 1/12 gives h = 0.5 and
    // x = 0.5, an orange.
    const float h = (aHue - std::floor(aHue)) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    switch (static_cast<int>(h))
    {
    case 0:
        return {1.0f, x, 0.0f, 1.0f};
    case 1:
        return {x, 1.0f, 0.0f, 1.0f};
    case 2:
        return {0.0f, 1.0f, x, 1.0f};
    case 3:
        return {0.0f, x, 1.0f, 1.0f};
    case 4:
        return {x, 0.0f, 1.0f, 1.0f};
    default:
        return {1.0f, 0.0f, x, 1.0f};
    }
}

} // namespace

Color CarPaint::Shade(const Color& aColor, float aFactor)
{
    return {std::clamp(aColor.r * aFactor, 0.0f, 1.0f), std::clamp(aColor.g * aFactor, 0.0f, 1.0f),
            std::clamp(aColor.b * aFactor, 0.0f, 1.0f), aColor.a};
}

Color CarPaint::SpectrumColor(float aU, float aV)
{
    const float u = std::clamp(aU, 0.0f, 1.0f);
    const float v = std::clamp(aV, 0.0f, 1.0f);
    if (v < 0.1f)
        return {u, u, u, 1.0f};
    const float t = (v - 0.1f) / 0.9f;
    // Stopping at 0.95 keeps the right edge from wrapping round to the red of the left.
    const Color hue = Hue(u * 0.95f);
    // Both halves meet at the pure hue at t = 0.5, so no seam shows; the top is 85 % of the way to
    // white.
    if (t < 0.5f)
        return Shade(hue, 0.12f + 0.88f * t / 0.5f);
    const float pale = (t - 0.5f) / 0.5f * 0.85f;
    return {hue.r + (1.0f - hue.r) * pale, hue.g + (1.0f - hue.g) * pale, hue.b + (1.0f - hue.b) * pale,
            1.0f};
}

Color CarPaint::FactoryPaint(std::string_view aKey)
{
    // The catalogue counts from the centre: an offset of (105, 75) becomes (0.75, 0.75).
    for (const VehicleCatalogueEntry& car : VEHICLE_CATALOGUE)
        if (car.Key == aKey)
            return SpectrumColor(car.BodyPaint.x / PICKER_WIDTH + 0.5f,
                                 car.BodyPaint.y / PICKER_HEIGHT + 0.5f);
    return Color::White();
}

Color CarPaint::ShownPaint(std::string_view aKey, const Color& aPicked)
{
    return aPicked.a > 0.0f ? aPicked : FactoryPaint(aKey);
}

} // namespace vel
