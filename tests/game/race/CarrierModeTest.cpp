/*
 * Plays short carrier missions of four kinds through the fake host and the game-over flow, and
 * checks what the player is paid and shown. A test first shapes the mission with Define, then
 * binds and starts it with Start, then drives by setting the host's speed, score rate or distance
 * and stepping frames. The mission completes or its clock runs out, the flow ends the race, and
 * the results are read from PlayerData, GameOverInfo and the host's records. The first two are
 * shared state, so balances are compared with values read before the start.
 */
#include "FlowFixture.h"

#include "game/race/CarrierModeManager.h"

namespace vel
{
namespace
{

using EMode = GameScenario::EModeType;
using EType = PlayerData::CarrierInfo::ECarrierInfoType;
using EState = test::FakeRaceHost::EState;
using Info = Config::Game::GameOverInfo;

// Count and Distance depend on the kind. For check-points they are the number to pass and the
// spacing, so {2, 120} puts marks at 120 m and 240 m; for the others one of them is the goal and
// the other is 0.
struct MissionRow
{
    const char* Name;
    EType Type;
    int Time;
    int Count;
    int Distance;
};

// One short mission of each kind.
constexpr MissionRow MISSIONS[] = {
    {"checkpoints", EType::eCheckPoint, 5, 2, 120},
    {"distance", EType::eTime, 10, 0, 300},
    {"overtakes", EType::eOvertake, 10, 3, 0},
    {"points", EType::ePointBased, 10, 500, 0},
};

class CarrierModeTest : public test::FlowFixture
{
protected:
    // The stage is selected before the manager is added, and one frame runs before a test binds
    // it. Tests looping over the missions call this again by hand.
    void SetUp() override
    {
        FlowFixture::SetUp();
        SetMode(EMode::eCARRIER);
        Mission = PlayerData::CarrierInfo::GetCarrierInfoByIndex(1);
        ASSERT_NE(Mission, nullptr);
        PlayerData::Instance().SetSelectedCarrierStage(Mission->Name());
        PlayerData::Instance().SetCurrentCarrierStage(Mission->Name());
        Carrier = Host->GetGameObject()->AddComponent<CarrierModeManager>();
        Step(1);
    }

    // Writes into the mission record held by PlayerData, so it has to run before Start hands that
    // record to the manager. aBonusTime is the time that must be left on the clock for the bonus:
    // 1 is within reach, 1000 is not.
    void Define(const MissionRow& aRow, int aBonusTime)
    {
        Mission->Type = aRow.Type;
        Mission->Time = aRow.Time;
        Mission->Count = aRow.Count;
        Mission->Distance = aRow.Distance;
        Mission->BonusTime = aBonusTime;
        Mission->Bonus = 7;
        Mission->Price = 900;
        Mission->BonusIsOnlineCredit = false;
    }

    // Drives the mission well: fast, scoring, overtaking every half second.
    void DriveToWin(const MissionRow& aRow)
    {
        // One style of driving suits all kinds: 300 m take 5 race seconds at 60 m/s, and 500
        // points take 1.25 at 400 a second. The frame limit keeps a mission that never ends from
        // hanging the test.
        Host->SpeedMs = 60.0f;
        Host->ScorePerSecond = 400.0f;
        for (int i = 0; i < 600 && !Flow->IsGameOver(); ++i)
        {
            // Fires at i = 29, 59 and 89, which makes the three overtakes the row asks for.
            if (aRow.Type == EType::eOvertake && i % 30 == 29)
                Host->Overtake();
            Step(1);
        }
    }

    // Stands still until the clock runs out and the continue offer times out.
    void DriveToLose()
    {
        // With no speed, score or overtakes, no kind of mission can reach its goal, so the clock
        // decides.
        Host->SpeedMs = 0.0f;
        Host->ScorePerSecond = 0.0f;
        for (int i = 0; i < 2000 && !Flow->IsGameOver(); ++i)
            Step(1, 0.05);
        StepSeconds(0.5);
    }

