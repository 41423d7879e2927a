#include "OffscreenTrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/GoldenImage.h"

#include <string>

namespace vel::test
{
namespace
{

// A hand-placed stretch of the highway: road tiles, the player's car, one traffic car ahead
// and the lighting, drawn small offscreen.
class LookGoldenTest : public OffscreenTrackFixture<160, 90>
{
protected:
    void SetUp() override
    {
        OffscreenTrackFixture::SetUp();
        if (HasFatalFailure())
            return;
        Random::SetShared(5);
        GameScenario::Instance().Init();
        // The scene stands still: cars and traffic step by the race's frame time.
        GameManager::DeltaTime = 0.0f;
        VehicleManager::SetRaceDeltaTimeSource([] { return 0.0f; });
        RoadTileContent::RegisterTemplates();
        TrafficCarContent::RegisterTemplates();
        CarTemplates::RegisterAll();
    }

    void TearDown() override
    {
        OffscreenTrackFixture::TearDown();
        VehicleManager::SetRaceDeltaTimeSource({});
    }

    void Build(int aPreset, const char* aTile)
    {
        GameScenario::Instance().SetTimeOfDayType(static_cast<GameScenario::ETimeOfDayType>(aPreset / 2 + 1));
        ConstructionScope scope;
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(EFogMode::eLinear);
        Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->SetType(ELightType::eDirectional);
        Lighting = GameObject::Create("TimeOfDayManager")->AddComponent<TimeOfDayManager>();
        Lighting->Configure(LightingPresetsFor("Highway"));
        Lighting->Sun = sun;
        Lighting->UseTimeOfDay = true;
        Lighting->TimeOfDay = aPreset;
        RoadTileContent::AddTintedMaterials(*Lighting, LightingPresetsFor("Highway"));
        const std::string tile = std::string("Highway/") + aTile;
        const float length = RoadTileContent::TileLength("Highway", aTile);
        Templates::Instantiate(tile, Vector3(0.0f, 0.0f, length / 2.0f - 30.0f));
        Traffic = Templates::Instantiate("Peugeot_301_2013", Vector3(Config::Game::Lines[2], 0.0f, 30.0f))
                      ->GetComponent<AIVehicle>();
        GameObject* car = CarTemplates::Build("FordFocusRS");
        car->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 0.0f, 0.0f));
        Car = car->GetComponent<PlayerVehicleController>();
        GameObject* eye = GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        View = eye->AddComponent<Camera>();
        View->SetFieldOfView(60.0f);
        View->SetNearClipPlane(0.1f);
        View->SetFarClipPlane(600.0f);
        Chase();
    }

    void Chase()
    {
        View->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 2.3f, -6.0f));
        View->GetTransform()->SetRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f));
    }

    Image Shoot(int aFrames = 2) { return Capture(aFrames); }

    Ref<TimeOfDayManager> Lighting;
    Ref<PlayerVehicleController> Car;
    Ref<AIVehicle> Traffic;
    Ref<Camera> View;
};

TEST_F(LookGoldenTest, HeadLampsLightTheRoadAtNight)
{
    Build(4, "Highway1");
    Shoot();
    const Image dark = Shoot();
    Car->SetLights(true);
    Traffic->OpenLamps(true);
    const Image lit = Shoot();
    EXPECT_TRUE(Car->LampState());
    EXPECT_GOLDEN("look_night_lamps", lit);
    // The road ahead of the car and its tail lamps are brighter with the lamps on.
    EXPECT_GT(Brightness(lit, 40, 40, 120, 80), Brightness(dark, 40, 40, 120, 80));
}

TEST_F(LookGoldenTest, LampsStayOffByDay)
{
    Build(0, "Highway1");
    Shoot();
    const Image day = Shoot();
    EXPECT_FALSE(Car->LampState());
    EXPECT_GOLDEN("look_day", day);
}

TEST_F(LookGoldenTest, LeavingATunnelMidFadeGivesTheDayBack)
{
    Build(0, "HighwayTunnelTerrain");
    Shoot();
    const Image before = Shoot();
    Lighting->UseTimeOfDay = false;
    Lighting->SetTunnel(true, false);
    const Image midFade = Shoot(80);
    EXPECT_GOLDEN("look_tunnel_mid_fade", midFade);
    EXPECT_LT(Brightness(midFade, 0, 0, WIDTH, HEIGHT), Brightness(before, 0, 0, WIDTH, HEIGHT) - 0.02f);
    Lighting->SetTunnel(false, false);
    const Image after = Shoot(60 * 4);
    EXPECT_GOLDEN("look_tunnel_left", after);
    EXPECT_NEAR(Brightness(after, 0, 0, WIDTH, HEIGHT), Brightness(before, 0, 0, WIDTH, HEIGHT), 0.01f);
}

TEST_F(LookGoldenTest, CockpitViewShowsDashboardAndWheel)
{
    Build(0, "Highway1");
    Car->SetPartsEnabledState(0);
    Transform* driver = Car->GetTransform()->Find(
        "SteeringRotationPoint/LongitudalRotationPoint/LateralRotationPoint/DriverPos");
    ASSERT_NE(driver, nullptr);
    View->GetTransform()->SetPosition(driver->Position());
    View->GetTransform()->SetRotation(driver->Rotation());
    const Image cockpit = Shoot();
    EXPECT_GOLDEN("look_cockpit", cockpit);
    // The roof's lining frames the top of the view above the bright windscreen.
    EXPECT_LT(Brightness(cockpit, 40, 0, 120, 6), Brightness(cockpit, 40, 30, 120, 40) - 0.2f);
}

} // namespace
} // namespace vel::test
