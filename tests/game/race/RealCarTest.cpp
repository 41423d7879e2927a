/*
 * Runs a distance mission with a real player car instead of a scripted one, so that the metres
 * come from the car's own measurement. The test moves the car along the road, ticks the mission
 * manager by hand, and checks that the goal is reported once. The result figures are then taken
 * from the same car and must agree with it.
 */
#include "ResultsFixture.h"

#include "engine/core/Transform.h"
#include "game/content/CarTemplates.h"
#include "game/interfaces/IGameManagerInterface.h"
#include "game/race/CarrierModeManager.h"
#include "game/race/GameManager.h"
#include "game/race/RaceFigures.h"
#include "game/shell/time/ZQVTimer.h"
#include "game/vehicle/car/PlayerVehicleController.h"

namespace vel
{
namespace
{

// Fills the race interface with fixed zeros and an event that nothing here raises. RaceScore is
// the one value a test could set, and it stays 0 in this file.
class ScoreOnly : public IGameManagerInterface
{
public:
    Event<int>& OnScoreMultiplied() override { return mEvent; }
    void ChangeCamera() override {}
    float RemainingRaceTime() const override { return 0.0f; }
    float RaceTime() const override { return 0.0f; }
    int RaceMode() const override { return 0; }
    int Score() const override { return RaceScore; }
    int OvertakeCombo() const override { return 0; }
    int RaceScore = 0;

private:
    Event<int> mEvent;
};

// The objective and the results read a real player car through its control interface.
class RealCarTest : public test::ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        GameScenario::Instance().SetModeType(GameScenario::EModeType::eCARRIER);
        // No race controller runs in this empty scene to set the step, so it is given by hand to
        // match the 60 frames per second used for stepping.
        GameManager::DeltaTime = 1.0f / 60.0f;
        GameObject* object = CarTemplates::Build("FordFiesta");
        // A fatal failure during SetUp keeps the test body from running, so the tests may use Car
        // without checking it.
        ASSERT_NE(object, nullptr);
        Car = object->GetComponent<PlayerVehicleController>();
        Step(1);
    }

    // The car is carried aMetres down the road in one frame.
    void Carry(float aMetres)
    {
        Car->StartRace(true);
        // Forward is the positive z direction. Moving the position directly gives a known distance
        // without having to drive it.
        Car->GetTransform()->SetPosition(Car->GetTransform()->Position() + Vector3(0.0f, 0.0f, aMetres));
        Car->PauseRace(false);
        Step(1);
    }

    PlayerVehicleController* Car = nullptr;
};

TEST_F(RealCarTest, DistanceMissionCompletesFromTheCarsMetres)
{
    PlayerData::CarrierInfo* mission = PlayerData::CarrierInfo::GetCarrierInfoByIndex(1);
    ASSERT_NE(mission, nullptr);
    mission->Type = PlayerData::CarrierInfo::ECarrierInfoType::eTime;
    mission->Distance = 200;
    mission->Time = 60;
    mission->BonusTime = 0;
    // Created with 5 s on purpose: Init must replace that with the mission's 60 s, which the check
    // on the interval shows.
    ZQVTimer clock(5.0f, "RemainingRaceTimer", false);
    ScoreOnly race;
    auto* carrier = Car->GetGameObject()->AddComponent<CarrierModeManager>();
    int completions = 0;
    // Subscribed before Init so that no completion can be missed.
    carrier->OnCompletedEvent.Add([&](bool) { ++completions; });
    carrier->Init(nullptr, *mission, clock, *Car, race);
    EXPECT_FLOAT_EQ(clock.Interval(), 60.0f);
    carrier->Resume();

    Carry(150.0f);
    carrier->Tick();
    EXPECT_FALSE(carrier->Completed());
    // The total is now 150 + 60 = 210 metres, past the goal of 200. The second tick below finds
    // the mission already completed and must not raise the event again.
    Carry(60.0f);
    carrier->Tick();
    carrier->Tick();
    EXPECT_TRUE(carrier->Completed());
    EXPECT_EQ(completions, 1);

    const RaceFigures figures = RaceFigures::FromRace(*Car);
    EXPECT_EQ(figures.Mode, GameScenario::EModeType::eCARRIER);
    EXPECT_EQ(figures.DistanceMeters, Car->GetDistanceMeters());
    EXPECT_GE(figures.DistanceMeters, 200);
}

} // namespace
} // namespace vel