    void Start()
    {
        // Binding comes first because the host leaves the clock alone once it has a mission; in
        // the other order the 0.0f would become the clock's interval.
        Host->BindCarrier(Carrier, *Mission);
        Host->StartTimedRace(0.0f);
    }

    PlayerData::CarrierInfo* Mission = nullptr;
    CarrierModeManager* Carrier = nullptr;
};

TEST_F(CarrierModeTest, EveryKindIsCompletedWithItsBonus)
{
    for (const MissionRow& row : MISSIONS)
    {
        // gtest sets the fixture up once per test, so each mission needs its own restart. Tearing
        // down first keeps the calls paired with gtest's own.
        TearDown();
        SetUp();
        Define(row, 1);
        const int gold = PlayerData::Instance().Gold();
        const int cash = PlayerData::Instance().Cash();
        Start();
        DriveToWin(row);
        ASSERT_TRUE(Flow->IsGameOver()) << row.Name;
        EXPECT_TRUE(Carrier->Completed()) << row.Name;
        EXPECT_TRUE(Carrier->CompletedWithBonus()) << row.Name;
        EXPECT_TRUE(Mission->Done()) << row.Name;
        EXPECT_TRUE(Mission->DoneWithBonus()) << row.Name;
        // The 7 is the bonus from Define, paid in gold because BonusIsOnlineCredit is false.
        EXPECT_EQ(PlayerData::Instance().Gold(), gold + 7) << row.Name;
        EXPECT_EQ(Info::TotalGoldEarned, 7) << row.Name;
        EXPECT_EQ(Host->BonusShown, "7") << row.Name;
        EXPECT_EQ(Info::MissionCompletedMoney, 900) << row.Name;
        EXPECT_EQ(Info::GameOverType, "LEVEL 1 COMPLETED !") << row.Name;
        EXPECT_EQ(PlayerData::Instance().CurrentCarrierStage(), "LEVEL 2") << row.Name;
        EXPECT_TRUE(Host->ResultsWithEffect) << row.Name;
        EXPECT_EQ(PlayerData::Instance().Cash(), cash + Info::TotalMoneyEarned) << row.Name;
    }
}

TEST_F(CarrierModeTest, EveryKindIsCompletedWithoutBonusWhenTimeIsShort)
{
    for (const MissionRow& row : MISSIONS)
    {
        TearDown();
        SetUp();
        Define(row, 1000);
        const int gold = PlayerData::Instance().Gold();
        Start();
        DriveToWin(row);
        ASSERT_TRUE(Flow->IsGameOver()) << row.Name;
        EXPECT_TRUE(Carrier->Completed()) << row.Name;
        EXPECT_FALSE(Carrier->CompletedWithBonus()) << row.Name;
        EXPECT_TRUE(Mission->Done()) << row.Name;
        EXPECT_FALSE(Mission->DoneWithBonus()) << row.Name;
        EXPECT_EQ(PlayerData::Instance().Gold(), gold) << row.Name;
        EXPECT_TRUE(Host->BonusShown.empty()) << row.Name;
    }
}

TEST_F(CarrierModeTest, EveryKindFailsWhenTheClockRunsOut)
{
    for (const MissionRow& row : MISSIONS)
    {
        TearDown();
        SetUp();
        Define(row, 1);
        const int cash = PlayerData::Instance().Cash();
        Start();
        DriveToLose();
        ASSERT_TRUE(Flow->IsGameOver()) << row.Name;
        // Exactly one continue was offered, at a price of 1, and DriveToLose let it time out.
        EXPECT_EQ(Host->ContinuePrices, (std::vector<int>{1})) << row.Name;
        EXPECT_FALSE(Carrier->Completed()) << row.Name;
        EXPECT_FALSE(Mission->Done()) << row.Name;
        EXPECT_EQ(Info::MissionCompleted, "NO") << row.Name;
        EXPECT_EQ(Info::MissionCompletedMoney, 0) << row.Name;
        EXPECT_EQ(Info::GameOverType, "TIME IS UP!") << row.Name;
        EXPECT_EQ(PlayerData::Instance().CurrentCarrierStage(), "LEVEL 1") << row.Name;
        EXPECT_EQ(PlayerData::Instance().Cash(), cash) << row.Name;
        EXPECT_EQ(Host->State, EState::eGameOver) << row.Name;
    }
}

TEST_F(CarrierModeTest, CheckpointAddsTimeOnlyBeyondTheMark)
{
    Define(MISSIONS[0], 1);
    Start();
    EXPECT_FLOAT_EQ(Host->RemainingRaceTimer().Interval(), 35.0f);
    // A standing car lets SetDistance alone decide where the mission sees it.
    Host->SpeedMs = 0.0f;
    Host->SetDistance(120.0f);
    Step(2);
    EXPECT_EQ(Carrier->PassedCheckPoints(), 0); // exactly at the mark: nothing yet
    const float before = Host->RemainingRaceTimer().Value();
    Host->SetDistance(121.0f);
    Step(1);
    EXPECT_EQ(Carrier->PassedCheckPoints(), 1);
    // The check-point adds the row's 5 seconds; the margin of 0.1 allows for the time that runs
    // off during the step.
    EXPECT_GT(Host->RemainingRaceTimer().Value(), before + 4.9f);
    Host->SetDistance(240.0f);
    Step(2);
    EXPECT_FALSE(Carrier->Completed());
    Host->SetDistance(241.0f);
    Step(2);
    EXPECT_TRUE(Carrier->Completed());
}

TEST_F(CarrierModeTest, DecidingOvertakeIsScored)
{
    Define(MISSIONS[2], 1);
    Start();
    Host->SpeedMs = 30.0f;
    Step(5);
    Host->Overtake();
    Host->Overtake();
    Step(2);
    Host->Overtake(); // the third, deciding one
    Step(2);
    ASSERT_TRUE(Flow->IsGameOver());
    // Three overtakes at 100 points each, with no score from driving. If the mission completed
    // before the host had scored the last one, this would be 200.
    EXPECT_EQ(Info::Score, 300);
    EXPECT_EQ(Info::CloseOvertakes, 3);
}

TEST_F(CarrierModeTest, AContinueAfterTheClockRanOutCancelsTheBonus)
{
    Define(MISSIONS[1], 1);
    // Shortens the clock after Define so that it runs out within the second stepped below; the
    // gold pays for the continue.
    Mission->Time = 1;
    PlayerData::Instance().SetGold(10);
    Start();
    Host->SpeedMs = 0.0f;
    StepSeconds(1.0);
    ASSERT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    // The 300 m now take 3 race seconds. The mission still completes, so what is tested is the
    // loss of the bonus and not of the mission.
    Host->SpeedMs = 100.0f;
    for (int i = 0; i < 600 && !Flow->IsGameOver(); ++i)
        Step(1);
    ASSERT_TRUE(Carrier->Completed());
    EXPECT_FALSE(Carrier->CompletedWithBonus());
    EXPECT_FALSE(Mission->DoneWithBonus());
}

TEST_F(CarrierModeTest, AMissionDoneWithBonusBeforeGivesNoSecondBonus)
{
    Define(MISSIONS[1], 1);
    // Set after Define and before Start, so the run begins as a repeat. The same drive earns the
    // bonus in the first test, which leaves these flags as the difference.
    Mission->SetDone(true);
    Mission->SetDoneWithBonus(true);
    const int gold = PlayerData::Instance().Gold();
    Start();
    DriveToWin(MISSIONS[1]);
    ASSERT_TRUE(Carrier->Completed());
    EXPECT_FALSE(Carrier->CompletedWithBonus());
    EXPECT_EQ(PlayerData::Instance().Gold(), gold);
    EXPECT_EQ(Info::MissionCompletedMoney, 0); // the price is paid once
}

TEST_F(CarrierModeTest, PointsNeverExceedTheGoal)
{
    Define(MISSIONS[3], 1);
    Start();
    DriveToWin(MISSIONS[3]);
    ASSERT_TRUE(Carrier->Completed());
    // The host caps the score at the mission's Count, so the last step cannot carry it beyond 500.
    EXPECT_EQ(Info::Score, 500);
}

} // namespace
} // namespace vel
