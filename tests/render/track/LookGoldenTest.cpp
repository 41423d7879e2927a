/*
 * Places a road tile, a traffic car, the player's car, a sun and a camera by hand, then checks
 * small frames of them against goldens and against each other. Build creates the scene for one
 * lighting preset and leaves the camera behind the car; a test may then change one thing, such as
 * lamps, tunnel or mirrors, and take another picture. The race's frame time is held at zero, so
 * the cars do not drive on between pictures. Brightness and pixel comparisons state relations that
 * a golden alone would not.
 */
#include "OffscreenTrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshFilter.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/interfaces/RaceClock.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/GoldenImage.h"

#include <algorithm>
#include <cmath>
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
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before going on.
        if (HasFatalFailure())
            return;
        Random::SetShared(5);
        GameScenario::Instance().Init();
        // The scene stands still: cars and traffic step by the race's frame time.
        GameManager::DeltaTime = 0.0f;
        RaceClock::SetDeltaTimeSource([] { return 0.0f; });
        RoadTileContent::RegisterTemplates();
        TrafficCarContent::RegisterTemplates();
        CarTemplates::RegisterAll();
    }

    void TearDown() override
    {
        OffscreenTrackFixture::TearDown();
        // The source is static; left in place it would hold later tests at zero.
        RaceClock::SetDeltaTimeSource({});
    }

    void Build(int aPreset, const char* aTile)
    {
        // Integer division pairs the presets: 0 and 1 give type 1, 4 gives type 3.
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
        // For a tile centred on its origin this puts the near edge at z = -30, behind the camera:
        // a length of 100 gives a centre of 20 and a span from -30 to 70.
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
    // This picture is dropped; the one that counts comes after a frame has already been drawn.
    Shoot();
    const Image dark = Shoot();
    Car->SetLights(true);
    Traffic->OpenLamps(true);
    const Image lit = Shoot();
    // Checked after the steps, so the lamps must also stay on while the scene runs.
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
    // Stays off to the end of the test, so the day has to come back through the tunnel's own fade.
    Lighting->UseTimeOfDay = false;
    Lighting->SetTunnel(true, false);
    // The 80 frames must end inside the fade; a change of the fade's length changes this picture.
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

// A glass of the mirror as a rectangle of the frame (rows from the top), a pixel wider each way.
struct ScreenRect
{
    // Starts inside out, so the first point replaces all four bounds and a rectangle without
    // points holds no pixel.
    int X0 = 1 << 20, Y0 = 1 << 20, X1 = -(1 << 20), Y1 = -(1 << 20);
    bool Holds(int aX, int aY) const { return aX >= X0 && aX < X1 && aY >= Y0 && aY < Y1; }
};

// Takes two pictures from one camera pose, mirrors off and on, and counts the changed pixels
// inside and outside the glasses.
TEST_F(LookGoldenTest, TheMirrorSwitchChangesOnlyWhatTheMirrorShows)
{
    Build(0, "Highway1");
    // A car close behind, for the mirror to show.
    Templates::Instantiate("Peugeot_301_2013", Vector3(Config::Game::Lines[2], 0.0f, -14.0f));
    // The test calls SetPartsEnabledState after each change of the setting, as that call brings
    // the mirror camera in line with it.
    Config::Game::Graphics::SetMirrorsEnabled(false);
    Car->SetPartsEnabledState(0);
    ASSERT_TRUE(Car->Mirror);
    EXPECT_FALSE(Car->MirrorCamera->GetGameObject()->ActiveSelf());
    // The glass planes of the mirror in the world: the door mirrors, then the rear-view one.
    const Transform* glassNode = Car->Mirror->GetTransform();
    const std::vector<Vector3>& vertices = Car->Mirror->GetComponent<MeshFilter>()->SharedMesh()->Vertices();
    // Three quads of four corners; the mean below relies on corners 8 to 11 being the rear-view
    // glass.
    ASSERT_EQ(vertices.size(), 12u) << "two door mirrors and the rear-view mirror";
    Vector3 rear = Vector3::Zero();
    for (std::size_t i = 8; i < 12; ++i)
        rear = rear + glassNode->TransformPoint(vertices[i]) * 0.25f;
    Transform* driver = Car->GetTransform()->Find(
        "SteeringRotationPoint/LongitudalRotationPoint/LateralRotationPoint/DriverPos");
    ASSERT_NE(driver, nullptr);
    View->GetTransform()->SetPosition(driver->Position());
    // Aims at the middle of the rear-view glass, the mean of its four corners.
    View->GetTransform()->SetRotation(Quaternion::LookRotation(rear - driver->Position()));
    Shoot();
    const Image off = Shoot();
    Config::Game::Graphics::SetMirrorsEnabled(true);
    Car->SetPartsEnabledState(0);
    EXPECT_TRUE(Car->MirrorCamera->GetGameObject()->ActiveSelf());
    Shoot();
    const Image on = Shoot();

    std::vector<ScreenRect> glasses(3);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Vector3 screen = View->WorldToScreenPoint(glassNode->TransformPoint(vertices[i]));
        // Four corners to a glass: vertices 0 to 3 go to 0, 4 to 7 to 1, and 8 to 11 to 2.
        ScreenRect& r = glasses[i / 4];
        const int x = static_cast<int>(std::floor(screen.x));
        // Screen y counts from the bottom and image rows from the top: with 90 rows, y = 0.5 is
        // row 89.
        const int y = HEIGHT - 1 - static_cast<int>(std::floor(screen.y));
        // The end is exclusive, so x + 2 leaves one spare pixel: a corner at pixel 50 gives 49 to
        // 51.
        r = {std::min(r.X0, x - 1), std::min(r.Y0, y - 1), std::max(r.X1, x + 2), std::max(r.Y1, y + 2)};
    }
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const std::size_t i = (static_cast<std::size_t>(y) * WIDTH + x) * 4;
            // Three bytes are compared, so alpha does not count.
            if (std::equal(&on.Pixels()[i], &on.Pixels()[i] + 3, &off.Pixels()[i]))
                continue;
            const bool inGlass = std::any_of(glasses.begin(), glasses.end(),
                                             [&](const ScreenRect& r) { return r.Holds(x, y); });
            ++(inGlass ? changedInside : changedOutside);
        }
    EXPECT_GT(changedInside, 40) << "the glass shows the road behind";
    // No tolerance: anything that moves or flickers outside the glasses between the two pictures
    // fails here.
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GOLDEN("look_mirror_on", on);
}

} // namespace
} // namespace vel::test
