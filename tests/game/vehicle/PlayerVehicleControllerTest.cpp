/*
 * Drives one player car through gear, speed, contact and measurement cases and checks what its
 * getters and events report. SetUp leaves the car in its awake state, which StartRace ends. Inputs
 * go in through setters, Drive or MovementSimulation advances the car, and the result is read back
 * afterwards. Gears are counted in two ways: the engine's index, used by shift events and
 * CurrentGearIndex, and the car's own number, which is one less.
 */
#include "CarFixture.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/VehicleDrivingData.h"
#include "support/CaseName.h"

namespace vel::test
{

class PlayerVehicleControllerTest : public CarFixture
{
protected:
    // A failed ASSERT_NE here is fatal, and GoogleTest then skips the test body, so the tests use
    // mCar without checking it again. The step comes last so that they read a car that has already
    // lived one frame.
    void SetUp() override
    {
        CarFixture::SetUp();
        mCar = SpawnCar("BMW_e39");
        ASSERT_NE(mCar, nullptr);
        Step(1, FRAME);
    }

    PlayerVehicleController* mCar = nullptr;
};

TEST_F(PlayerVehicleControllerTest, StartsInSecondGearAtTheAwakeSpeed)
{
    // Engine index 3 is the car's gear 2. The letter in the string tells the gearbox: M for
    // manual, S for automatic.
    EXPECT_EQ(mCar->GetGear(), 2);
    EXPECT_EQ(mCar->GetGearStr(), "M2");
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), PlayerVehicleController::Conf::AwakeSpeedMS);
    EXPECT_TRUE(mCar->AwakeMode());
    const VehicleDrivingData* data = FindVehicleDrivingData("BMW_e39");
    const Vector3 size = mCar->GetSize();
    // The size maps width to x, height to y and length to z. The barrier test below relies on x
    // being the width.
    EXPECT_FLOAT_EQ(size.x, data->Width);
    EXPECT_FLOAT_EQ(size.y, data->Height);
    EXPECT_FLOAT_EQ(size.z, data->Length);
}

// A shift needs the button to go from released to pressed. Three calls with true in a row are one
// press, 2 to 3; only the release in between lets the next call reach 4.
TEST_F(PlayerVehicleControllerTest, HoldingShiftUpShiftsOnceAndEdgesShiftAgain)
{
    std::vector<int> shifts;
    mCar->OnShiftGearEvent().Add([&](int aGear) { shifts.push_back(aGear); });
    mCar->SetIncrementGear(true);
    mCar->SetIncrementGear(true);
    mCar->SetIncrementGear(true);
    EXPECT_EQ(mCar->GetGear(), 3);
    mCar->SetIncrementGear(false);
    mCar->SetIncrementGear(true);
    EXPECT_EQ(mCar->GetGear(), 4);
    // Listeners get the engine's index, not the car's number, so gears 3 and 4 arrive as 4 and 5.
    EXPECT_EQ(shifts, (std::vector<int>{4, 5}));
}

TEST_F(PlayerVehicleControllerTest, ShiftingStopsAtReverseAndTheTopGear)
{
    bool forward = true;
    int directionChanges = 0;
    mCar->OnIntendedDirectionChangedEvent().Add(
        [&](bool aForward)
        {
            forward = aForward;
            ++directionChanges;
        });
    // Gear 2 is at most three shifts away from reverse, so the later presses land on the end of
    // the range and must change nothing.
    for (int i = 0; i < 6; ++i)
    {
        mCar->SetDecrementGear(true);
        mCar->SetDecrementGear(false);
    }
    EXPECT_EQ(mCar->GetGear(), -1);
    EXPECT_EQ(mCar->GetGearStr(), "R");
    EXPECT_FALSE(forward);
    // The event fires when the intended direction flips, not on each shift: several downshifts
    // give one call.
    EXPECT_EQ(directionChanges, 1);
    for (int i = 0; i < 20; ++i)
    {
        mCar->SetIncrementGear(true);
        mCar->SetIncrementGear(false);
    }
    // Reverse and neutral take two of the engine's gears, which leaves the rest as forward gears.
    // An engine with 7 entries would stop at gear 5, however many presses follow.
    const int forwardGears = mCar->Engine()->GearCount() - 2;
    EXPECT_EQ(mCar->GetGear(), forwardGears);
    EXPECT_TRUE(forward);
}

