#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/GoldenImage.h"
#include "support/MemoryStore.h"

#include <cstdlib>
#include <string>

namespace vel::test
{
namespace
{

constexpr int WIDTH = 160;
constexpr int HEIGHT = 90;

// A hand-placed stretch of the highway: road tiles, the player's car, one traffic car ahead
// and the lighting, drawn small offscreen.
class LookGoldenTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
        RenderSetup setup;
        setup.width = WIDTH;
        setup.height = HEIGHT;
        setup.title = "look goldens";
        setup.vsync = false;
        setup.hidden = true;
        mSystem = RenderSystem::Setup(setup);
        ASSERT_TRUE(mSystem);
        ASSERT_FALSE(mSystem->IsHeadless()) << "no GL ES 3.0 context offscreen";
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
        mSystem.reset();
        EngineFixture::TearDown();
        VehicleManager::SetRaceDeltaTimeSource({});
        RenderSettings::Reset();
        PreferenceStore::SetInstance(nullptr);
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

    Image Shoot(int aFrames = 2)
    {
        Step(aFrames);
        mSystem->RenderFrame();
        return Screenshot::Capture(WIDTH, HEIGHT);
    }

    // Mean brightness of a rectangle of the frame (rows from the top).
    static float Brightness(const Image& aImage, int aX0, int aY0, int aX1, int aY1)
    {
        double sum = 0;
        int n = 0;
        for (int y = aY0; y < aY1; ++y)
            for (int x = aX0; x < aX1; ++x)
            {
                const auto* p = &aImage.Pixels()[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
                sum += p[0] + p[1] + p[2];
                ++n;
            }
        return static_cast<float>(sum / n / (3.0 * 255.0));
    }

    std::shared_ptr<MemoryStore> Store;
    std::shared_ptr<RenderSystem> mSystem;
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
