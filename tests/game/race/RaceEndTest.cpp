/*
 * Plays a race from its start to the stored winnings, with the flow, the offers and a results
 * screen made of just the parts these tests read. The host reports speed and score, the tests
 * crash or run out of time, answer the offers through their handlers, and then compare the screen
 * with the player's data. Money and statistics pass through the static GameOverInfo figures, so
 * they must be read after the race is over and before another race changes them.
 */
#include "FlowFixture.h"

#include "game/data/GameStats.h"
#include "game/race/UIGameOverManager.h"

#include "engine/ui/UILabel.h"

namespace vel
{
namespace
{

using EMode = GameScenario::EModeType;
using EState = test::FakeRaceHost::EState;
using Info = Config::Game::GameOverInfo;

// The whole end of a race: the stand-in controller, the flow, the offers and the results
// screen in one scene.
class RaceEndTest : public test::FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        Results = GameObject::Create("GameOverMenu")->AddComponent<UIGameOverManager>();
        Results->TotalMoneyEarnedLabel = GameObject::Create("Total")->AddComponent<UILabel>();
        Results->GameOverLabel = GameObject::Create("Title")->AddComponent<UILabel>();
        Results->MainButtonGroup = GameObject::Create("Buttons");
        // The group starts hidden so that finding it active later proves that the count-up reached
        // its end.
        Results->MainButtonGroup->SetActive(false);
        Results->RestartButton = GameObject::Create("Restart");
        Host->Results = Results;
        Step(1);
    }

    UIGameOverManager* Results = nullptr;
};

TEST_F(RaceEndTest, TimedRaceRunsOutAndShowsTheMoneyCountedUp)
{
    SetMode(EMode::eTIME);
    PlayerData::Instance().SetGold(0);
    // Cash is noted before the race because the test checks what was added, not the total.
    const int cash = PlayerData::Instance().Cash();
    Host->SpeedMs = 40.0f;
    Host->StartTimedRace(5.0f);
    StepSeconds(4.5); // 5 s of game time
    // The continue is offered once, at a price of 1, even though the player has no gold.
    ASSERT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    Continue->OnRejectButtonClicked();
    StepSeconds(0.2);
    ASSERT_TRUE(Flow->IsGameOver());
    EXPECT_EQ(Results->GameOverLabel->Text(), "TIME IS UP!");
    StepSeconds(4.0);
    // Without this check a race that earned nothing would satisfy the doubled comparisons below,
    // since twice zero is zero. With 300 earned, the label and the cash gain would both have to be
    // 600.
    EXPECT_GT(Info::TotalMoney, 0);
    EXPECT_EQ(Results->TotalMoneyEarnedLabel->Text(), std::to_string(2 * Info::TotalMoney));
    EXPECT_TRUE(Results->MainButtonGroup->ActiveSelf());
    EXPECT_EQ(Host->State, EState::eGameOver);
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + 2 * Info::TotalMoney);
}

TEST_F(RaceEndTest, WinningsAndStatisticsSurviveARestartOfTheGame)
{
    SetMode(EMode::eINFINITE);
    const int cash = PlayerData::Instance().Cash();
    Host->SpeedMs = 50.0f;
    Host->RaceScore = 4321.0f;
    Host->StartTimedRace(100.0f);
    StepSeconds(3.0);
    HeavyCrash(3);
    StepSeconds(1.3);
    ExtraLife->OnRejectButtonClicked();
    StepSeconds(3.0);
    ASSERT_TRUE(Flow->IsGameOver());
    // Copied into a local so that the checks after the restart compare with this race and not with
    // whatever the static figure holds by then.
    const int earned = Info::TotalMoneyEarned;
    ASSERT_GT(earned, 0);

    Restart(); // a new run of the game reads everything back from the store
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + earned);
    EXPECT_EQ(PlayerData::Instance().GameStat().NumberOfGamesPlayed(), 1);
    EXPECT_EQ(PlayerData::Instance().GameStat().NumberOfCrashes(), 1);
    EXPECT_EQ(PlayerData::Instance().GameStat().MoneyEarned(), earned);
    EXPECT_EQ(PlayerData::Instance().MaxInfiniteScoreOneWay(), 4321);
}

TEST_F(RaceEndTest, EndlessCrashOffersTheSpareLifeThenAContinue)
{
    SetMode(EMode::eINFINITE);
    PlayerData::Instance().SetGold(5);
    Host->StartTimedRace(100.0f);
    StepSeconds(1.0);
    HeavyCrash(4);
    StepSeconds(1.3);
    EXPECT_TRUE(ExtraLife->IsActive());
    ExtraLife->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_FALSE(ExtraLife->IsActive());
    HeavyCrash(4);
    StepSeconds(1.3);
    EXPECT_TRUE(Continue->IsActive());
    // The list still has a single entry after two crashes, so the first crash offered only the
    // spare life. Accepting the continue then takes 1 of the 5 gold and racing resumes without the
    // results having been shown.
    EXPECT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(Host->State, EState::eRacing);
    EXPECT_EQ(PlayerData::Instance().Gold(), 4);
    EXPECT_EQ(Host->ResultsShown, 0);
}

} // namespace
} // namespace vel
