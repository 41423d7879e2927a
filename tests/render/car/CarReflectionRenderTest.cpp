/*
 * Compares how a car's glass and roof look on an open road and inside a tunnel, to show that the
 * reflections follow the surroundings. The fixture joins an open tile and a tunnel tile end to
 * end, adds a sun, a lighting manager, one car and a camera, and keeps the game clocks at zero.
 * The test moves car and camera together from one tile to the other, and compares the cube map in
 * use as well as the mean colour of a fixed window in the frame.
 */
#include "../track/OffscreenTrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "game/content/CarTemplates.h"
#include "game/content/RoadTileContent.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/interfaces/RaceClock.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/look/PlayerVehicleShaderAdjustment.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"
#include "game/world/traffic/VehicleManager.h"

#include <cstdlib>
#include <string>

namespace vel::test
{
namespace
{

// The player's car on the open highway and then in a tunnel, under the same light: only the
// reflections differ. With VELOCITRA_LOOK_SHOTS set to a folder the frames are written there.
class CarReflectionRender : public OffscreenTrackFixture<640, 360>
{
protected:
    void SetUp() override
    {
        OffscreenTrackFixture::SetUp();
        // A failed assertion in the base SetUp returns from that function alone, so it has to be
        // asked for here before building on a fixture that isn't ready.
        if (HasFatalFailure())
            return;
        // A fixed seed makes random choices repeat from run to run.
        Random::SetShared(5);
        GameScenario::Instance().Init();
        GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMORNING);
        // Both sources of frame time are zero, so code that reads them sees no time pass while
        // frames are drawn.
        GameManager::DeltaTime = 0.0f;
        RaceClock::SetDeltaTimeSource([] { return 0.0f; });
        RoadTileContent::RegisterTemplates();
        CarTemplates::RegisterAll();

        ConstructionScope scope;
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(EFogMode::eLinear);
        Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->SetType(ELightType::eDirectional);
        auto* lighting = GameObject::Create("TimeOfDayManager")->AddComponent<TimeOfDayManager>();
        lighting->Configure(LightingPresetsFor("Highway"));
        lighting->Sun = sun;
        // The time of day is fixed as well, which gives both shots the same light.
        lighting->UseTimeOfDay = true;
        lighting->TimeOfDay = 0;
        RoadTileContent::AddTintedMaterials(*lighting, LightingPresetsFor("Highway"));
        const float open = RoadTileContent::TileLength("Highway", "Highway1");
        const float tunnel = RoadTileContent::TileLength("Highway", "HighwayTunnelTerrain");
        // Each tile is placed half its length from the origin, so the two meet at z 0 with open
        // road on the negative side and the tunnel on the positive. The z values passed to ShootAt
        // rely on this.
        Templates::Instantiate("Highway/Highway1", Vector3(0.0f, 0.0f, -open / 2.0f));
        Templates::Instantiate("Highway/HighwayTunnelTerrain", Vector3(0.0f, 0.0f, tunnel / 2.0f));
        GameObject* car = CarTemplates::Build("FordFocusRS");
        Car = car->GetComponent<PlayerVehicleController>();
        GameObject* eye = GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        View = eye->AddComponent<Camera>();
        View->SetFieldOfView(50.0f);
        View->SetNearClipPlane(0.1f);
        View->SetFarClipPlane(600.0f);
    }

    void TearDown() override
    {
        OffscreenTrackFixture::TearDown();
        // The clock's source is static and would outlive the fixture, so the one returning zero is
        // taken out again.
        RaceClock::SetDeltaTimeSource({});
    }

    // Car and camera keep the same offset wherever they are, so the car covers the same pixels in
    // each shot. From 2.6 up and 6.5 behind, a pitch of 12 degrees aims about 1.2 above the road
    // at the car. Twelve frames are enough to include one of the road lookups, which come every
    // tenth.
    Image ShootAt(float aZ, const char* aName)
    {
        const float x = Config::Game::Lines[2];
        Car->GetTransform()->SetPosition(Vector3(x, 0.0f, aZ));
        View->GetTransform()->SetPosition(Vector3(x, 2.6f, aZ - 6.5f));
        View->GetTransform()->SetRotation(Quaternion::Euler(12.0f, 0.0f, 0.0f));
        // The car looks up its road piece every tenth frame.
        Image frame = Capture(12);
        if (const char* folder = std::getenv("VELOCITRA_LOOK_SHOTS"))
            frame.WritePng(std::string(folder) + "/" + aName + ".png");
        return frame;
    }

    Ref<PlayerVehicleController> Car;
    Ref<Camera> View;
};

TEST_F(CarReflectionRender, ACarInATunnelReflectsTheTunnel)
{
    // The rear window and the roof above it, in the middle of the frame.
    constexpr int X0 = WIDTH * 45 / 100, X1 = WIDTH * 55 / 100;
    constexpr int Y0 = HEIGHT * 52 / 100, Y1 = HEIGHT * 62 / 100;
    const Color open = MeanColor(ShootAt(-40.0f, "car-open-road"), X0, Y0, X1, Y1);
    const auto* look = Car->GetComponent<PlayerVehicleShaderAdjustment>();
    ASSERT_NE(look->CurrentCubeMap(), nullptr);
    // Holding the shared pointer keeps the first cube map alive, so a later one can't reuse its
    // address and pass for the same map.
    const std::shared_ptr<Cubemap> openCube = look->CurrentCubeMap();
    const Color tunnel = MeanColor(ShootAt(60.0f, "car-tunnel"), X0, Y0, X1, Y1);
    EXPECT_NE(look->CurrentCubeMap(), openCube);
    // The sky's blue on the glass gives way to the lining's warm lamp light.
    EXPECT_GT(open.b - open.r, tunnel.b - tunnel.r + 0.03f)
        << "open " << open.r << " " << open.g << " " << open.b << ", tunnel " << tunnel.r << " " << tunnel.g
        << " " << tunnel.b;
}

} // namespace
} // namespace vel::test
