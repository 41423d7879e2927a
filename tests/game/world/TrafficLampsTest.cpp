#include "TrafficFixture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/LightSwitcher.h"
#include "game/world/environment/LightingPresets.h"
#include "game/world/environment/TimeOfDayManager.h"

#include <cmath>
#include <functional>
#include <vector>

namespace vel::test
{
namespace
{

// Traffic cars' lamps on the traffic manager's frame loop, seen from a camera at the player.
class TrafficLampsTest : public TrafficFixture
{
protected:
    void SetUp() override
    {
        TrafficFixture::SetUp();
        GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMIDNIGHT);
        BuildTraffic();
        GameObject* eye = GameObject::Create("MainCamera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        mEye = eye->GetTransform();
        mEye->SetPosition(Vector3(1.67f, 1.5f, 0.0f));
    }

    static AIVehicleBackLights& Lamps(AIVehicle& aCar) { return *aCar.mBackLightController.Get(); }

    // Each flare's brightness over its brightness before the pass, for the enabled flares.
    static std::vector<float> Factors(const std::vector<Ref<LensFlare>>& aFlares,
                                      const std::vector<float>& aBefore)
    {
        std::vector<float> factors;
        for (std::size_t i = 0; i < aFlares.size(); ++i)
            if (aFlares[i]->Enabled())
                factors.push_back(aFlares[i]->Brightness() / aBefore[i]);
        return factors;
    }

    static std::vector<float> Brightnesses(const std::vector<Ref<LensFlare>>& aFlares)
    {
        std::vector<float> values;
        for (const Ref<LensFlare>& flare : aFlares)
            values.push_back(flare->Brightness());
        return values;
    }

    Transform* mEye = nullptr;
};

struct BrakeCase
{
    bool Close;
    float Factor;
};

class TrafficLampsBrake : public TrafficLampsTest, public ::testing::WithParamInterface<BrakeCase>
{
};

// A braking car ahead, close or far: its tail flares burn at the brake factor times the near
// factor times the distance curve; a far car lights only its first two.
TEST_P(TrafficLampsBrake, TailFlaresFollowBrakesClosenessAndDistance)
{
    const BrakeCase c = GetParam();
    AIVehicle* car = Spawn(2, 60.0f);
    ASSERT_NE(car, nullptr);
    AIVehicleBackLights& lamps = Lamps(*car);
    ASSERT_GE(lamps.BackLights.size(), 3u) << "the far mode needs more than two tail flares to show";
    Step(1);
    // The template's brightness, read at creation.
    lamps.SetAdjustmentEnabled(false);
    lamps.OpenLamps(true);
    std::vector<float> initial = Brightnesses(lamps.BackLights);
    // A pass with no brake, close: the factor is the distance curve alone; undo it to find the template's.
    car->mCloseToPlayerVehicle = true;
    car->mFrontOfPlayerVehicle = true;
    lamps.SetBrakeLights(false);
    lamps.SetAdjustmentEnabled(true);
    lamps.AdjustBrightness();
    const float curve = AIVehicleBackLights::Curve(60.0f);
    EXPECT_NEAR(lamps.DistanceMultiplier(), curve, 1e-5f) << "60 m ahead reads the road-axis gap";
    for (std::size_t i = 0; i < initial.size(); ++i)
        initial[i] = lamps.BackLights[i]->Brightness() / curve;

    car->mCloseToPlayerVehicle = c.Close;
    lamps.SetBrakeLights(true);
    lamps.AdjustBrightness();
    const std::vector<float> factors = Factors(lamps.BackLights, initial);
    EXPECT_EQ(factors.size(), c.Close ? lamps.BackLights.size() : 2u);
    for (const float factor : factors)
        EXPECT_NEAR(factor, c.Factor * curve, 1e-4f);
    // The car drives ahead of the player in the road's direction: its head lamps face away.
    for (const Ref<LensFlare>& head : lamps.HeadLamps)
        EXPECT_FALSE(head->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Closeness, TrafficLampsBrake,
                         ::testing::Values(BrakeCase{true, 2.0f}, BrakeCase{false, 2.8f}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Close ? "Close" : "Far"); });

TEST_F(TrafficLampsTest, DistanceCurveNearAndFar)
{
    struct Case
    {
        float Distance;
        float Factor;
    };
    for (const Case c : {Case{0.0f, 3.55f}, Case{1.0f, 3.15f}, Case{13.0f, 0.40f}, Case{50.0f, 0.14f},
                         Case{1000.0f, 0.0137f}})
        EXPECT_NEAR(AIVehicleBackLights::Curve(c.Distance), c.Factor, c.Factor * 0.02f) << c.Distance;
    // At the camera itself the distance is taken as 0.8 m.
    AIVehicle* car = Spawn(2, 0.0f);
    car->GetTransform()->SetPosition(mEye->Position());
    EXPECT_NEAR(Lamps(*car).CheckDistance(), AIVehicleBackLights::Curve(0.8f), 1e-5f);
    // Within 50 m along the road the straight-line distance counts, beyond it the gap along z.
    car->GetTransform()->SetPosition(mEye->Position() + Vector3(30.0f, 0.0f, 40.0f));
    EXPECT_NEAR(Lamps(*car).CheckDistance(), AIVehicleBackLights::Curve(50.0f), 1e-5f);
}

TEST_F(TrafficLampsTest, TheHazardFlasherBlinksBothSidesOnTheFrameClock)
{
    AIVehicle* car = Spawn(2, 40.0f);
    AIVehicleBackLights& lamps = Lamps(*car);
    // A contact's hazard flasher, held on by its timer.
    car->mCollisionFlashorTimer = 100.0f;
    // 0.6 s lit, 0.6 s dark, for as long as the switch stays on; samples mid-phase.
    const bool expected[] = {true, false, true, false, true};
    Step(18);
    for (const bool lit : expected)
    {
        EXPECT_EQ(lamps.LeftSignalLampLit(), lit);
        EXPECT_EQ(lamps.RightSignalLampLit(), lit);
        Step(36);
    }
    car->mCollisionFlashorTimer = 0.0f;
    Step(72);
    EXPECT_FALSE(lamps.LeftSignalLampLit());
    EXPECT_FALSE(lamps.Blinking());
}

TEST_F(TrafficLampsTest, AnIndicatorClearsTheOtherAndOnlyTheLitSideShows)
{
    AIVehicle* car = Spawn(2, 40.0f);
    AIVehicleBackLights& lamps = Lamps(*car);
    lamps.SetLeftSignal(true);
    Step(6);
    EXPECT_TRUE(lamps.LeftSignalLampLit());
    EXPECT_FALSE(lamps.RightSignalLampLit());
    for (const Ref<LensFlare>& flare : lamps.LeftSignals)
        EXPECT_TRUE(flare->Enabled());
    for (const Ref<LensFlare>& flare : lamps.RightSignals)
        EXPECT_FALSE(flare->Enabled());
    lamps.SetRightSignal(true);
    EXPECT_FALSE(lamps.LeftSignal());
    EXPECT_TRUE(lamps.RightSignal());
    // Switching one off leaves the other as it was.
    lamps.SetLeftSignal(false);
    EXPECT_TRUE(lamps.RightSignal());
}

// The tunnel's switchers, reached through the physics triggers as a car drives through them.
class TunnelSwitcherTest : public TrafficLampsTest
{
protected:
    void SetUp() override
    {
        TrafficLampsTest::SetUp();
        GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eMORNING);
    }