TEST_F(PlayerVehicleControllerTest, ShiftButtonsDoNothingWithTheAutomaticGearbox)
{
    mCar->SetAutomaticTransmission(true);
    mCar->SetIncrementGear(true);
    mCar->SetDecrementGear(true);
    EXPECT_EQ(mCar->GetGear(), 2);
}

// The automatic gearbox changes gear inside the engine; the car reports that gear.
TEST_F(PlayerVehicleControllerTest, AutomaticGearboxReportsTheGearTheEngineIsIn)
{
    mCar->SetAutomaticTransmission(true);
    mCar->StartRace(true);
    for (int i = 0; i < 600; ++i)
    {
        mCar->SetThrottle(1.0f);
        Drive(1);
    }
    const int engineGear = mCar->Engine()->GetGear();
    // The engine starts at index 3, so anything above it proves that the automatic gearbox shifted
    // up at least once; otherwise the two comparisons below could pass on an unchanged gear.
    EXPECT_GT(engineGear, 3);
    EXPECT_EQ(mCar->GetGear(), engineGear - 1);
    EXPECT_EQ(mCar->GetGearStr(), "S" + std::to_string(engineGear - 1));
}

TEST_F(PlayerVehicleControllerTest, ResetsSelectFirstOrSecondGearSilently)
{
    int shifts = 0;
    mCar->OnShiftGearEvent().Add([&](int) { ++shifts; });
    mCar->SetCurrentSpeedMs(30.0f);
    // With false the reset keeps the speed and selects index 3, second gear.
    mCar->ResetVehicle(false);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), 30.0f);
    EXPECT_EQ(mCar->CurrentGearIndex(), 3);
    // With true the speed drops to MinSpeedMs and the gear becomes index 2, first gear. Neither
    // reset may reach the shift listeners, which the zero count below confirms.
    mCar->ResetVehicle(true);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), PlayerVehicleController::Conf::MinSpeedMs);
    EXPECT_EQ(mCar->CurrentGearIndex(), 2);
    EXPECT_EQ(shifts, 0);
}

// The brake acts above 40 km/h + 0.2 m/s; below it only drag slows the car, never past 40 km/h.
TEST_F(PlayerVehicleControllerTest, BrakingNeverTakesTheCarBelowTheFloor)
{
    mCar->StartRace(true);
    mCar->SetCurrentSpeedMs(30.0f);
    float previous = mCar->GetSpeedMs();
    for (int i = 0; i < 240; ++i)
    {
        mCar->SetThrottle(0.0f);
        mCar->SetBrake(1.0f);
        Drive(1);
        // Checked on each frame, because a dip under the floor or a brief gain in speed could be
        // gone again by the end of the loop.
        EXPECT_LE(mCar->GetSpeedMs(), previous);
        EXPECT_GE(mCar->GetSpeedMs(), PlayerVehicleController::Conf::MinSpeedMs);
        previous = mCar->GetSpeedMs();
    }
    // The brake lets go 0.2 m/s above the floor; the extra 0.01 is slack. The floor of 40 km/h is
    // about 11.11 m/s, so the car must end below about 11.32 m/s.
    EXPECT_LT(mCar->GetSpeedMs(), PlayerVehicleController::Conf::MinSpeedMs + 0.21f);
    EXPECT_TRUE(mCar->GetBrakeLights());
    // Starting exactly on the floor shows that drag does not pull the car under it either, even
    // over 120 frames.
    mCar->SetCurrentSpeedMs(PlayerVehicleController::Conf::MinSpeedMs);
    Drive(120);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), PlayerVehicleController::Conf::MinSpeedMs);
}

// StartRace is not called, so the car stays awake: full braking leaves its speed alone and no
// distance is counted.
TEST_F(PlayerVehicleControllerTest, AwakeCarNeverDropsBelowItsAwakeSpeed)
{
    for (int i = 0; i < 300; ++i)
    {
        mCar->SetBrake(1.0f);
        Drive(1);
    }
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), PlayerVehicleController::Conf::AwakeSpeedMS);
    EXPECT_EQ(mCar->GetDistanceMeters(), 0);
}

