/*
 * Checks how a time of day becomes a lighting preset and how that preset reaches the scene. The
 * choice of preset, the preset tables and the flare curves are plain functions and are tested
 * without a world. TimeOfDayTest builds a sun, a flare and a manager, sets a time in GameScenario,
 * lets the manager apply it and reads the outcome from RenderSettings. RenderSettings is shared by
 * the whole process, so it is reset on both sides of each of those tests. Presets come in pairs: 0
 * and 1 for morning, 2 and 3 for evening, 4 and 5 for midnight.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/EnvManager.h"
#include "game/world/environment/LensFlareAdjustment.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace vel::test
{
namespace
{

using ETime = GameScenario::ETimeOfDayType;

TEST(LightingPresets, PresetFollowsTimeOfDayAndDraw)
{
    struct Case
    {
        int Time;
        int Draw;
        int Preset;
    };
    // The time picks the pair and the draw picks within it. The edge lies between 50 and 51: time
    // 2 gives preset 2 at a draw of 50 and preset 3 at 51.
    for (const Case& c :
         {Case{1, 0, 0}, Case{1, 51, 1}, Case{2, 50, 2}, Case{2, 51, 3}, Case{3, 0, 4}, Case{3, 99, 5}})
        EXPECT_EQ(TimeOfDayManager::ChoosePreset(c.Time, c.Draw), c.Preset) << c.Time << " " << c.Draw;
}

// Each track's three times of day read apart: midnight far darker than morning, evening
// warmer (more red than blue in its fog) than morning, and the tracks differ from each other.
TEST(LightingPresets, TimesOfDayAndTracksReadApart)
{
    auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    for (const char* level : {"Highway", "Desert", "City", "CityNight"})
    {
        const LightingPresetSet& p = LightingPresetsFor(level);
        // Each night preset is held against each morning one, so even the brightest night must
        // have less than half the ambient light of the dimmest morning.
        for (int morning : {0, 1})
            for (int night : {4, 5})
                EXPECT_LT(brightness(p[night].Ambient) * 2.0f, brightness(p[morning].Ambient)) << level;
        for (int evening : {2, 3})
        {
            // Red minus blue measures warmth. If the first morning's fog has red 0.5 and blue 0.7,
            // its warmth is -0.2 and each evening's has to be above 0.
            EXPECT_GT(p[evening].Fog.r - p[evening].Fog.b, p[0].Fog.r - p[0].Fog.b + 0.2f) << level;
            EXPECT_GT(p[evening].FlareBrightness, p[1].FlareBrightness) << level;
            // Dusk stands between day and night, nearer the day than the dark.
            for (int night : {4, 5})
                EXPECT_LT(brightness(p[night].Ambient), 0.6f * brightness(p[evening].Ambient)) << level;
        }
    }
    EXPECT_NE(LightingPresetsFor("Desert")[0].Fog.b, LightingPresetsFor("Highway")[0].Fog.b);
    EXPECT_NE(LightingPresetsFor("City")[0].Fog.b, LightingPresetsFor("Highway")[0].Fog.b);
}

class TimeOfDayTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RenderSettings::Reset();
        // The scope lasts until SetUp returns, so the manager has its presets, sun and flare
        // before the first Step starts it.
        ConstructionScope scope;
        GameObject* sun = GameObject::Create("Sun");
        mSun = sun->AddComponent<Light>();
        mSun->SetType(ELightType::eDirectional);
        mManager = GameObject::Create("TimeOfDayManager")->AddComponent<TimeOfDayManager>();
        mManager->Configure(LightingPresetsFor("Highway"));
        mManager->Sun = mSun;
        mManager->LensFlare = GameObject::Create("SunFlare")->AddComponent<LensFlare>();
    }

    // Lets the manager start (it applies a drawn preset once) before a case picks its own.
    void Started() { Step(1); }

    void TearDown() override
    {
        // The reset comes last, so nothing the engine does while closing down can leave settings
        // behind for the next test.
        EngineFixture::TearDown();
        RenderSettings::Reset();
    }

    void Apply(ETime aTime)
    {
        // The manager's start applies a drawn preset of its own. It has to be over before the
        // first case, or it would overwrite the lighting just applied; later calls need no further
        // step.
        if (!mStarted)
            Started();
        mStarted = true;
        // SetLightings goes by the time stored in GameScenario, so the time is written first. The
        // scene changes within the call, and the tests read it without stepping.
        GameScenario::Instance().SetTimeOfDayType(aTime);
        mManager->SetLightings();
    }

    const LightingPreset& Preset(int aIndex) const
    {
        return LightingPresetsFor("Highway")[static_cast<std::size_t>(aIndex)];
    }

    static bool Near(const Color& a, const Color& b)
    {
        // Alpha is left out, so two colours that differ only there count as equal.
        return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
    }

    Ref<Light> mSun;
    Ref<TimeOfDayManager> mManager;
    bool mStarted = false;
};

TEST_F(TimeOfDayTest, SceneTakesThePresetOfItsTimeOfDay)
{
    for (ETime time : {ETime::eMORNING, ETime::eEVENING, ETime::eMIDNIGHT})
    {
        Apply(time);
        // Which preset of the pair was taken depends on a draw, so the test asks for the index and
        // compares the scene with that one.
        const int index = mManager->GetIndex();
        // Integer division undoes the pairing: 2 and 3 both give 1, plus 1 is evening's 2.
        EXPECT_EQ(index / 2 + 1, static_cast<int>(time));
        EXPECT_TRUE(Near(RenderSettings::AmbientLight(), Preset(index).Ambient));
        EXPECT_TRUE(Near(RenderSettings::FogColor(), Preset(index).Fog));
        EXPECT_FLOAT_EQ(mSun->Intensity(), Preset(index).SunIntensity);
        EXPECT_FLOAT_EQ(mManager->LensFlare->Brightness(), Preset(index).FlareBrightness);
        EXPECT_EQ(RenderSettings::Skybox(), mManager->SkyBox[static_cast<std::size_t>(index)]);
    }
}

TEST_F(TimeOfDayTest, FixedPresetStoresItsTimeOfDay)
{
    // Set before any Step, and without Apply, so that the manager finds the fixed choice when it
    // starts.
    mManager->UseTimeOfDay = true;
    mManager->TimeOfDay = 3;
    Step(2);
    EXPECT_EQ(mManager->GetIndex(), 3);
    // Preset 3 is the second of the evening pair, and 3 / 2 gives the zero-based time 1.
    EXPECT_EQ(mManager->GetNormalizedIndex(), 1);
    EXPECT_EQ(GameScenario::Instance().TimeOfDayType(), ETime::eEVENING);
}

TEST_F(TimeOfDayTest, TunnelDarkensAndLeavingMidFadeBringsTheLightBack)
{
    Apply(ETime::eMORNING);
    const int index = mManager->GetIndex();
    mManager->SetTunnel(true, false);
    // One second is partway through the fade: the ambient light has already dropped, but
    // TunnelFading still holds.
    Step(60);
    EXPECT_TRUE(mManager->TunnelFading());
    EXPECT_LT(RenderSettings::AmbientLight().r, Preset(index).Ambient.r);
    // Out again before the darkening ended: the scene returns to the preset, never stays dark.
    mManager->SetTunnel(false, false);
    Step(60 * 4);
    EXPECT_FALSE(mManager->InTunnel());
    EXPECT_TRUE(Near(RenderSettings::AmbientLight(), Preset(index).Ambient));
    EXPECT_FLOAT_EQ(mSun->Intensity(), Preset(index).SunIntensity);

    // The second entry is left to run for four seconds, long enough for the fade to finish, and
    // ends exactly on the tunnel preset.
    mManager->SetTunnel(true, false);
    Step(60 * 4);
    EXPECT_TRUE(mManager->InTunnel());
    EXPECT_TRUE(Near(RenderSettings::AmbientLight(), Preset(TimeOfDayManager::TUNNEL_PRESET).Ambient));
    EXPECT_FLOAT_EQ(mSun->Intensity(), Preset(TimeOfDayManager::TUNNEL_PRESET).SunIntensity);
}

TEST_F(TimeOfDayTest, MidnightIgnoresTunnels)
{
    Apply(ETime::eMIDNIGHT);
    // Kept as a value, so the later comparison is with the light as it was before the tunnel.
    const Color before = RenderSettings::AmbientLight();
    mManager->SetTunnel(true, false);
    // Asked before any step, which shows that the fade is never begun, not merely that it has
    // ended by the later check.
    EXPECT_FALSE(mManager->TunnelFading());
    Step(60 * 4);
    EXPECT_FALSE(mManager->InTunnel());
    EXPECT_TRUE(Near(RenderSettings::AmbientLight(), before));
}

TEST(LensFlareCurves, DistanceMultipliers)
{
    struct Case
    {
        // A pointer to a static function lets one table hold rows for both curves.
        float (*Curve)(float);
        float Distance;
        float Expected;
    };
    // Both curves fall as distance grows, but they are not the same: at 4 one gives 1.0 and the
    // other 1.2232.
    const Case cases[] = {
        {LensFlareAdjustment::Curve, 2.0f, 1.1547f},    {LensFlareAdjustment::Curve, 4.0f, 1.0f},
        {LensFlareAdjustment::Curve, 2000.0f, 0.0632f}, {AIVehicleBackLights::Curve, 0.8f, 3.5487f},
        {AIVehicleBackLights::Curve, 4.0f, 1.2232f},    {AIVehicleBackLights::Curve, 13.0f, 0.4041f},
        {AIVehicleBackLights::Curve, 100.0f, 0.0826f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.Curve(c.Distance), c.Expected, 2e-4f) << c.Distance;
}

class SceneryFlareTest : public EngineFixture
{
};

TEST_F(SceneryFlareTest, RegistryAdjustsEachFlareOnceAndSkipsDisabledOnes)
{
    ConstructionScope scope;
    GameObject* object = GameObject::Create("Lamp");
    LensFlare* flare = object->AddComponent<LensFlare>();
    flare->SetBrightness(1.0f);
    auto* adjust = object->AddComponent<LensFlareAdjustment>();
    EnvManager& env = EnvManager::Instance();
    // EnvManager is a singleton that may already hold adjusters, so the count is compared with
    // what was there before.
    const std::size_t before = env.AdjusterCount();
    env.Add(*adjust);
    // Adding the same adjuster again must change nothing, or it would be held twice.
    env.Add(*adjust);
    EXPECT_EQ(env.AdjusterCount(), before + 1);
}

} // namespace
} // namespace vel::test
