/*
 * Spawns a car under a chosen time of day and checks its lamps and the parts shown in each camera
 * view. Calls go to the car, and the results are read from what they change: material intensity,
 * lens flares, the head lamp's light source and the active state of objects. Start must run first,
 * because it sets the time of day before the car exists and keeps the car for the test.
 */
#include "CarFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "game/data/GameScenario.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/look/PlayerVehicleLightController.h"
#include "game/vehicle/look/PlayerVehiclePartEnabler.h"

#include <gtest/gtest.h>

namespace vel::test
{
namespace
{

using ETime = GameScenario::ETimeOfDayType;

class LampsTest : public CarFixture
{
protected:
    PlayerVehicleLightController* Start(ETime aTime)
    {
        // Set before spawning, so the new car already finds this time of day when its lamps take
        // their first state.
        GameScenario::Instance().SetTimeOfDayType(aTime);
        mCar = SpawnCar();
        Step(1);
        mCar->StartRace(true);
        return mCar->GetComponent<PlayerVehicleLightController>();
    }

    static float Front(const PlayerVehicleLightController& aLamps)
    {
        return aLamps.FrontLightsMaterial->GetFloat("_Intensity");
    }
    static float Back(const PlayerVehicleLightController& aLamps)
    {
        return aLamps.BackLightsMaterial->GetFloat("_Intensity");
    }
    static bool FlaresOn(const std::vector<Ref<LensFlare>>& aFlares)
    {
        // True needs a non-empty list with each flare enabled. A false result therefore means that
        // at least one is off or that there are none, not that all are off.
        bool on = !aFlares.empty();
        for (const Ref<LensFlare>& flare : aFlares)
            on = on && flare->Enabled();
        return on;
    }

    Ref<PlayerVehicleController> mCar;
};

TEST_F(LampsTest, LampsOnAtNightOffByDay)
{
    struct Case
    {
        ETime Time;
        bool On;
    };
    // Evening counts as dark, just like midnight.
    for (const Case& c :
         {Case{ETime::eMORNING, false}, Case{ETime::eEVENING, true}, Case{ETime::eMIDNIGHT, true}})
    {
        PlayerVehicleLightController* lamps = Start(c.Time);
        ASSERT_NE(lamps, nullptr);
        EXPECT_EQ(mCar->LampState(), c.On);
        EXPECT_EQ(lamps->HeadLightSource->Enabled(), c.On);
        EXPECT_FLOAT_EQ(Front(*lamps), c.On ? 0.4f : 0.0f);
        // Running lamps light the rear at 1.1, below the 1.5 used for braking, so the brake still
        // shows at night.
        EXPECT_FLOAT_EQ(Back(*lamps), c.On ? 1.1f : 0.0f);
        EXPECT_EQ(FlaresOn(lamps->BackLightsLensFlare), c.On);
        if (c.On)
        {
            EXPECT_FLOAT_EQ(lamps->HeadLightSource->Range(), 50.0f);
            EXPECT_FLOAT_EQ(lamps->HeadLightSource->Intensity(), 3.0f);
        }
        // The next case spawns another car, so this one is switched off first to keep it from
        // taking part.
        mCar->GetGameObject()->SetActive(false);
    }
}

TEST_F(LampsTest, LightButtonThrowsTheHighBeamFurther)
{
    PlayerVehicleLightController* lamps = Start(ETime::eMORNING);
    // By day the lamps start off, so the button has to turn the light source on as well as raise
    // it from 50 and 3 to 90 and 5.
    mCar->SetSelector(true);
    EXPECT_TRUE(mCar->GetSelector());
    EXPECT_TRUE(lamps->HeadLightSource->Enabled());
    EXPECT_FLOAT_EQ(lamps->HeadLightSource->Range(), 90.0f);
    EXPECT_FLOAT_EQ(lamps->HeadLightSource->Intensity(), 5.0f);
    EXPECT_FALSE(FlaresOn(lamps->FrontLightsLensFlare));
    mCar->SetSelector(false);
    // With the lamps themselves off, releasing the button goes back to dark and not to the low
    // beam.
    EXPECT_FALSE(lamps->HeadLightSource->Enabled());
    EXPECT_FLOAT_EQ(Front(*lamps), 0.0f);
}

TEST_F(LampsTest, BrakeLightsFollowTheBrakeWithAndWithoutLamps)
{
    PlayerVehicleLightController* lamps = Start(ETime::eMORNING);
    mCar->SetBrake(1.0f);
    EXPECT_FLOAT_EQ(Back(*lamps), 1.5f);
    EXPECT_TRUE(FlaresOn(lamps->BackLightsLensFlare));
    mCar->SetBrake(0.0f);
    EXPECT_FLOAT_EQ(Back(*lamps), 0.0f);
    EXPECT_FALSE(FlaresOn(lamps->BackLightsLensFlare));

    mCar->SetLights(true);
    mCar->SetBrake(1.0f);
    // Turning the lamps off while braking must not take the brake light with them. Once the brake
    // is released the rear goes to 0 rather than 1.1, because the lamps are off by then.
    mCar->SetLights(false);
    EXPECT_FLOAT_EQ(Back(*lamps), 1.5f);
    mCar->SetBrake(0.0f);
    EXPECT_FLOAT_EQ(Back(*lamps), 0.0f);
}

TEST_F(LampsTest, EachViewShowsItsOwnParts)
{
    Start(ETime::eMORNING);
    auto* parts = mCar->GetComponent<PlayerVehiclePartEnabler>();
    ASSERT_NE(parts, nullptr);
    auto shown = [](const PlayerVehiclePartEnabler::List& aList)
    {
        // An empty list counts as shown, so this check passes for a view that has no parts.
        bool all = true;
        for (const Ref<GameObject>& object : aList)
            all = all && object->ActiveSelf();
        return all;
    };
    GameObject* body = parts->ExterriorList[0].Get();
    GameObject* cabin = parts->ExterriorList[1].Get();
    GameObject* cockpit = parts->InterriorList[0].Get();
    // The parts are picked by position, so their names are confirmed first. A changed order in the
    // car's lists then stops the test here instead of checking the wrong object.
    ASSERT_EQ(body->Name(), "BodyMesh");
    ASSERT_EQ(cabin->Name(), "Cabin");
    ASSERT_EQ(cockpit->Name(), "Cockpit");
    // View 0 is the cockpit, 1 the outside and 2 the hood.
    mCar->SetPartsEnabledState(0);
    EXPECT_TRUE(shown(parts->InterriorList));
    EXPECT_FALSE(cabin->ActiveSelf());
    // The cockpit closes the cabin itself: the body's waist-high top would floor it at the
    // driver's elbows.
    EXPECT_FALSE(body->ActiveSelf());
    // The hood camera sits where the cabin is: the cabin goes, so no dark wedge fills the view.
    mCar->SetPartsEnabledState(2);
    EXPECT_TRUE(shown(parts->HoodList));
    EXPECT_FALSE(cockpit->ActiveSelf());
    EXPECT_FALSE(cabin->ActiveSelf());
    // Going back outside must restore the body and cabin that the earlier views hid.
    mCar->SetPartsEnabledState(1);
    EXPECT_TRUE(shown(parts->ExterriorList));
    EXPECT_FALSE(cockpit->ActiveSelf());
}

} // namespace
} // namespace vel::test