TEST_F(PlayerVehicleControllerTest, HighSpeedEventsRiseOnceAndFallOnce)
{
    std::vector<bool> events;
    mCar->OnHighSpeedEvent().Add([&](bool aHigh) { events.push_back(aHigh); });
    mCar->StartRace(true);
    // 27 m/s is 97.2 km/h. With the second argument taken as acceleration, the three steps give
    // about 28, 28 and 26 m/s, so the car goes above 100 km/h (27.78 m/s) and comes back under it.
    mCar->SetCurrentSpeedMs(27.0f);
    mCar->MovementSimulation(0.1f, 10.0f, false);
    mCar->MovementSimulation(0.1f, 0.0f, false);
    EXPECT_GT(mCar->GetInstantHighSpeedSeconds(), 0.15f);
    mCar->MovementSimulation(0.1f, -20.0f, false);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    // Falling out of high speed clears the instant time but keeps the total: two steps of 0.1 s at
    // high speed leave 0.2 s.
    EXPECT_FLOAT_EQ(mCar->GetInstantHighSpeedSeconds(), 0.0f);
    EXPECT_NEAR(mCar->GetTotalHighSpeedSeconds(), 0.2f, 1e-5f);
}

TEST_F(PlayerVehicleControllerTest, DistanceSurvivesTheWorldShiftAndTruncates)
{
    mCar->StartRace(true);
    // The added 12.9 m must read as 12. Rounding to the nearest metre would give 13.
    mCar->GetTransform()->SetPosition(mCar->GetTransform()->Position() + Vector3(0.0f, 0.0f, 12.9f));
    mCar->PauseRace(false);
    Drive(1);
    EXPECT_EQ(mCar->GetDistanceMeters(), 12);
    // A shift of the world is not travel. If the 400 m entered the distance, the reading would be
    // far from 12.
    mCar->SetDeltaTransform(Vector3(0.0f, 0.0f, -400.0f));
    Drive(1);
    EXPECT_EQ(mCar->GetDistanceMeters(), 12);
}

