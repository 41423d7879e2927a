/*
 * Checks the engine model on its own: a frame time and a wheel rpm go in, torque comes out, and
 * rpm, gear, motor input and nitro are read back. The fixture gives the engine round figures so
 * that the expected values can be worked out by hand. Engine rpm is wheel rpm times gear ratio
 * times final ratio, so tests divide the rpm they want by those ratios. Run advances simulated
 * time, so a delay is counted as steps times step length.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "support/EngineFixture.h"

namespace vel::test
{

class EngineSimulatorTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The in-memory store goes in before the engine component is added, so a preference read
        // while it is being created comes from there.
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        GameObject* object = GameObject::Create("Engine");
        mEngine = object->AddComponent<EngineSimulator>();
        // Index 0 is reverse, 1 neutral and 2 first gear. In first, wheels at 1000 / 9 rpm put the
        // engine at 1000 / 9 x 3 x 3 = 1000 rpm.
        mEngine->GearRatio = {-3.0f, 0.0f, 3.0f, 2.0f, 1.4f, 1.0f};
        mEngine->FinalGearRatio = 3.0f;
        mEngine->FinalGearRatioShortness = 5;
        mEngine->MinEngineRPM = 1000.0f;
        mEngine->MaxEngineRPM = 6000.0f;
        // The points stand 1000 rpm apart, starting from zero, so the last one belongs to 6000
        // rpm.
        mEngine->EngineTorqueCurve = {100.0f, 150.0f, 200.0f, 220.0f, 230.0f, 220.0f, 200.0f};
        mEngine->TorqueCoefficient = 1.0f;
    }

    // Runs the engine against wheels turning at aWheelRpm.
    float Run(int aSteps, float aWheelRpm, float aDt = 0.01f)
    {
        // Each step overwrites the torque, so the caller gets the last step's value, or 0 when
        // there are no steps.
        float torque = 0.0f;
        for (int i = 0; i < aSteps; ++i)
            torque = mEngine->Simulate(aDt, aWheelRpm, false);
        return torque;
    }

    EngineSimulator* mEngine = nullptr;
};

TEST_F(EngineSimulatorTest, CurveReadsInterpolateAndHoldTheEnds)
{
    mEngine->TorqueCoefficient = 2.0f;
    // Past the last point the curve holds 200, doubled by the coefficient. At 2500 rpm it reads
    // halfway between 200 and 220, so 210 x 2 = 420. Below zero it holds the first point, 100 x 2.
    EXPECT_FLOAT_EQ(mEngine->GetEngineTorqeAtRMP(6500.0f), 400.0f);
    EXPECT_FLOAT_EQ(mEngine->GetEngineTorqeAtRMP(2500.0f), 420.0f);
    EXPECT_FLOAT_EQ(mEngine->GetEngineTorqeAtRMP(-100.0f), 200.0f);
}

TEST_F(EngineSimulatorTest, PeakFiguresAndUpgradeTorque)
{
    mEngine->EngineTorqueCurve = {0.0f, 100.0f, 150.0f, 140.0f};
    mEngine->ApplyAdditionalPower(20.0f);
    EXPECT_FLOAT_EQ(mEngine->MaxStandartTorque(), 150.0f);
    // Power peaks at a different point from torque: 140 x 3000 / 7120.4785 is about 58.99,
    // reported as 59, while the torque peak at 2000 rpm gives about 42. The upgrade's 20 is turned
    // into torque at that same 3000 rpm.
    EXPECT_FLOAT_EQ(mEngine->MaxStandartPower(), 59.0f);
    EXPECT_NEAR(mEngine->AdditionalTorque, 20.0f * 7120.4785f / 3000.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mEngine->MaxPower(), 79.0f);
}

TEST_F(EngineSimulatorTest, GearTextsByGearbox)
{
    mEngine->SetGear(0, false, true);
    EXPECT_EQ(mEngine->GetGearStr(), "R");
    mEngine->SetGear(1, false, true);
    EXPECT_EQ(mEngine->GetGearStr(), "N");
    mEngine->SetGear(4, false, true);
    // The number shown is the gear index less one, because reverse and neutral take the first two
    // places.
    EXPECT_EQ(mEngine->GetGearStr(), "M3");
    mEngine->SetAutomaticTransmission(true);
    mEngine->SetGear(5, false, true);
    EXPECT_EQ(mEngine->GetGearStr(), "S4");
}

// From neutral into first the rpm climbs over 0.6 s and the wheels get nothing until it is
// within 50 rpm of the wheels' target.
TEST_F(EngineSimulatorTest, ShiftIntoFirstCutsTheDriveUntilTheRpmCatchesUp)
{
    mEngine->SetGear(2, false, true);
    Run(5, 1000.0f / 9.0f);
    mEngine->SetGear(1, false, true);
    Run(5, 0.0f);
    mEngine->SetThrottleInput(1.0f);
    mEngine->SetGear(2, false, false);
    const float wheelRpm = 2500.0f / (3.0f * 3.0f);
    EXPECT_FLOAT_EQ(Run(1, wheelRpm), 0.0f);
    EXPECT_TRUE(mEngine->ClutchEffect());
    // With the first step this makes 0.41 s, still inside the climb; the 30 steps after it bring
    // the total to 0.71 s.
    Run(40, wheelRpm);
    EXPECT_TRUE(mEngine->ClutchEffect());
    EXPECT_LT(mEngine->GetRPM(), 2450.0f);
    Run(30, wheelRpm);
    EXPECT_FALSE(mEngine->ClutchEffect());
    EXPECT_NEAR(mEngine->GetRPM(), 2500.0f, 50.0f);
    EXPECT_GT(Run(1, wheelRpm), 0.0f);
}

// Above the limit the throttle is cut for 0.2 s of simulated time, then returns.
TEST_F(EngineSimulatorTest, RevLimiterCutsTheThrottleForAFifthOfASecond)
{
    mEngine->SetGear(5, false, true);
    // Half a second of frames lets the up-shift's throttle lift end.
    Step(30);
    mEngine->SetThrottleInput(1.0f);
    // Index 5 has a ratio of 1.0, so only the final ratio of 3 divides the wanted engine rpm.
    const float overLimit = 6100.0f / 3.0f;
    Run(100, overLimit);
    EXPECT_TRUE(mEngine->IsEngineCutOff());
    EXPECT_FLOAT_EQ(mEngine->GetMotorInput(), 0.0f);
    const float belowLimit = 5500.0f / 3.0f;
    // After 0.1 s below the limit the cut-off flag has cleared, but the throttle stays at zero
    // until the 0.2 s are over.
    Run(10, belowLimit);
    EXPECT_FALSE(mEngine->IsEngineCutOff());
    EXPECT_FLOAT_EQ(mEngine->GetMotorInput(), 0.0f);
    Run(15, belowLimit);
    EXPECT_FLOAT_EQ(mEngine->GetMotorInput(), 1.0f);
}

TEST_F(EngineSimulatorTest, NitroDrainsTenPerSecondAndReportsAvailability)
{
    int available = 0, gone = 0, on = 0, off = 0;
    mEngine->OnNitroAvailableEvent.Add([&](bool aAvailable) { (aAvailable ? available : gone)++; });
    mEngine->OnNitroEvent.Add([&](bool aOn) { (aOn ? on : off)++; });
    mEngine->SetNitroLevel(0.0f);
    mEngine->SetNitroLevel(30.0f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(available, 1);
    mEngine->UseNitro(true);
    EXPECT_TRUE(mEngine->UsingNitro());
    Run(100, 500.0f);
    EXPECT_EQ(available, 2) << "the first step after an empty tank announces it again";
    EXPECT_NEAR(mEngine->GetNitroLevel(), 20.0f, 0.01f);
    mEngine->SetNitroLevel(0.05f);
    Run(1, 500.0f, 0.016f);
    // One step of 0.016 s burns 0.16 from 0.05. The level is left slightly negative rather than
    // clamped to zero.
    EXPECT_NEAR(mEngine->GetNitroLevel(), -0.11f, 1e-4f);
    EXPECT_EQ(gone, 2);
    mEngine->UseNitro(true);
    EXPECT_FALSE(mEngine->UsingNitro());
    // The empty tank switched nitro off once, and the refused request raises no further off event.
    EXPECT_EQ(off, 1);
}

TEST_F(EngineSimulatorTest, AutomaticGearboxRefusesASecondChangeWithinSixTenths)
{
    mEngine->SetAutomaticTransmission(true);
    Run(10, 300.0f);
    mEngine->SetGear(3, false, true);
    Run(10, 300.0f);
    // Only 0.1 s has passed since the change to index 3, so this request is ignored even though it
    // comes from outside the engine.
    mEngine->SetGear(4, false, true);
    EXPECT_EQ(mEngine->GetGear(), 3);
}

TEST_F(EngineSimulatorTest, AutomaticGearboxShiftsUpAtTheLimit)
{
    mEngine->SetAutomaticTransmission(true);
    mEngine->SetGear(2, false, true);
    mEngine->SetThrottleInput(1.0f);
    Run(100, 6000.0f / 9.0f);
    EXPECT_GT(mEngine->GetGear(), 2);
}

TEST_F(EngineSimulatorTest, GearChangeRaisesTheEventUnlessSilent)
{
    int raised = 0;
    mEngine->OnShiftGearEvent.Add([&](int) { ++raised; });
    mEngine->SetGear(2, false, true);
    EXPECT_EQ(raised, 0);
    mEngine->SetGear(3, false, false);
    EXPECT_EQ(raised, 1);
    mEngine->SetGear(3, false, false);
    // Asking for the gear already engaged raises nothing.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(mEngine->IsGearChanged());
    // Reading the flag clears it, so a second read reports no change.
    EXPECT_FALSE(mEngine->IsGearChanged());
}

} // namespace vel::test