    LightSwitcher* Switcher(float aZ, bool aEntrance)
    {
        GameObject* object = GameObject::Create(aEntrance ? "TunnelEntrance" : "TunnelExit");
        object->SetLayer(LayerTable::IGNORE_RAYCAST);
        object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, aZ));
        BoxCollider* box = object->AddComponent<BoxCollider>();
        box->SetCenter(Vector3(0.0f, 3.5f, 0.0f));
        box->SetSize(Vector3(14.0f, 7.0f, 2.0f));
        box->SetIsTrigger(true);
        LightSwitcher* switcher = object->AddComponent<LightSwitcher>();
        switcher->switchOn = aEntrance;
        switcher->envLightReduce = aEntrance;
        switcher->envLightResume = !aEntrance;
        return switcher;
    }

    // Moves the car through z, a metre a step.
    static void DriveThrough(AIVehicle& aCar, float aZ, const std::function<void()>& aStep)
    {
        for (float z = aZ - 5.0f; z <= aZ + 5.0f; z += 1.0f)
        {
            aCar.GetTransform()->SetPosition(Vector3(aCar.GetTransform()->Position().x, 0.0f, z));
            aStep();
        }
    }
};

TEST_F(TunnelSwitcherTest, MorningTrafficSwitchesItsLampsAtTheMouths)
{
    Switcher(300.0f, true);
    Switcher(500.0f, false);
    AIVehicle* car = Spawn(2, 200.0f);
    ASSERT_NE(car, nullptr);
    Step(1);
    EXPECT_FALSE(car->LampState()) << "by day a car from the pool drives unlit";
    DriveThrough(*car, 300.0f, [this] { Step(1); });
    EXPECT_TRUE(car->LampState()) << "the entrance switches them on";
    DriveThrough(*car, 500.0f, [this] { Step(1); });
    EXPECT_FALSE(car->LampState()) << "the exit switches them off";
}

TEST_F(TunnelSwitcherTest, EveningTrafficKeepsItsLamps)
{
    GameScenario::Instance().SetTimeOfDayType(GameScenario::ETimeOfDayType::eEVENING);
    Switcher(300.0f, false);
    AIVehicle* car = Spawn(2, 200.0f);
    Step(1);
    ASSERT_TRUE(car->LampState());
    DriveThrough(*car, 300.0f, [this] { Step(1); });
    EXPECT_TRUE(car->LampState()) << "only the morning's switchers touch the lamps";
}

TEST_F(TunnelSwitcherTest, ThePlayerCarEnteringDarkensTheScene)
{
    GameObject* lighting = GameObject::Create("TimeOfDayManager");
    TimeOfDayManager* timeOfDay = lighting->AddComponent<TimeOfDayManager>();
    timeOfDay->Configure(LightingPresetsFor("Highway"));
    timeOfDay->UseTimeOfDay = true;
    timeOfDay->TimeOfDay = 0;
    Step(2);
    timeOfDay->UseTimeOfDay = false;
    Switcher(30.0f, true);
    Transform* player = Player->GetTransform();
    for (float z = 20.0f; z <= 40.0f; z += 1.0f)
    {
        player->SetPosition(Vector3(player->Position().x, 0.0f, z));
        Step(1);
    }
    Step(60 * 4);
    EXPECT_TRUE(timeOfDay->InTunnel());
}

} // namespace
} // namespace vel::test