// Steering into a barrier: the car is held at the barrier face, scraping, with sparks.
TEST_F(PlayerVehicleControllerTest, SidewaysMotionStopsAtTheBarrierFacesWithScraping)
{
    mCar->StartRace(true);
    // The order matters: the second pass crosses the road from the left barrier, and the check
    // after the loop needs the car to be resting against the right one.
    for (const float steer : {-1.0f, 1.0f})
    {
        for (int i = 0; i < 400; ++i)
        {
            mCar->SetSteer(steer);
            Drive(1);
        }
        const float x = mCar->GetTransform()->Position().x;
        // The car's centre rests half a width inside the contact line at 7.03. A car 1.8 wide
        // would stop at 7.03 - 0.9 = 6.13, on either side.
        const float rest = 6.95f + 0.08f - mCar->GetSize().x / 2.0f;
        EXPECT_NEAR(x, steer * rest, 0.01f);
        EXPECT_TRUE(mCar->Scraping());
        EXPECT_FLOAT_EQ(mCar->GetLateralSpeedMs(), 0.0f);
        Transform* sparks = (steer < 0 ? mCar->LeftParticles : mCar->RightParticles).Get();
        ASSERT_NE(sparks, nullptr);
        EXPECT_TRUE(sparks->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(mCar->ScrapeSound.Get()->IsPlaying());
    }
    // Steering away frees the car and ends the scrape.
    mCar->SetSteer(-1.0f);
    // The car still touches the right barrier here, so steering left moves it off; two frames are
    // enough to end the scrape and hide the right sparks.
    Drive(2);
    EXPECT_FALSE(mCar->Scraping());
    EXPECT_FALSE(mCar->RightParticles->GetGameObject()->ActiveSelf());
}

// One race setup with the car's place across the road. Negative X is the oncoming side of a
// two-way road; Counts tells whether time there must add up.
struct ReverseLaneCase
{
    GameScenario::EModeType Mode;
    GameScenario::EWayType Way;
    float X;
    bool Counts;
};

class ReverseLaneTest : public PlayerVehicleControllerTest,
                        public ::testing::WithParamInterface<ReverseLaneCase>
{
};

// Oncoming-lane seconds count only in two-way races other than free ride.
TEST_P(ReverseLaneTest, CountsOnlyInTwoWayRaces)
{
    const ReverseLaneCase c = GetParam();
    GameScenario::Instance().SetModeType(c.Mode);
    GameScenario::Instance().SetWayType(c.Way);
    int raised = 0;
    mCar->OnReverseLineEvent().Add([&](bool) { ++raised; });
    mCar->GetTransform()->SetPosition(Vector3(c.X, 0.0f, 0.0f));
    mCar->PauseRace(false);
    Drive(30);
    if (c.Counts)
    {
        // Thirty frames of 1/60 s give 0.5 s. The car never leaves the lane, so the instant and
        // total times agree.
        EXPECT_NEAR(mCar->GetTotalReverseLineSeconds(), 0.5f, 1e-3f);
        EXPECT_NEAR(mCar->GetInstantReverseLineSeconds(), 0.5f, 1e-3f);
        // Unlike the high-speed event, this one is raised on each frame spent in the oncoming
        // lane, not once on entry.
        EXPECT_EQ(raised, 30);
    }
    else
    {
        EXPECT_FLOAT_EQ(mCar->GetTotalReverseLineSeconds(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReverseLaneTest,
    ::testing::Values(
        ReverseLaneCase{GameScenario::EModeType::eCARRIER, GameScenario::EWayType::eTWO_WAY, -1.7f, true},
        ReverseLaneCase{GameScenario::EModeType::eINFINITE, GameScenario::EWayType::eTWO_WAY, 1.7f, false},
        ReverseLaneCase{GameScenario::EModeType::eINFINITE, GameScenario::EWayType::eTWO_WAY, 0.005f, false},
        ReverseLaneCase{GameScenario::EModeType::eINFINITE, GameScenario::EWayType::eONE_WAY, -1.7f, false},
        ReverseLaneCase{GameScenario::EModeType::eFREE, GameScenario::EWayType::eTWO_WAY, -1.7f, false}),
    [](const auto& aInfo)
    {
        const ReverseLaneCase& c = aInfo.param;
        const char* mode = c.Mode == GameScenario::EModeType::eCARRIER    ? "Career"
                           : c.Mode == GameScenario::EModeType::eINFINITE ? "Endless"
                                                                          : "Free";
        // GoogleTest needs unique names within a suite. Two of the endless two-way cases differ
        // only in X, so X has to be part of the name.
        return mode + std::string(c.Way == GameScenario::EWayType::eTWO_WAY ? "TwoWay" : "OneWay") + "_X" +
               test::CaseName(c.X);
    });

// A performance run measures the car and hands it back exactly as it found it.
TEST_F(PlayerVehicleControllerTest, PerformanceRunLeavesTheCarAsFound)
{
    // Two cars made in the same frame live the same life, unless the run changes one.
    mCar = SpawnCar("BMW_e39");
    PlayerVehicleController* twin = SpawnCar("BMW_e39");
    Step(1, FRAME);
    for (PlayerVehicleController* car : {mCar, twin})
        car->StartRace(true);
    for (int i = 0; i < 90; ++i)
    {
        for (PlayerVehicleController* car : {mCar, twin})
        {
            car->SetThrottle(1.0f);
            // True on frame 40 alone, this is a single press and release, so both cars shift up
            // once in the middle of the run.
            car->SetIncrementGear(i == 40);
        }
        Drive(1);
    }
    EngineSimulator* engine = mCar->Engine();
    const Vector3 position = mCar->GetTransform()->Position();
    const float speed = mCar->GetSpeedMs();
    const int gear = mCar->GetGear();
    const float rpm = engine->GetRPM();
    const float maxSpeed = mCar->GetMaxReachedSpeed();
    const float highSpeedSeconds = mCar->GetTotalHighSpeedSeconds();
    const float simulationTime = engine->SimulationTime();
    int highSpeedEvents = 0;
    // Subscribed just before the run, so the count covers only what the measurement raises. The
    // run passes 200 in top speed, yet listeners must hear nothing of it.
    mCar->OnHighSpeedEvent().Add([&](bool) { ++highSpeedEvents; });

    const VehiclePerformanceData record = mCar->PerformanceSimulation(0.01f, 150.0f);
    EXPECT_GT(record.TopSpeed, 200.0f);
    EXPECT_EQ(mCar->GetTransform()->Position(), position);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), speed);
    EXPECT_EQ(mCar->GetGear(), gear);
    // The car was in manual and racing before the run, so both states must be back afterwards.
    EXPECT_FALSE(mCar->IsAutomaticTransmission());
    EXPECT_FALSE(mCar->AwakeMode());
    EXPECT_FLOAT_EQ(engine->GetRPM(), rpm);
    EXPECT_FLOAT_EQ(engine->GearChangeTime, 0.2f);
    EXPECT_FLOAT_EQ(engine->SimulationTime(), simulationTime);
    EXPECT_FLOAT_EQ(mCar->GetMaxReachedSpeed(), maxSpeed);
    EXPECT_FLOAT_EQ(mCar->GetTotalHighSpeedSeconds(), highSpeedSeconds);
    EXPECT_FLOAT_EQ(mCar->InputBrake(), 0.0f);
    EXPECT_EQ(highSpeedEvents, 0);

    // The race goes on exactly as for a car that was never measured.
    for (int i = 0; i < 120; ++i)
    {
        for (PlayerVehicleController* car : {mCar, twin})
            car->SetThrottle(1.0f);
        Drive(1);
    }
    // The getters above can miss hidden state, such as engine or gearbox timers. Driving both cars
    // on with the same input would let such a leftover show as a difference from the twin.
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), twin->GetSpeedMs());
    EXPECT_FLOAT_EQ(mCar->Engine()->GetRPM(), twin->Engine()->GetRPM());
    EXPECT_EQ(mCar->GetGearStr(), twin->GetGearStr());
    EXPECT_FLOAT_EQ(mCar->GetTransform()->Position().z, twin->GetTransform()->Position().z);
}

