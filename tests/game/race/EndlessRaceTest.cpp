#include <algorithm>
#include <cmath>

#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using EGameState = GameManager::EGameState;
using EModeType = GameScenario::EModeType;

// A driver that speeds up to 150 km/h, swerves into the oncoming lane for 2 s of every 10
// and overtakes every 1.5 s, for 60 s of real time after the countdown.
TEST_F(RaceFixture, EndlessRaceOfSixtySeconds)
{
    RealRoad = true;
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    int shifts = 0;
    int multiplierChanges = 0;
    Race().OnScoreMultiplied().Add([&](int) { ++multiplierChanges; });
    float lastScore = 0.0f;
    float lastZ = Car().GetTransform()->Position().z;
    double travelled = 0.0;
    const int frames = 60 * 60;
    for (int frame = 0; frame < frames; ++frame)
    {
        const double t = frame * FRAME;
        Car().Speed = static_cast<float>(std::min(150.0, 40.0 + t * 10.0));
        const bool oncoming = std::fmod(t, 10.0) >= 8.0;
        Car().ReverseLineSeconds = oncoming ? static_cast<float>(std::fmod(t, 10.0) - 8.0 + FRAME) : 0.0f;
        if (frame % 90 == 45)
            Car().Overtake(frame % 180 == 45);
        Step(1, FRAME);
        travelled += Car().Speed / 3.6 * GameManager::DeltaTime;
        const float z = Car().GetTransform()->Position().z;
        if (z < lastZ)
            ++shifts;
        lastZ = z;
        ASSERT_EQ(State(), EGameState::eRacing) << "frame " << frame;
        ASSERT_GE(Race().ScoreValue(), lastScore) << "frame " << frame;
        // The car drives after the controller's check: at most one frame's step past 200 m.
        ASSERT_GT(z, -200.0f);
        ASSERT_LE(z, 201.0f);
        lastScore = Race().ScoreValue();
    }
    // 60 s of real time are 72 game seconds at the race's time scale.
    EXPECT_NEAR(Race().RaceTime(), 72.0f, 0.2f);
    EXPECT_NEAR(Car().Travelled, travelled, 1.0);
    EXPECT_GT(Car().Travelled, 2500.0);
    EXPECT_GE(shifts, 6);
    EXPECT_GT(Race().ScoreValue(), 4000.0f);
    EXPECT_EQ(Race().MaxOvertakeCombo(), 40);
    EXPECT_GE(multiplierChanges, 6);
}

} // namespace
} // namespace vel::test
