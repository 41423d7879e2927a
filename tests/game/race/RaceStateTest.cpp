/*
 * Checks how the race moves between countdown, racing, paused and game over, and what each change
 * does to clocks, time scale, input and car. Short scripts of words are turned into button
 * presses, keys, platform pauses and crashes, and a table pairs such scripts with the state they
 * must end in. Further tests cover what a table cannot: taps that arrive close together, the
 * length of a countdown, and values that must survive a pause. Many requests take effect only some
 * frames later, so the number of frames stepped between actions is part of what is tested.
 */
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/startup/GameLoader.h"
#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using EGameState = GameManager::EGameState;
using EModeType = GameScenario::EModeType;

// A race driven by words: each step is one thing the player or the platform does.
class RaceStateTest : public RaceFixture
{
protected:
    // An unknown word fails the test instead of being skipped, so a typing error in a script
    // cannot pass unnoticed. Failed assertions leave only this method, and Run still performs the
    // words that follow.
    void Do(const std::string& aStep)
    {
        if (aStep == "race")
            ASSERT_TRUE(StepUntil(EGameState::eRacing));
        else if (aStep == "wait")
            Step(30, FRAME);
        else if (aStep == "back")
        {
            PressBack();
            // The extra frames let the request take effect and keep two "back" words in a row from
            // counting as one quick double press.
            Step(10, FRAME);
        }
        else if (aStep == "pause")
        {
            // The pause button runs both handlers.
            Race().GetUIManager()->OnPauseButtonClicked();
            Forwarder.Get()->OnPauseButtonClicked();
            Step(10, FRAME);
        }
        else if (aStep == "continue")
        {
            Forwarder.Get()->OnPauseContinueButtonClicked();
            Step(10, FRAME);
        }
        else if (aStep == "appPause")
        {
            Engine::Instance().ApplicationPause(true);
            Step(1, FRAME);
        }
        else if (aStep == "appResume")
        {
            Engine::Instance().ApplicationPause(false);
            Step(1, FRAME);
        }
        else if (aStep == "crash")
        {
            // The camera flies on for 0.8 s of real time before the race ends.
            Car().Crash(true);
            // These 60 frames are one second, which covers the 0.8 s flight.
            Step(60, FRAME);
        }
        else
            FAIL() << "unknown step " << aStep;
    }

    // Splits at white space and performs the words in order. An empty script does nothing, which
    // leaves the race in its opening countdown.
    void Run(const std::string& aSteps)
    {
        std::istringstream words(aSteps);
        for (std::string step; words >> step;)
            Do(step);
    }
};

// One row of the table. Name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct StateCase
{
    const char* Name;
    const char* Steps;
    EGameState State;
    // Compared with a time scale below 0.1, and only for rows that do not end in game over.
    bool Frozen;
    // The scene the steps end in; once the race scene is left its state is not read.
    const char* Scene = "Highway";
};

// Two countdowns appear here. The first runs at normal scale, while the one after a pause runs
// with the game still frozen. "race back back" shows the second: the first key pauses, the next
// starts the countdown, and Frozen stays true until racing begins.
const StateCase STATE_CASES[] = {
    {"StartsCounting", "", EGameState::eCountingForStart, false},
    {"CountdownEndsInRacing", "race", EGameState::eRacing, false},
    {"PauseButtonPauses", "race pause", EGameState::ePaused, true},
    {"ContinueCountsAgain", "race pause continue", EGameState::eCountingForStart, true},
    {"ContinueThenRaces", "race pause continue race", EGameState::eRacing, false},
    {"BackKeyPausesRacing", "race back", EGameState::ePaused, true},
    {"BackKeyResumesPaused", "race back back", EGameState::eCountingForStart, true},
    {"AppPauseInCountdown", "appPause", EGameState::ePaused, true},
    {"AppPauseWhileRacing", "race appPause", EGameState::ePaused, true},
    {"AppResumeKeepsPaused", "race appPause appResume", EGameState::ePaused, true},
    {"AppPauseTwiceOnePause", "race appPause appPause", EGameState::ePaused, true},
    {"AppResumeAloneKeepsRacing", "race appResume", EGameState::eRacing, false},
    {"BackKeyInRestartedCountdownIgnored", "race back back back", EGameState::eCountingForStart, true},
    {"CrashEndsRace", "race crash", EGameState::eGameOver, true},
    {"AppPauseAfterCrashIgnored", "race crash appPause", EGameState::eGameOver, true},
    {"BackKeyInCountdownIgnored", "back", EGameState::eCountingForStart, false},
    {"BackKeyOnResultsLeavesForTheMenu", "race crash back wait", EGameState::eGameOver, true, "Menu"},
};

