#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string_view>

namespace vel
{

// One lighting preset of a track: what the time-of-day manager applies to the scene.
struct LightingPreset
{
    Color Ambient;
    Color Fog;
    float FogStart;
    float FogEnd;
    Color Sun;
    float SunIntensity;
    Vector3 SunEuler;
    Color SkyTop;
    Color SkyHorizon;
    Color SkyGround;
    float FlareBrightness;
    Color FlareColor;
    // Tint of the glowing scenery (windows, lamp heads): dull glass by day, warm light at night.
    Color Glow;
    // Strength of the sky's reflection on car bodies.
    float Reflect;
};

using LightingPresetSet = std::array<LightingPreset, 6>;

// The six presets of a track (Highway, Desert or City, with or without "Night"): two
// morning, two evening and two midnight variants in preset-index order.
const LightingPresetSet& LightingPresetsFor(std::string_view aLevel);

} // namespace vel
