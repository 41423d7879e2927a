#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "game/data/GameScenario.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vel::test
{
namespace
{

// One traffic car at night with three flares in each lamp group, seen from a camera at the origin.
class TrafficLampFlaresTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
        GameObject* eye = GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();

        ConstructionScope scope;
        GameObject* object = GameObject::Create("TrafficCar");
        Car = object->AddComponent<AIVehicle>();
        Lights = object->AddComponent<AIVehicleBackLights>();
        Lights->Vehicle = Car;
        for (auto* group :
             {&Lights->BackLights, &Lights->HeadLamps, &Lights->LeftSignals, &Lights->RightSignals})
            for (int i = 0; i < 3; ++i)
            {
                LensFlare* flare = GameObject::Create("Flare")->AddComponent<LensFlare>();
                flare->SetBrightness(0.5f + 0.25f * static_cast<float>(i));
                group->push_back(flare);
            }
    }

    void Place(const Vector3& aPosition) { Car->GetTransform()->SetPosition(aPosition); }

    static std::vector<float> Brightness(const std::vector<Ref<LensFlare>>& aGroup)
    {
        std::vector<float> out;
        for (const Ref<LensFlare>& flare : aGroup)
            out.push_back(flare->Enabled() ? flare->Brightness() : 0.0f);
        return out;
    }

    AIVehicle* Car = nullptr;
    AIVehicleBackLights* Lights = nullptr;
};

TEST_F(TrafficLampFlaresTest, DistanceFactorUsesTheRoadGapFromFiftyMetres)
{
    struct Case
    {
        Vector3 Position;
        float Distance;
    };
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, 0.8f},
                          {{3.0f, 0.0f, 40.0f}, std::sqrt(9.0f + 1600.0f)},
                          {{3.0f, 0.0f, 60.0f}, 60.0f},
                          {{3.0f, 0.0f, -60.0f}, 60.0f},
                          {{0.0f, 0.0f, 5000.0f}, 1000.0f}};
    for (const Case& c : cases)
    {
        Place(c.Position);
        EXPECT_NEAR(Lights->CheckDistance(), AIVehicleBackLights::Curve(c.Distance), 1e-5f)
            << c.Position.x << " " << c.Position.z;
    }
}

// The brightness of each group by where the car is and what it has on; n is 1 near the player
// and 1.4 far, braking doubles the tail flares, the long lamps double the head flares, and a far
// car lights only the first two flares of its tail and head groups.
TEST_F(TrafficLampFlaresTest, FlaresFollowTheSideThatFacesThePlayer)
{
    struct Case
    {
        const char* Name;
        bool Inverse, Close, Behind, Front, Brake, Long;
        float Tail; // factor over the initial brightness, 0 for dark
        float Head;
    };
    const Case cases[] = {
        {"same way ahead, near", false, true, false, true, false, false, 1.0f, 0.0f},
        {"same way ahead, near, braking", false, true, false, true, true, false, 2.0f, 0.0f},
        {"same way ahead, far, braking", false, false, false, true, true, false, 2.8f, 0.0f},
        {"same way behind, far", false, false, true, false, false, false, 1.4f, 1.4f},
        {"same way behind, near, long lamps", false, true, true, false, false, true, 1.0f, 2.0f},
        {"oncoming ahead, far", true, false, false, true, false, false, 0.0f, 1.4f},
        {"oncoming ahead, near, long lamps", true, true, false, true, false, true, 0.0f, 2.0f},
        {"oncoming passed, near, braking", true, true, true, false, true, false, 2.0f, 1.0f},
    };
    Place(Vector3(3.0f, 0.0f, 20.0f));
    for (const Case& c : cases)
    {
        Car->SetIsInverse(c.Inverse);
        Car->mCloseToPlayerVehicle = c.Close;
        Car->mBehindOfPlayerVehicle = c.Behind;
        Car->mFrontOfPlayerVehicle = c.Front;
        Lights->SetBackLights(true);
        Lights->SetShortLamps(true);
        Lights->SetBrakeLights(c.Brake);
        Lights->SetLongLamps(c.Long);
        Lights->AdjustBrightness();
        const float d = Lights->CheckDistance();
        const float initial[] = {0.5f, 0.75f, 1.0f};
        const std::vector<float> tail = Brightness(Lights->BackLights);
        const std::vector<float> head = Brightness(Lights->HeadLamps);
        for (std::size_t i = 0; i < 3; ++i)
        {
            const bool lit = c.Close || i < 2;
            EXPECT_NEAR(tail[i], lit ? c.Tail * d * initial[i] : 0.0f, 1e-4f) << c.Name << ": tail " << i;
            EXPECT_NEAR(head[i], lit ? c.Head * d * initial[i] : 0.0f, 1e-4f) << c.Name << ": head " << i;
        }
    }
}

