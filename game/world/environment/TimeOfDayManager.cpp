/*
 * Applies one of six lighting presets to the scene and fades the light in tunnels. Configure fills
 * the per-preset arrays, Start picks an index and applies it through SetLightings, and SetTunnel
 * later reads the same arrays at that index, so the arrays must be filled before Start. The
 * reflective materials, the current sky cube and its strength are static and shared by all
 * managers, which lets AddReflective work without an instance, before or after a preset is
 * applied.
 */
#include "game/world/environment/TimeOfDayManager.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/device/Cubemap.h"
#include "engine/render/device/Shader.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "game/data/GameScenario.h"
#include "game/interfaces/ILensFlareOffsetInterface.h"

#include <algorithm>

namespace vel
{

namespace
{

// The sun's flare stands this far from the camera, against the light.
constexpr float FLARE_DISTANCE = 400.0f;
// Degrees of sky drawn under the horizon: the ground along the road hides the rest.
constexpr float SKY_BELOW_HORIZON = 5.0f;

// Weak pointers, so being listed here doesn't keep a car's material alive.
std::vector<std::weak_ptr<Material>>& Reflectives()
{
    static std::vector<std::weak_ptr<Material>> sMaterials;
    return sMaterials;
}

std::shared_ptr<Cubemap>& CurrentCube()
{
    static std::shared_ptr<Cubemap> sCube;
    return sCube;
}

float& CurrentStrength()
{
    static float sStrength = 0.3f;
    return sStrength;
}

// Before any preset is applied there is no cube, so only the strength is set; the cube follows
// with ApplyReflections. The strength becomes a grey, so reflections aren't tinted.
void Reflect(Material& aMaterial)
{
    if (CurrentCube())
        aMaterial.SetTexture("_Cube", CurrentCube());
    const float s = CurrentStrength();
    if (aMaterial.HasProperty("_ReflectColor"))
        aMaterial.SetColor("_ReflectColor", Color(s, s, s, 1.0f));
}

// Paints the sky from the direction's height. Downward it blends from horizon to ground, 40% at y
// = -0.1 and fully at -0.25; upward the square root makes the top colour come in quickly, half at
// y = 1/6 and fully from 2/3. The preset is captured by value, so the function doesn't depend on
// the caller's table.
std::shared_ptr<Cubemap> SkyCube(const LightingPreset& aPreset)
{
    return Cubemap::FromFunction(
        16,
        [aPreset](const Vector3& aDirection)
        {
            const float y = aDirection.y;
            if (y < 0.0f)
                return Color::Lerp(aPreset.SkyHorizon, aPreset.SkyGround, std::min(1.0f, -y * 4.0f));
            return Color::Lerp(aPreset.SkyHorizon, aPreset.SkyTop, std::sqrt(std::min(1.0f, y * 1.5f)));
        });
}

} // namespace

void TimeOfDayManager::Configure(const LightingPresetSet& aPresets)
{
    for (int i = 0; i < PRESET_COUNT; ++i)
    {
        const LightingPreset& p = aPresets[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(i);
        AmbientColor[k] = p.Ambient;
        FogColor[k] = p.Fog;
        FogStart[k] = p.FogStart;
        FogEnd[k] = p.FogEnd;
        DirectionalLightColor[k] = p.Sun;
        DirectionalLightIntensity[k] = p.SunIntensity;
        SunAngles[k] = p.SunEuler;
        LensFlareBrightness[k] = p.FlareBrightness;
        LensFlareColor[k] = p.FlareColor;
        // The rotated forward vector is the way the sunlight travels; the minus sign puts the
        // flare on the side the light comes from.
        LensFlarePosition[k] = Quaternion::Euler(p.SunEuler) * Vector3::Forward() * -FLARE_DISTANCE;
        if (std::shared_ptr<Material> sky = Material::Create("Sky"))
        {
            sky->SetColor("_SkyColor", p.SkyTop);
            sky->SetColor("_HorizonColor", p.SkyHorizon);
            sky->SetColor("_GroundColor", p.SkyGround);
            sky->SetFloat("_BelowHorizon", SKY_BELOW_HORIZON);
            SkyBox[k] = sky;
        }
        ReflectionCube[k] = SkyCube(p);
        ReflectionStrength[k] = p.Reflect;
    }
}

void TimeOfDayManager::Start()
{
    SetLightings();
}

void TimeOfDayManager::Update()
{
    // With UseTimeOfDay set, a changed TimeOfDay shows on the next frame. Otherwise the preset
    // drawn at Start stays, as calling again would draw another at random.
    if (UseTimeOfDay)
        SetLightings();
}

int TimeOfDayManager::ChoosePreset(int aTimeOfDay, int aDraw)
{
    // Times outside 1 to 3 fall to the nearest. Each time owns two neighbouring presets: time 2
    // with a draw of 60 gives 3, with a draw of 20 gives 2. Draws 0 to 50 choose the first
    // variant, so it comes up slightly more often.
    const int t = std::clamp(aTimeOfDay, 1, 3);
    return aDraw >= 51 ? 2 * t - 1 : 2 * t - 2;
}

void TimeOfDayManager::SetLightings()
{
    GameScenario& scenario = GameScenario::Instance();
    int index = 0;
    if (UseTimeOfDay)
    {
        index = std::clamp(TimeOfDay, 0, PRESET_COUNT - 1);
        // Here TimeOfDay is a preset index, not a time: index 3 gives 3 / 2 + 1 = 2, evening.
        // Writing it back keeps the scenario's time in step with the light for code that reads it,
        // such as LightSwitcher.
        scenario.SetTimeOfDayType(static_cast<GameScenario::ETimeOfDayType>(index / 2 + 1));
    }
    else
        index = ChoosePreset(static_cast<int>(scenario.TimeOfDayType()), Random::Shared().Range(0, 100));
    mCurrentIndex = index;
    const auto k = static_cast<std::size_t>(index);

    RenderSettings::SetAmbientLight(AmbientColor[k]);
    RenderSettings::SetFogColor(FogColor[k]);
    // An empty or reversed range is not applied, so the fog distances in force stay.
    if (FogEnd[k] > FogStart[k])
        RenderSettings::SetFogDistances(FogStart[k], FogEnd[k]);
    if (Light* sun = Sun.Get())
    {
        sun->SetColor(DirectionalLightColor[k]);
        sun->SetIntensity(DirectionalLightIntensity[k]);
        sun->GetTransform()->SetEulerAngles(SunAngles[k]);
    }
    if (SkyBox[k])
        RenderSettings::SetSkybox(SkyBox[k]);

    // Presets 0 and 1 are the morning pair; evening and midnight both count as night for these
    // materials.
    const bool morning = index < 2;
    for (std::size_t i = 0; i < DayNightChangeShaders.size(); ++i)
    {
        Material* material = DayNightChangeShaders[i].get();
        if (material == nullptr)
            continue;
        material->SetShader(
            Shader::Find(morning ? "Legacy Shaders/Diffuse Fast" : "Legacy Shaders/Self-Illumin/Diffuse"));
        // Textures pair with materials by index. A material without one still gets the night
        // shader but no new texture or emission value.
        if (!morning && i < NightLumTextures.size() && NightLumTextures[i])
        {
            material->SetTexture("_Illum", NightLumTextures[i]);
            material->SetFloat("_Emission", 1.0f);
        }
    }
    // Stops at the shorter list, so a material without a row of tints keeps its colour.
    for (std::size_t m = 0; m < Materials.size() && m < MaterialColors.size(); ++m)
        if (Materials[m])
            Materials[m]->SetMainColor(MaterialColors[m][k]);

    if (vel::LensFlare* flare = LensFlare.Get())
    {
        flare->SetBrightness(LensFlareBrightness[k]);
        if (Flare[k])
            flare->SetImage(Flare[k]);
        flare->SetColor(LensFlareColor[k]);
    }
    mLensFlareOffset = LensFlarePosition[k];
    if (auto* camera = Object::FindObjectOfType<ILensFlareOffsetInterface>())
        camera->SetLensFlareOffset(mLensFlareOffset);

    CurrentCube() = ReflectionCube[k];
    // A strength of zero or less means the preset sets none, and the previous value goes on.
    CurrentStrength() = ReflectionStrength[k] > 0.0f ? ReflectionStrength[k] : CurrentStrength();
    ApplyReflections();
}

void TimeOfDayManager::AddReflective(const std::shared_ptr<Material>& aMaterial)
{
    if (!aMaterial)
        return;
    auto& list = Reflectives();
    // Dead entries are dropped on each addition, which keeps the list from growing as cars come
    // and go.
    std::erase_if(list, [](const std::weak_ptr<Material>& aEntry) { return aEntry.expired(); });
    list.emplace_back(aMaterial);
    // A material added after the lighting was applied gets the current reflection at once, without
    // waiting for the next preset.
    Reflect(*aMaterial);
}

void TimeOfDayManager::ApplyReflections() const
{
    for (const std::weak_ptr<Material>& entry : Reflectives())
        if (std::shared_ptr<Material> material = entry.lock())
            Reflect(*material);
}

void TimeOfDayManager::SetTunnel(bool aTunnelIn, bool /*aIntencityDegree*/)
{
    const bool fading = mTunnelLightChangeThread.IsRunning();
    // A request against a running fade turns it round from where the light stands, so
    // leaving a tunnel before its darkening ends never leaves the scene dark.
    if (!fading && aTunnelIn == mInTunnel)
        return;
    // Presets 4 and 5 are midnight, where the tunnel makes no change.
    if (mCurrentIndex > 3)
        return;
    mFadeTarget = aTunnelIn;
    mLerpVal = 0.0f;
    mTunnelLightChangeThread.Cancel();
    // Entering aims at the tunnel preset, leaving at the scene's own. The colour and intensity are
    // copied now, so the running fade keeps its goal.
    const auto target = static_cast<std::size_t>(aTunnelIn ? TUNNEL_PRESET : mCurrentIndex);
    const Color ambient = AmbientColor[target];
    const float intensity = DirectionalLightIntensity[target];
    mTunnelLightChangeThread.Tick(
        *this, TUNNEL_FADE_SECONDS + FADE_END_MARGIN,
        [this, ambient, intensity]
        {
            const float m = Mathf::Clamp01(mLerpVal);
            // Smoothstep of the progress, used as the share of the remaining gap to close this
            // frame: at 0.5, s is 0.25 * 2 = 0.5 and the gap halves. Working from the present
            // light rather than a stored start is what lets a fade turn round without a jump.
            const float s = m * m * (3.0f - 2.0f * m);
            const Color current = RenderSettings::AmbientLight();
            RenderSettings::SetAmbientLight(current + (ambient - current) * s);
            if (Light* sun = Sun.Get())
                sun->SetIntensity(sun->Intensity() + (intensity - sun->Intensity()) * s);
            if (mLerpVal < 1.0f)
                mLerpVal += Time::DeltaTime() / TUNNEL_FADE_SECONDS;
        },
        [this, ambient, intensity, aTunnelIn]
        {
            // Sets the exact goal, whatever small gap the steps left. mInTunnel changes only here,
            // so during a fade InTunnel still tells the earlier state.
            RenderSettings::SetAmbientLight(ambient);
            if (Light* sun = Sun.Get())
                sun->SetIntensity(intensity);
            mInTunnel = aTunnelIn;
        });
}

} // namespace vel
