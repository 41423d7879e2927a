/*
 * Drives a race at scripted speeds and checks how fast the score grows, which multiplier is
 * reported and when growth has to stop. The table test loads a mode, waits for racing, sets the
 * car's speed and oncoming time, then measures the gain over stepped race time. The growth tests
 * check that the countdown, a pause and a heavy crash add nothing, and that the integer score is
 * cut from the running float value.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using EGameState = GameManager::EGameState;
using EModeType = GameScenario::EModeType;

struct ScoreCase
{
    const char* Name;
    EModeType Mode;
    float Speed;
    float ReverseSeconds;
    float PointsPerSecond;
    // The multiplier the race reports, which is not the rate factor f: oncoming at 100 km/h scores
    // 2.5 times but reports 2, and oncoming above 100 scores 5 times but reports 4.
    int Multiplier;
};

// k (v + 40)^3 f: k 0.000004 (endless 0.0000026); f doubles above 100 km/h and is 2.5 times
// in the oncoming lane; nothing at or below 70 km/h.
const ScoreCase SCORE_CASES[] = {
    {"At70Nothing", EModeType::eTIME, 70.0f, 0.0f, 0.0f, 1},
    {"At71", EModeType::eTIME, 71.0f, 0.0f, 0.000004f * 111 * 111 * 111, 1},
    {"At100NotHighSpeed", EModeType::eTIME, 100.0f, 0.0f, 0.000004f * 140 * 140 * 140, 1},
    {"At100Oncoming", EModeType::eTIME, 100.0f, 0.5f, 0.000004f * 140 * 140 * 140 * 2.5f, 2},
    {"At100Point1Oncoming", EModeType::eTIME, 100.1f, 0.5f, 0.000004f * 140.1f * 140.1f * 140.1f * 5.0f, 4},
    // 0.000004 x 160^3 x 2 = 32.768.
    {"At120OwnLane", EModeType::eTIME, 120.0f, 0.0f, 32.768f, 2},
    {"OncomingJustEntered", EModeType::eTIME, 120.0f, 0.01f, 32.768f, 2},
    {"EndlessAt120", EModeType::eINFINITE, 120.0f, 0.0f, 32.768f * 0.65f, 2},
    {"EndlessAt150Oncoming", EModeType::eINFINITE, 150.0f, 2.0f, 0.0000026f * 190 * 190 * 190 * 5.0f, 4},
    {"FreeRideAt120", EModeType::eFREE, 120.0f, 0.0f, 32.768f, 2},
};

class ScoreTable : public RaceFixture, public ::testing::WithParamInterface<ScoreCase>
{
};

TEST_P(ScoreTable, RateAndMultiplier)
{
    const ScoreCase& c = GetParam();
    Load(c.Mode);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    std::vector<int> announced;
    // Subscribed while the car still has its default 40 km/h, so the change caused by the new
    // speed below is caught.
    Race().OnScoreMultiplied().Add([&](int aMultiplier) { announced.push_back(aMultiplier); });
    Car().Speed = c.Speed;
    Car().ReverseLineSeconds = c.ReverseSeconds;
    // One frame lets the race pick up the new speed and lane time before the starting score is
    // read.
    Step(1, FRAME);
    const float before = Race().ScoreValue();
    const float seconds = StepRace(120);
    const float gained = Race().ScoreValue() - before;
    // A fixed part plus a relative part: 65.536 expected points allow an error of about 0.0076,
    // while a row expecting zero still has 0.001.
    EXPECT_NEAR(gained, c.PointsPerSecond * seconds, 0.001f + c.PointsPerSecond * seconds * 1e-4f);
    EXPECT_EQ(Race().ScoreMultiplier(), static_cast<float>(c.Multiplier));
    // Announced once on a change, never again while it holds.
    if (c.Multiplier == 1)
    {
        EXPECT_TRUE(announced.empty());
    }
    else
    {
        EXPECT_EQ(announced, std::vector<int>{c.Multiplier});
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// hence spellings like At100Point1Oncoming.
INSTANTIATE_TEST_SUITE_P(Speeds, ScoreTable, ::testing::ValuesIn(SCORE_CASES),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

class ScoreGrowth : public RaceFixture
{
};

TEST_F(ScoreGrowth, NothingDuringCountdown)
{
    Load(EModeType::eTIME);
    Car().Speed = 150.0f;
    Step(100, FRAME);
    ASSERT_EQ(State(), EGameState::eCountingForStart);
    EXPECT_EQ(Race().ScoreValue(), 0.0f);
}

TEST_F(ScoreGrowth, NothingWhilePausedOrAfterTheEnd)
{
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Car().Speed = 150.0f;
    Step(30, FRAME);
    Race().PauseRace(false);
    Race().SetPausedState(true);
    const float paused = Race().ScoreValue();
    // Without this the equality after the pause could hold trivially, as zero against zero.
    EXPECT_GT(paused, 0.0f);
    Step(200, FRAME);
    EXPECT_EQ(Race().ScoreValue(), paused);
    Race().StartRace();
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Car().Crash(true);
    // The frame after the crash may still change the score, so the final value is read after it.
    Step(1, FRAME);
    const float ended = Race().ScoreValue();
    Step(100, FRAME);
    EXPECT_EQ(Race().ScoreValue(), ended);
}

TEST_F(ScoreGrowth, ScoreReadsTruncated)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Car().Speed = 120.0f;
    StepRace(37);
    // The cast drops the fraction, so 20.7 has to read 20 and not 21.
    EXPECT_EQ(Race().Score(), static_cast<int>(Race().ScoreValue()));
}

} // namespace
} // namespace vel::test