class RaceStateTable : public RaceStateTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(RaceStateTable, EndsInState)
{
    // An empty menu scene is enough, since only its name is checked once the race has been left.
    SceneManager::RegisterScene(std::string(GameLoader::MENU_SCENE), 1, [](Scene&) {});
    Load(EModeType::eTIME);
    Run(GetParam().Steps);
    const Scene* scene = SceneManager::ActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Name(), GetParam().Scene);
    if (scene->Name() != "Highway")
        return;
    EXPECT_EQ(State(), GetParam().State);
    // A threshold is used because the paused time scale is small but need not be zero.
    const bool frozen = Time::TimeScale() < 0.1f;
    if (GetParam().State != EGameState::eGameOver)
    {
        EXPECT_EQ(frozen, GetParam().Frozen) << "time scale " << Time::TimeScale();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RaceStateTable, ::testing::ValuesIn(STATE_CASES),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(RaceStateTest, PauseInCountdownThenContinueRunsFullCountdown)
{
    Load(EModeType::eTIME);
    // 100 frames are about 1.67 s, well inside the countdown of about 2.71 s, so the pause lands
    // in the middle of it.
    Step(100, FRAME);
    ASSERT_EQ(State(), EGameState::eCountingForStart);
    Run("appPause");
    EXPECT_FALSE(Race().GetStartTimer()->IsRunning());
    Forwarder.Get()->OnPauseContinueButtonClicked();
    Step(7, FRAME);
    ASSERT_EQ(State(), EGameState::eCountingForStart);
    EXPECT_EQ(Race().GetStartTimer()->Text(), "03");
    // A full countdown lasts 3.8 / 1.4 s of real time.
    int frames = 0;
    // The cap of 400 frames ends the loop if racing never starts, and the length check then fails.
    while (State() != EGameState::eRacing && frames < 400)
    {
        Step(1, FRAME);
        ++frames;
    }
    // 3.8 / 1.4 s is about 163 frames, so with the tolerance the loop must take 160 to 165.
    // Resuming the interrupted count would end far sooner.
    EXPECT_NEAR(frames * FRAME, 3.8 / 1.4, 3 * FRAME);
}

TEST_F(RaceStateTest, RacingStartsCarTrafficInputAndClocks)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    EXPECT_TRUE(Car().Started);
    EXPECT_TRUE(IOManager::Instance().InputsEnabled());
    EXPECT_TRUE(Race().RemainingRaceTimer()->IsRunning());
    EXPECT_TRUE(Race().RaceTimerClock()->IsRunning());
    EXPECT_FLOAT_EQ(Time::TimeScale(), Config::Game::TimeScale);
    EXPECT_TRUE(Race().GetUIManager()->GamePlayMenuShown());
}

TEST_F(RaceStateTest, PauseFreezesClocksAndKeepsTheirValues)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Step(60, FRAME);
    Run("pause");
    const float left = Race().RemainingRaceTime();
    Step(120, FRAME);
    // Two seconds of frames pass while paused, and the remaining time must not move at all.
    EXPECT_FLOAT_EQ(Race().RemainingRaceTime(), left);
    EXPECT_FALSE(IOManager::Instance().InputsEnabled());
    EXPECT_TRUE(Race().GetUIManager()->PauseMenuShown());
    Run("continue race");
    Step(30, FRAME);
    EXPECT_LT(Race().RemainingRaceTime(), left);
}

TEST_F(RaceStateTest, EndlessRaceClockDoesNotRun)
{
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Step(60, FRAME);
    // The remaining time keeps its starting 100 although a second has passed, while the elapsed
    // race time goes on counting.
    EXPECT_FLOAT_EQ(Race().RemainingRaceTime(), 100.0f);
    EXPECT_GT(Race().RaceTime(), 0.9f);
}

TEST_F(RaceStateTest, TimedRaceEndsWhenTheClockRunsOut)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // Shortens the wait: 0.05 s is used up within the five frames, which last about 0.083 s.
    Race().RemainingRaceTimer()->SetValue(0.05f);
    Step(5, FRAME);
    EXPECT_EQ(State(), EGameState::eGameOver);
    EXPECT_TRUE(Race().IsGameOver());
}

TEST_F(RaceStateTest, PauseButtonTappedTwiceActsOnce)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Forwarder.Get()->OnPauseButtonClicked();
    Forwarder.Get()->OnPauseButtonClicked();
    // The pause acts some frames after the tap, so both taps are in before either could take
    // effect, and the car must still be paused just once.
    Step(10, FRAME);
    EXPECT_EQ(Car().PauseCount, 1);
}

