#include <cstdio>
#include <string>

#include "CarFixture.h"
#include "game/data/Config.h"
#include "game/vehicle/car/VehicleDrivingData.h"

namespace vel::test
{

namespace
{
constexpr float STEP = 0.01f;
constexpr float LIMIT = 150.0f;
} // namespace

class PerformanceTableTest : public CarFixture, public ::testing::WithParamInterface<int>
{
protected:
    const VehicleDrivingData& Data() const
    {
        return VehicleDrivingTable()[static_cast<std::size_t>(GetParam())];
    }
};

// Every car's performance run gives the figures its table row promises.
TEST_P(PerformanceTableTest, RunMatchesTheCarsRecord)
{
    PlayerVehicleController* car = SpawnCar(Data().Key);
    ASSERT_NE(car, nullptr);
    const VehiclePerformanceData record = car->PerformanceSimulation(STEP, LIMIT);
    std::printf("%-22s acc %6.2f s  top %6.1f km/h  brake %5.2f s\n", std::string(Data().Key).c_str(),
                record.AccTime, record.TopSpeed, record.BrakingTime);
    EXPECT_NEAR(record.AccTime, Data().ExpectedAccTime, Data().ExpectedAccTime * 0.02f);
    EXPECT_NEAR(record.TopSpeed, Data().ExpectedTopSpeed, 1.0f);
    EXPECT_GT(record.BrakingTime, 0.5f);
    EXPECT_LT(record.BrakingTime, 5.0f);
    EXPECT_GT(record.AccTimeMil, record.AccTime);
}

// Driven frame by frame at full throttle, the race model reaches the record's top speed, and its
// time through 50..150 km/h stays near the record's: the race's gear changes take 0.2 s against
// the run's 0.03 s, and the engine's inertia term depends on the step length.
TEST_P(PerformanceTableTest, HeadlessDriveMatchesTheRecord)
{
    PlayerVehicleController* car = SpawnCar(Data().Key);
    ASSERT_NE(car, nullptr);
    Step(1, FRAME);
    car->SetAutomaticTransmission(true);
    car->StartRace(true);
    // Frames of 0.02 s keep 28 long drives quick; the run's 0.01 s steps agree within a few per cent.
    constexpr double frame = 0.02;
    GameManager::DeltaTime = static_cast<float>(frame);
    float window = 0.0f;
    float top = 0.0f;
    for (int i = 0; i < 3000 && car->GetSpeed() < Data().ExpectedTopSpeed - 0.5f; ++i)
    {
        car->SetThrottle(1.0f);
        Step(1, frame);
        if (car->GetSpeed() > 50.0f && car->GetSpeed() < 150.0f)
            window += static_cast<float>(frame);
        top = std::max(top, car->GetSpeed());
    }
    EXPECT_NEAR(window / Config::Game::TimeScale, Data().ExpectedAccTime,
                Data().ExpectedAccTime * 0.1f + 0.6f);
    EXPECT_NEAR(top, Data().ExpectedTopSpeed, Data().ExpectedTopSpeed * 0.01f);
    EXPECT_GT(car->GetTransform()->Position().z, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(AllCars, PerformanceTableTest, ::testing::Range(0, 28),
                         [](const ::testing::TestParamInfo<int>& aInfo) {
                             return std::string(
                                 VehicleDrivingTable()[static_cast<std::size_t>(aInfo.param)].Key);
                         });

TEST(VehicleDrivingTable, HoldsTheTwentyEightCarsInPriceOrderWithRisingPerformance)
{
    const auto table = VehicleDrivingTable();
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table.front().Key, "smart_fortwo");
    EXPECT_EQ(table.back().Key, "Ferrari488");
    for (std::size_t i = 1; i < table.size(); ++i)
    {
        EXPECT_LT(table[i].ExpectedAccTime, table[i - 1].ExpectedAccTime) << table[i].Key;
        EXPECT_GT(table[i].ExpectedTopSpeed, table[i - 1].ExpectedTopSpeed) << table[i].Key;
        EXPECT_GE(table[i].Brake, table[i - 1].Brake) << table[i].Key;
    }
    EXPECT_NEAR(table.front().ExpectedAccTime, 12.0f, 1.0f);
    EXPECT_LT(table.back().ExpectedAccTime, 3.0f);
    for (const VehicleDrivingData& car : table)
    {
        EXPECT_GT(car.Friction, 0.0f) << car.Key;
        EXPECT_GT(car.WheelRadius, 0.2f) << car.Key;
        EXPECT_GT(car.MaxEngineRPM, car.MinEngineRPM) << car.Key;
        EXPECT_GE(car.GearCount, 7) << car.Key;
    }
    EXPECT_EQ(FindVehicleDrivingData("ChevroletCamaroZ28"), nullptr);
}

} // namespace vel::test
