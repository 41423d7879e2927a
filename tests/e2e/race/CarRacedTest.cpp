#include "TrackSceneFixture.h"
#include "engine/core/GameObject.h"
#include "game/data/PlayerData.h"
#include "game/data/VehicleInfo.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/vehicle/look/CarPaint.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"

namespace vel::test
{
namespace
{

struct CarCase
{
    const char* Name;
    const char* Car;
    bool Painted;
};

const CarCase CAR_CASES[] = {
    {"FreshPlayersCar", "smart_fortwo", false},
    {"OtherCarFromTheFactory", "FordFiesta", false},
    {"OtherCarPainted", "FordFiesta", true},
};

// A track scene loaded straight away (no menu before it) races the player's chosen car in the
// paint the garage shows for it.
class CarRaced : public TrackSceneFixture, public ::testing::WithParamInterface<CarCase>
{
};

TEST_P(CarRaced, TheCarRacedIsTheCarShown)
{
    const CarCase& test = GetParam();
    PlayerData::VehicleInfo* record = PlayerData::VehicleInfo::GetVehicleInfoByName(test.Car);
    ASSERT_NE(record, nullptr);
    // The records outlive a case; each case's fresh store learns their names again.
    record->SetName(test.Car);
    const Color bought(0.1f, 0.3f, 0.9f, 1.0f);
    // Never picked: fully transparent, as a fresh record holds.
    record->BodyColor = test.Painted ? bought : Color(0.0f, 0.0f, 0.0f, 0.0f);
    GameScenario::Instance().SetVehicle(test.Car);
    Load(EModeType::eINFINITE, "Highway");

    IVehicleControlInterface* car = GameManager::Instance().VehicleControl();
    ASSERT_NE(car, nullptr);
    GameObject* object = car->GetTrasnform()->GetGameObject();
    EXPECT_EQ(object->TemplatePath(), test.Car);
    const auto* setup = dynamic_cast<const PlayerVehicleSetup*>(car->VehicleSetup());
    ASSERT_NE(setup, nullptr);
    const Color shown = test.Painted ? bought : CarPaint::FactoryPaint(test.Car);
    const Color paint = setup->LastBodyColor();
    EXPECT_NEAR(paint.r, shown.r, 1e-4f);
    EXPECT_NEAR(paint.g, shown.g, 1e-4f);
    EXPECT_NEAR(paint.b, shown.b, 1e-4f);
    // The record outlives the case: later ones find it unpainted.
    record->BodyColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarRaced, ::testing::ValuesIn(CAR_CASES),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
} // namespace vel::test