TEST_F(RaceStateTest, ClickKeepsPausedTimeScale)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Run("pause");
    ASSERT_LT(Time::TimeScale(), 0.1f);
    // Two clicks inside one click's window: the second must not take the click's scale as
    // the one to restore.
    Forwarder.Get()->PlayButtonSound();
    Step(1, FRAME);
    Forwarder.Get()->PlayButtonSound();
    Step(20, FRAME);
    EXPECT_FLOAT_EQ(Time::TimeScale(), GameManager::PAUSED_TIME_SCALE);
}

TEST_F(RaceStateTest, ContinueTappedTwiceStartsOneCountdown)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Run("pause");
    Forwarder.Get()->OnPauseContinueButtonClicked();
    Step(3, FRAME);
    // The second tap comes three frames after the first, when the resume is already under way.
    Forwarder.Get()->OnPauseContinueButtonClicked();
    Step(10, FRAME);
    ASSERT_EQ(State(), EGameState::eCountingForStart);
    // One countdown, at its normal pace.
    int frames = 0;
    while (State() != EGameState::eRacing && frames < 400)
    {
        Step(1, FRAME);
        ++frames;
    }
    // About 2.51 s, or 151 frames, must still remain. Two countdowns running side by side would
    // finish too early.
    EXPECT_GT(frames * FRAME, 3.8 / 1.4 - 0.2);
}

TEST_F(RaceStateTest, PauseRequestedJustBeforeACrashLeavesTheCrash)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Forwarder.Get()->OnPauseButtonClicked();
    Car().Crash(true);
    Step(60, FRAME);
    EXPECT_EQ(State(), EGameState::eGameOver);
    // The pause was requested first but is still waiting when the car crashes, so it has to be
    // dropped without ever reaching the car.
    EXPECT_EQ(Car().PauseCount, 0);
}

TEST_F(RaceStateTest, QuickSecondBackKeyWhilePausedActsOnce)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Run("back");
    ASSERT_EQ(State(), EGameState::ePaused);
    PressBack();
    Step(2, FRAME);
    PressBack();
    Step(10, FRAME);
    ASSERT_EQ(State(), EGameState::eCountingForStart);
    // One countdown from the first press: it ends on time, not later.
    int frames = 0;
    while (State() != EGameState::eRacing && frames < 400)
    {
        Step(1, FRAME);
        ++frames;
    }
    // 14 frames have gone by since the first press, so what is left has to be shorter than a full
    // countdown.
    EXPECT_LT(frames * FRAME, 3.8 / 1.4);
}

TEST_F(RaceStateTest, AppPauseDuringARewardedVideoIsIgnored)
{
    Load(EModeType::eTIME);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // While this flag is set, a platform pause must leave the race running.
    Race().SetCancelGamePause(true);
    Run("appPause");
    EXPECT_EQ(State(), EGameState::eRacing);
}

TEST_F(RaceStateTest, NightSceneRacesOnItsDayLevel)
{
    Load(EModeType::eTIME, "HighwayNight");
    EXPECT_EQ(GameScenario::Instance().Level(), "Highway");
    // A trailing "Night" is taken off to get the level, and a name without it comes back
    // unchanged.
    EXPECT_EQ(GameManager::LevelNameOfScene("CityNight"), "City");
    EXPECT_EQ(GameManager::LevelNameOfScene("Desert"), "Desert");
}

TEST_F(RaceStateTest, CarStartsInTheThirdLane)
{
    Load(EModeType::eTIME);
    EXPECT_FLOAT_EQ(Car().GetTransform()->Position().x, 1.67f);
    EXPECT_FLOAT_EQ(Car().GetTransform()->Position().z, 0.0f);
}

TEST_F(RaceStateTest, ChangeCameraCyclesAndStores)
{
    Load(EModeType::eTIME);
    // Starts at the last mode to show the wrap: 4 goes to 1, and two further changes reach 3. Each
    // choice must arrive both in the stored data and at the car.
    PlayerData::Instance().SetCameraMode(4);
    Race().ChangeCamera();
    EXPECT_EQ(PlayerData::Instance().CameraMode(), 1);
    EXPECT_EQ(Car().CameraModeValue, 1);
    Race().ChangeCamera();
    Race().ChangeCamera();
    EXPECT_EQ(PlayerData::Instance().CameraMode(), 3);
    EXPECT_EQ(Car().PartsState, 0);
}

// The results are multiples of 160. 4000 is exactly 25 of them and stays. 1200 is 7.5 and goes up
// to 8, giving 1280, while 2000 is 12.5 and goes down to 12, giving 1920, so both halves land on
// the even count.
TEST(RaceRules, MilesRoundDistanceMissionsToTenths)
{
    EXPECT_EQ(GameManager::MilesRoundedDistance(4000), 4000);
    EXPECT_EQ(GameManager::MilesRoundedDistance(1200), 1280);
    EXPECT_EQ(GameManager::MilesRoundedDistance(2000), 1920);
}

} // namespace
} // namespace vel::test
