#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vel::test
{
namespace
{

// A race car's lamps with two head and two tail flares of authored brightness 0.4 and 0.6,
// and the camera 20 m in front of or behind it.
class PlayerLampFlaresTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject* eye = GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        Eye = eye->GetTransform();

        ConstructionScope scope;
        GameObject* car = GameObject::Create("Car");
        Lamps = car->AddComponent<PlayerVehicleLightController>();
        for (auto* group : {&Lamps->FrontLightsLensFlare, &Lamps->BackLightsLensFlare})
            for (const float authored : {0.4f, 0.6f})
            {
                LensFlare* flare = GameObject::Create("Flare")->AddComponent<LensFlare>();
                flare->SetBrightness(authored);
                group->push_back(flare);
            }
    }

    static float Lit(const Ref<LensFlare>& aFlare) { return aFlare->Enabled() ? aFlare->Brightness() : 0.0f; }

    Transform* Eye = nullptr;
    PlayerVehicleLightController* Lamps = nullptr;
};

// Head flares shine 1.5 times their authored brightness in a race, tail flares as authored and
// twice that while braking, each times the distance curve.
TEST_F(PlayerLampFlaresTest, RaceFlaresFollowTheLampsTheCameraSees)
{
    struct Case
    {
        const char* Name;
        float CameraZ;
        bool Lights, Brake;
        float Seen; // the facing group's brightness over authored x curve
    };
    // Only the group that faces the camera is looked at.
    const Case cases[] = {
        {"lamps on, seen from ahead", 20.0f, true, false, 1.5f},
        {"lamps off, seen from ahead", 20.0f, false, false, 0.0f},
        {"lamps on, seen from behind", -20.0f, true, false, 1.0f},
        {"lamps on and braking, from behind", -20.0f, true, true, 2.0f},
        {"lamps off, braking, from behind", -20.0f, false, true, 2.0f},
        {"lamps off, from behind", -20.0f, false, false, 0.0f},
    };
    const float curve = PlayerVehicleLightController::Curve(20.0f, false);
    for (const Case& c : cases)
    {
        Eye->SetPosition(Vector3(0.0f, 0.0f, c.CameraZ));
        Lamps->SetLights(c.Lights);
        Lamps->SetBrakeLights(c.Brake);
        Lamps->AdjustBrightness();
        EXPECT_NEAR(Lamps->CheckDistance(), curve, 1e-5f) << c.Name;
        const float authored[] = {0.4f, 0.6f};
        const auto& seen = c.CameraZ > 0.0f ? Lamps->FrontLightsLensFlare : Lamps->BackLightsLensFlare;
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(Lit(seen[i]), c.Seen * curve * authored[i], 1e-4f) << c.Name << ": flare " << i;
    }
}

TEST_F(PlayerLampFlaresTest, EverythingOffLeavesEveryFlareDark)
{
    Eye->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    Lamps->SetLights(true);
    Lamps->SetBrakeLights(true);
    Lamps->AdjustBrightness();
    Lamps->SetBrakeLights(false);
    Lamps->SetLights(false);
    Lamps->AdjustBrightness();
    for (const auto* group : {&Lamps->FrontLightsLensFlare, &Lamps->BackLightsLensFlare})
        for (const Ref<LensFlare>& flare : *group)
            EXPECT_EQ(Lit(flare), 0.0f);
}

} // namespace
} // namespace vel::test
