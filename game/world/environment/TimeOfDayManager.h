#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/CoroutineThread.h"
#include "game/world/environment/LightingPresets.h"

#include <array>
#include <memory>
#include <vector>

namespace vel
{

class Cubemap;
class LensFlare;
class Light;
class Material;
class Texture;

// The scene's lighting: one of six presets (two per time of day) applied to ambient, fog,
// sun, sky, day/night materials, tinted materials and the sun's flare when the scene starts;
// tunnels fade ambient and sun down to the first midnight preset and back.
class TimeOfDayManager : public ZQVSingleManager<TimeOfDayManager>
{
public:
    static constexpr int PRESET_COUNT = 6;
    static constexpr int TUNNEL_PRESET = 4;
    static constexpr float TUNNEL_FADE_SECONDS = 3.0f;
    static constexpr float FADE_END_MARGIN = 0.2f;

    template <class T> using PerPreset = std::array<T, PRESET_COUNT>;

    // Set by the scene.
    bool UseTimeOfDay = false;
    int TimeOfDay = 1;
    Ref<Light> Sun;
    Ref<vel::LensFlare> LensFlare;
    PerPreset<float> LensFlareBrightness{};
    PerPreset<Vector3> LensFlarePosition{};
    PerPreset<Color> LensFlareColor{};
    PerPreset<std::shared_ptr<Texture>> Flare{};
    PerPreset<Color> AmbientColor{};
    PerPreset<Color> FogColor{};
    PerPreset<Color> DirectionalLightColor{};
    PerPreset<float> DirectionalLightIntensity{};
    PerPreset<std::shared_ptr<Material>> SkyBox{};
    std::vector<std::shared_ptr<Material>> DayNightChangeShaders;
    std::vector<std::shared_ptr<Texture>> NightLumTextures;
    std::vector<std::shared_ptr<Material>> Materials;
    // Tints of Materials, one row per material.
    std::vector<PerPreset<Color>> MaterialColors;
    // The sun's angle, the fog's range and the reflections of each preset.
    PerPreset<Vector3> SunAngles{};
    PerPreset<float> FogStart{};
    PerPreset<float> FogEnd{};
    PerPreset<std::shared_ptr<Cubemap>> ReflectionCube{};
    PerPreset<float> ReflectionStrength{};

    // Fills the preset arrays (and the sky boxes and reflections) from a track's table.
    void Configure(const LightingPresetSet& aPresets);
    // The scene's manager, or null when the scene has none (never makes one).
    static TimeOfDayManager* Current() { return Existing(); }

    void Start() override;
    void Update() override;

    void SetLightings();
    // The preset for a time of day (1 morning, 2 evening, 3 midnight) and a draw in [0, 100).
    static int ChoosePreset(int aTimeOfDay, int aDraw);

    const Vector3& LensFlareOffset() const { return mLensFlareOffset; }
    int GetIndex() const { return mCurrentIndex; }
    int GetNormalizedIndex() const { return mCurrentIndex % 2; }

    void SetTunnel(bool aTunnelIn, bool aIntencityDegree);
    bool InTunnel() const { return mInTunnel; }
    bool TunnelFading() const { return mTunnelLightChangeThread.IsRunning(); }
    float LerpVal() const { return mLerpVal; }

    // Car bodies and glass take the applied preset's sky as their reflection.
    static void AddReflective(const std::shared_ptr<Material>& aMaterial);

private:
    void ApplyReflections() const;

    Vector3 mLensFlareOffset;
    int mCurrentIndex = 0;
    bool mInTunnel = false;
    bool mFadeTarget = false;
    CoroutineThread mTunnelLightChangeThread;
    float mLerpVal = 0.0f;
};

} // namespace vel
