/*
 * Holds one process-wide set of look settings behind static getters and setters. They all go
 * through S(), which builds the defaults on first use, so callers need no set-up step. Getters
 * that return references point into that shared object: a later setter or Reset changes what a
 * kept reference reads.
 */
#include "engine/render/renderer/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/render/renderer/Material.h"

namespace vel
{

namespace
{

struct Settings
{
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    EFogMode fogMode = EFogMode::eExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0;
    float fogEnd = 300;
    std::shared_ptr<Material> skybox;
};

Settings& S()
{
    static Settings settings;
    return settings;
}

} // namespace

const Color& RenderSettings::AmbientLight()
{
    return S().ambient;
}
void RenderSettings::SetAmbientLight(const Color& aColor)
{
    S().ambient = aColor;
}
bool RenderSettings::Fog()
{
    return S().fog;
}
void RenderSettings::SetFog(bool aOn)
{
    S().fog = aOn;
}
const Color& RenderSettings::FogColor()
{
    return S().fogColor;
}
void RenderSettings::SetFogColor(const Color& aColor)
{
    S().fogColor = aColor;
}
EFogMode RenderSettings::FogMode()
{
    return S().fogMode;
}
void RenderSettings::SetFogMode(EFogMode aMode)
{
    S().fogMode = aMode;
}
float RenderSettings::FogDensity()
{
    return S().fogDensity;
}
float RenderSettings::FogStartDistance()
{
    return S().fogStart;
}
float RenderSettings::FogEndDistance()
{
    return S().fogEnd;
}
const std::shared_ptr<Material>& RenderSettings::Skybox()
{
    return S().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> aMaterial)
{
    S().skybox = std::move(aMaterial);
}

bool RenderSettings::SetFogDensity(float aDensity)
{
    // Zero passes; a refused value leaves the former density in force.
    if (aDensity < 0)
    {
        Log::Warning("RenderSettings: fog density cannot be negative");
        return false;
    }
    S().fogDensity = aDensity;
    return true;
}

void RenderSettings::SetFogDistances(float aStart, float aEnd)
{
    // The pair is stored as given, even with the end before the start; RenderSystem::BeginView
    // holds the span above zero before dividing by it.
    S().fogStart = aStart;
    S().fogEnd = aEnd;
}

void RenderSettings::Reset()
{
    // A fresh Settings brings back the defaults and drops the reference to the skybox material.
    S() = Settings{};
}

} // namespace vel