// A step of 0.0005 is refused: the record stays at zero and the car is still awake. The 0.01 step
// used above is accepted.
TEST_F(PlayerVehicleControllerTest, PerformanceRunWithATooSmallStepAnswersZeros)
{
    const VehiclePerformanceData record = mCar->PerformanceSimulation(0.0005f, 150.0f);
    EXPECT_FLOAT_EQ(record.AccTime, 0.0f);
    EXPECT_FLOAT_EQ(record.TopSpeed, 0.0f);
    EXPECT_TRUE(mCar->AwakeMode());
}

TEST_F(PlayerVehicleControllerTest, DistanceRunFillsEveryMarkInOrder)
{
    const float startZ = mCar->GetTransform()->Position().z;
    const VehiclePerformanceData record = mCar->CarrierPerformanceSimulation(0.02f);
    float previous = 0.0f;
    for (int distance : {800, 1000, 1600, 2000, 20000})
    {
        std::size_t index = 0;
        // Marks are found by their distance, so the test does not depend on their place in the
        // table. The search has no end check: a distance added to the list above must exist in
        // MARK_DISTANCES.
        while (VehiclePerformanceData::MARK_DISTANCES[index] != distance)
            ++index;
        // Times must rise strictly from 0, so a mark that was never filled fails as well as one
        // out of order.
        EXPECT_GT(record.MarkSeconds[index], previous) << distance;
        previous = record.MarkSeconds[index];
    }
    EXPECT_FLOAT_EQ(mCar->GetTransform()->Position().z, startZ);
}

// Sixty frames of 1/60 s are 1 s of racing but only 0.833 s for the engine, so the level should
// fall by 8.33, from 100 to about 91.67.
TEST_F(PlayerVehicleControllerTest, NitroIsUsedAndDrainsWhileHeld)
{
    mCar->StartRace(true);
    for (int i = 0; i < 60; ++i)
    {
        mCar->SetThrottle(1.0f);
        mCar->UseNitro(true);
        Drive(1);
    }
    EXPECT_TRUE(mCar->GetNitroUsed());
    EXPECT_TRUE(mCar->UsingNitro());
    // The engine burns by its own step (race frame / 1.2): 10 per simulated second.
    EXPECT_NEAR(mCar->GetNitroLevel(), 100.0f - 10.0f * 60.0f * static_cast<float>(FRAME) / 1.2f, 0.2f);
    mCar->UseNitro(false);
    EXPECT_FALSE(mCar->UsingNitro());
}

// Both the outside and the inside view must widen, after two seconds of full throttle from 60 m/s.
TEST_F(PlayerVehicleControllerTest, CameraFeelWidensTheViewWithSpeed)
{
    mCar->StartRace(true);
    mCar->SetCurrentSpeedMs(60.0f);
    for (int i = 0; i < 120; ++i)
    {
        mCar->SetThrottle(1.0f);
        Drive(1);
    }
    const CameraFollowData& feel = mCar->GetCameraFollowData();
    EXPECT_GT(feel.Back.CameraFOV, 61.0f);
    EXPECT_GT(feel.Inside.CameraFOV, 61.0f);
}

} // namespace vel::test