TEST_F(TrafficLampFlaresTest, LampsOffMeansDarkFlaresWhereverTheCarIs)
{
    Place(Vector3(3.0f, 0.0f, -20.0f));
    Car->mCloseToPlayerVehicle = true;
    Car->mBehindOfPlayerVehicle = true;
    Lights->SetBackLights(false);
    Lights->SetBrakeLights(false);
    Lights->SetShortLamps(false);
    Lights->SetLongLamps(false);
    Lights->AdjustBrightness();
    for (const float b : Brightness(Lights->BackLights))
        EXPECT_EQ(b, 0.0f);
    for (const float b : Brightness(Lights->HeadLamps))
        EXPECT_EQ(b, 0.0f);
    // The brake alone lights the tail of a car in the road direction.
    Lights->SetBrakeLights(true);
    Lights->AdjustBrightness();
    EXPECT_NEAR(Brightness(Lights->BackLights)[0], 2.0f * Lights->CheckDistance() * 0.5f, 1e-4f);
}

// The hazard flasher lights both indicators 0.6 s and darkens them 0.6 s, over and over; an
// indicator lights its own side only.
TEST_F(TrafficLampFlaresTest, IndicatorsBlinkSixTenthsLitAndSixTenthsDark)
{
    Car->SetEnabled(false); // the car stands; only its lamps run
    Lights->SetFlashor(true);
    struct Sample
    {
        int Frames; // at 60 frames a second, since the switch
        bool Lit;
    };
    const Sample samples[] = {{1, true},  {30, true},  {40, false}, {70, false},
                              {76, true}, {100, true}, {115, false}};
    int at = 0;
    for (const Sample& s : samples)
    {
        Step(s.Frames - at);
        at = s.Frames;
        EXPECT_EQ(Lights->LeftSignalLampLit(), s.Lit) << s.Frames << " frames";
        EXPECT_EQ(Lights->RightSignalLampLit(), s.Lit) << s.Frames << " frames";
    }
    Lights->SetFlashor(false);
    Lights->SetLeftSignal(true);
    Step(1);
    EXPECT_TRUE(Lights->LeftSignalLampLit());
    EXPECT_FALSE(Lights->RightSignalLampLit());
    Lights->SetRightSignal(true);
    EXPECT_FALSE(Lights->LeftSignal());
}

// The near formula up to 13 m, the far one beyond: 3 / d^0.78.
TEST_F(TrafficLampFlaresTest, DistanceCurveSwitchesToItsFarFormulaAfterThirteenMetres)
{
    const std::pair<float, float> cases[] = {
        {1.0f, 3.1528f}, {12.0f, 0.4415f}, {14.0f, 0.3829f}, {20.0f, 0.2899f}, {30.0f, 0.2113f}};
    for (const auto& [distance, expected] : cases)
        EXPECT_NEAR(AIVehicleBackLights::Curve(distance), expected, 2e-4f) << distance << " m";
}

} // namespace
} // namespace vel::test
