#pragma once

#include "engine/math/Color.h"

#include <memory>

namespace vel
{

class Material;

enum class EFogMode
{
    eLinear,
    eExponential,
    eExponentialSquared
};

// Scene-wide look: ambient light, fog and the sky. A scene builder sets these; Reset
// restores the defaults.
class RenderSettings
{
public:
    static const Color& AmbientLight();
    static void SetAmbientLight(const Color& aColor);
    static bool Fog();
    static void SetFog(bool aOn);
    static const Color& FogColor();
    static void SetFogColor(const Color& aColor);
    static EFogMode FogMode();
    static void SetFogMode(EFogMode aMode);
    static float FogDensity();
    static bool SetFogDensity(float aDensity);
    static float FogStartDistance();
    static float FogEndDistance();
    static void SetFogDistances(float aStart, float aEnd);
    // A material of the "Sky" shader, drawn by cameras that clear to the sky; null draws
    // the background colour.
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> aMaterial);
    static void Reset();
};

} // namespace vel
