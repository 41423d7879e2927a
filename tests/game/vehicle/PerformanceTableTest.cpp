#include <cstdio>

#include "CarFixture.h"
#include "game/vehicle/car/VehicleDrivingData.h"

namespace vel::test
{

class PerformanceTableTest : public CarFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(PerformanceTableTest, PrintFigures)
{
    const VehicleDrivingData& data = VehicleDrivingTable()[static_cast<std::size_t>(GetParam())];
    PlayerVehicleController* car = SpawnCar(data.Key);
    ASSERT_NE(car, nullptr);
    const VehiclePerformanceData record = car->PerformanceSimulation(0.01f, 150.0f);
    std::printf("FIG %s %.3f %.2f %.3f\n", std::string(data.Key).c_str(), record.AccTime, record.TopSpeed,
                record.BrakingTime);
}

INSTANTIATE_TEST_SUITE_P(AllCars, PerformanceTableTest, ::testing::Range(0, 28));

} // namespace vel::test
