/*
 * Plays races in simulated time and checks what the fake host recorded: offers and their prices,
 * car resets, results shown. A typical test sets the mode and gold, starts a timed race, steps
 * until a crash or the clock stops it, answers an offer through its button handler and steps
 * again, because the flow's waits pass only while the scene is stepped. Gold and cash are read
 * from the PlayerData singleton, the last race's figures from static members of GameOverInfo. The
 * two table tests call static functions of the flow and start no race.
 */
#include "FlowFixture.h"

#include "game/data/GameStats.h"

#include <algorithm>

namespace vel
{
namespace
{

using EMode = GameScenario::EModeType;
using EState = test::FakeRaceHost::EState;
using Info = Config::Game::GameOverInfo;

class GameOverFlowTest : public test::FlowFixture
{
protected:
    // Counts run over the whole test, not since the last check: a second respawn shows as 2.
    int Count(const std::string& aCall) const
    {
        return static_cast<int>(std::count(Host->Calls.begin(), Host->Calls.end(), aCall));
    }
    PlayerData& Player() { return PlayerData::Instance(); }
};

TEST_F(GameOverFlowTest, HeavyCrashReportedEveryFrameRunsOneRespawn)
{
    SetMode(EMode::eTIME);
    Host->StartTimedRace(60.0f);
    Step(10);
    HeavyCrash(30);
    EXPECT_EQ(Flow->NumOfCrash(), 1);
    EXPECT_EQ(Host->State, EState::eNothing);
    EXPECT_TRUE(Flow->PlayerVehicleCrashedNonInfiniteMode());
    StepSeconds(1.2); // with the 0.5 s of reports: 0.8 s wait, 0.5 s fade, 0.2 s wait
    EXPECT_EQ(Count("InitVehicle"), 1);
    EXPECT_EQ(Host->State, EState::eRacing);
    EXPECT_FLOAT_EQ(Host->Position.x, 1.67f);
    // The table in LanesToClearFollowTheCar gives {2, 3} for x = 4.94 but {1, 2, 3} for x = 1.67,
    // so the lanes expected here are not those of the place where the car is put back.
    EXPECT_EQ(Host->ClearedLanes, (std::vector<int>{2, 3}));
    EXPECT_FLOAT_EQ(Host->ClearedForward, 25.0f);
    EXPECT_FALSE(Flow->PlayerVehicleCrashedNonInfiniteMode());
    EXPECT_GT(Host->RemainingRaceTimer().Value(), 50.0f); // the clock kept running
    EXPECT_TRUE(Host->RemainingRaceTimer().IsRunning());

    HeavyCrash(3); // the next crash is a new one
    StepSeconds(1.6);
    EXPECT_EQ(Flow->NumOfCrash(), 2);
    EXPECT_EQ(Count("InitVehicle"), 2);
}

TEST_F(GameOverFlowTest, ClockOutOffersAContinueThatBuysTwentySecondsAndACountdown)
{
    SetMode(EMode::eTIME);
    Player().SetGold(10);
    Host->StartTimedRace(1.0f);
    // Game time runs 1.2 times faster than the steps, so the 1 s clock is out after about 0.83 s
    // and the offer is open by the end of this wait.
    StepSeconds(1.0);
    ASSERT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    EXPECT_FALSE(Host->InputsEnabled);
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.15);
    EXPECT_EQ(Player().Gold(), 9);
    EXPECT_EQ(Flow->GameOverContinueCount(), 2);
    EXPECT_EQ(Count("StartRace"), 1); // the car was not reset: a new countdown
    EXPECT_EQ(Count("InitVehicle"), 0);
    EXPECT_EQ(Host->ClearedLanes, (std::vector<int>{2, 3})); // the car stands at x = 4.94
    EXPECT_FLOAT_EQ(Host->ClearedForward, 100.0f);
    // The 0.15 s stepped since the accept is at most 0.18 s of game time, which is why a tolerance
    // of 0.2 is enough.
    EXPECT_NEAR(Host->RemainingRaceTimer().Value(), 20.0f, 0.2f);
    EXPECT_EQ(Host->State, EState::eRacing);
}

TEST_F(GameOverFlowTest, DoubleTapOnTheContinueChargesGoldOnce)
{
    SetMode(EMode::eTIME);
    Player().SetGold(10);
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    Continue->OnAcceptButtonClicked();
    // The second tap comes before the flow has had a step, the third one step later, so both the
    // waiting accept and the one already handled must refuse a repeat.
    Continue->OnAcceptButtonClicked();
    Step(1);
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(Player().Gold(), 9);
    EXPECT_EQ(Flow->GameOverContinueCount(), 2);
}

TEST_F(GameOverFlowTest, FirstOfferWithNoGoldHidesTheGoldAndSecondIsNotMade)
{
    SetMode(EMode::eTIME);
    Player().SetGold(0);
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    // The first offer is made at price 1 even to a player with no gold; only the gold choice is
    // hidden. Later offers differ: see the next test.
    ASSERT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    EXPECT_TRUE(Host->LastDontShowCoin);
    EXPECT_FALSE(Host->LastShowVideo); // no video service yet
    // An accept that still arrives takes no gold and ends the race.
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(Player().Gold(), 0);
    EXPECT_TRUE(Flow->IsGameOver());
    EXPECT_EQ(Host->ResultsShown, 1);
}

TEST_F(GameOverFlowTest, SecondOfferWithTooLittleGoldEndsTheRace)
{
    SetMode(EMode::eTIME);
    Player().SetGold(3);
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    // 3 gold less the first price of 1 leaves 2, which is below the second price of 3. The price
    // list therefore stays at {1} and the race ends without a second offer.
    ASSERT_EQ(Player().Gold(), 2);
    StepSeconds(18.0); // the 20 s bought run out (game time runs 1.2 times faster)
    EXPECT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    EXPECT_TRUE(Flow->IsGameOver());
    EXPECT_EQ(Host->ResultsShown, 1);
    EXPECT_EQ(Info::GameOverType, "TIME IS UP!");
}

TEST_F(GameOverFlowTest, TimeOutEndsTheRaceAndALateAcceptTakesNoGold)
{
    SetMode(EMode::eTIME);
    Player().SetGold(10);
    const int cash = Player().Cash();
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    // The clock ran out about 0.83 s into the first wait, so the offer has been open for at most
    // about 3.8 s when the button is pressed.
    StepSeconds(3.65);
    Continue->OnAcceptButtonClicked(); // pressed just before the time-out: the time-out wins
    StepSeconds(1.0);
    EXPECT_TRUE(Flow->IsGameOver());
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(Player().Gold(), 10);
    EXPECT_EQ(Host->ResultsShown, 1);
    EXPECT_EQ(Host->State, EState::eGameOver);
    EXPECT_EQ(Player().Cash(), cash + Info::TotalMoneyEarned);
}

TEST_F(GameOverFlowTest, ResultsArePaidOnceThoughTheEndIsAskedTwice)
{
    SetMode(EMode::eINFINITE);
    Host->StartTimedRace(100.0f);
    StepSeconds(2.0);
    const int cash = Player().Cash();
    Flow->GameOverInterstitials();
    Flow->GameOverInterstitials();
    Flow->GameOver();
    Flow->OnRaceTimerTicked();
    // HeavyCrash calls the flow directly, so unsubscribing from the car does not keep these
    // reports away. The flow itself has to ignore them once the race is over.
    HeavyCrash(2);
    StepSeconds(1.0);
    EXPECT_EQ(Host->ResultsShown, 1);
    // Without winnings above zero the cash check below would also pass if the race were paid
    // twice.
    EXPECT_GT(Info::TotalMoneyEarned, 0);
    EXPECT_EQ(Player().Cash(), cash + Info::TotalMoneyEarned);
    EXPECT_EQ(Player().GameStat().NumberOfGamesPlayed(), 1);
    EXPECT_EQ(Count("UnsubscribeVehicleCrash"), 1);
}

TEST_F(GameOverFlowTest, EndlessRaceOffersTheSpareLifeThenThreeContinues)
{
    SetMode(EMode::eINFINITE);
    Player().SetGold(50);
    Host->StartTimedRace(100.0f);
    StepSeconds(1.0);

    HeavyCrash(5);
    StepSeconds(1.3);
    ASSERT_EQ(Host->ExtraLifeOffers, 1);
    ExtraLife->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(Host->State, EState::eRacing);
    EXPECT_TRUE(Flow->ExtraLifeUsed());

    // The price rises with the number of continues already bought: 1 + 3 + 5 = 9 gold in all. The
    // five reports of one crash must open one offer only.
    for (int price : {1, 3, 5})
    {
        HeavyCrash(5);
        StepSeconds(1.3);
        ASSERT_EQ(Host->ContinuePrices.back(), price);
        Continue->OnAcceptButtonClicked();
        StepSeconds(0.5);
        EXPECT_EQ(Host->State, EState::eRacing) << price;
    }
    EXPECT_EQ(Player().Gold(), 50 - 9);

    // 41 gold is left here, so it is the limit of three continues that ends the race, not a lack
    // of gold. Five crashes are counted: one for the spare life, three for the continues and this
    // last one.
    HeavyCrash(5);
    StepSeconds(2.0);
    EXPECT_EQ(Host->ContinuePrices.size(), 3u);
    EXPECT_EQ(Host->ExtraLifeOffers, 1);
    EXPECT_TRUE(Flow->IsGameOver());
    EXPECT_EQ(Host->ResultsShown, 1);
    EXPECT_EQ(Flow->NumOfCrash(), 5);
    EXPECT_EQ(Info::GameOverType, "CRASHED !");
    EXPECT_EQ(Player().GameStat().NumberOfCrashes(), 5);
}

TEST_F(GameOverFlowTest, RejectedSpareLifeEndsTheRace)
{
    SetMode(EMode::eINFINITE);
    Host->StartTimedRace(100.0f);
    StepSeconds(1.0);
    HeavyCrash(1);
    StepSeconds(1.3);
    ExtraLife->OnRejectButtonClicked();
    StepSeconds(1.0);
    EXPECT_TRUE(Flow->IsGameOver());
    EXPECT_EQ(Host->ResultsShown, 1);
    // Turning down the spare life does not lead on to a paid continue.
    EXPECT_TRUE(Host->ContinuePrices.empty());
}

TEST_F(GameOverFlowTest, FreeRideRespawnsEveryCrashAndStoresNoStatistics)
{
    SetMode(EMode::eFREE);
    Host->StartTimedRace(100.0f);
    for (int crash = 1; crash <= 4; ++crash)
    {
        StepSeconds(0.5);
        // Three reports take 0.05 s, and with the 1.6 s that follow they outlast the 1.5 s of
        // waits and fade, so the car is racing again before the next crash.
        HeavyCrash(3);
        StepSeconds(1.6);
        EXPECT_EQ(Host->State, EState::eRacing) << crash;
    }
    EXPECT_EQ(Count("InitVehicle"), 4);
    EXPECT_FALSE(Flow->IsGameOver());
    EXPECT_EQ(Player().GameStat().NumberOfGamesPlayed(), 0);
}

TEST_F(GameOverFlowTest, TimedCrashWithTheClockOutGoesToTheOffer)
{
    SetMode(EMode::eTIME);
    Player().SetGold(10);
    Host->StartTimedRace(1.0f);
    // 0.5 s of steps uses 0.6 s of the clock. The other 0.4 s runs out about 0.33 s into the crash
    // sequence, so the offer has to come from the end of that sequence.
    StepSeconds(0.5);
    HeavyCrash(1);
    StepSeconds(1.6); // the clock runs out during the crash sequence and is ignored then
    ASSERT_EQ(Host->ContinuePrices, (std::vector<int>{1}));
    Continue->OnAcceptButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(Count("InitVehicle"), 1); // forced reset after a crash
    EXPECT_EQ(Host->State, EState::eRacing);
}

TEST_F(GameOverFlowTest, ContinueByVideoTakesNoGold)
{
    SetMode(EMode::eTIME);
    auto video = InstallVideo();
    Player().SetGold(10);
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    EXPECT_TRUE(Host->LastShowVideo);
    Continue->OnWatchVideoButtonClicked();
    Continue->OnWatchVideoButtonClicked();
    StepSeconds(0.5);
    EXPECT_EQ(video->Shows, 1);
    EXPECT_EQ(Player().Gold(), 10);
    // A continue by video moves the count on just as a paid one does.
    EXPECT_EQ(Flow->GameOverContinueCount(), 2);
    EXPECT_EQ(Host->State, EState::eRacing);
}

TEST_F(GameOverFlowTest, UnwatchedContinueVideoEndsTheRace)
{
    SetMode(EMode::eTIME);
    auto video = InstallVideo();
    // The video is still shown, but it reports that it was not watched to the end, and then no
    // continue is given.
    video->Watched = false;
    Host->StartTimedRace(1.0f);
    StepSeconds(1.0);
    Continue->OnWatchVideoButtonClicked();
    StepSeconds(0.5);
    EXPECT_TRUE(Flow->IsGameOver());
}

TEST_F(GameOverFlowTest, VideoOfferChanceByWinnings)
{
    struct Row
    {
        int Earned;
        int Roll;
        bool Offered;
    };
    // The rows sit on the edges of the bands. Up to 1499 a roll of 61 is enough and 60 is not,
    // from 1500 it takes 76, from 3000 it takes 91, and at 6000 even 99 is refused.
    for (const Row& row : {Row{0, 60, false}, Row{1499, 61, true}, Row{1500, 75, false}, Row{2999, 76, true},
                           Row{3000, 90, false}, Row{5999, 91, true}, Row{6000, 99, false}})
        EXPECT_EQ(GameOverFlow::VideoOfferChosen(row.Earned, row.Roll), row.Offered)
            << row.Earned << " " << row.Roll;
}

TEST_F(GameOverFlowTest, ResultsVideoDoublesTheWinningsOnce)
{
    SetMode(EMode::eINFINITE);
    auto video = InstallVideo();
    // Fixes the roll at 99, which gets the offer for winnings in the lower bands, so that the test
    // does not depend on chance.
    Flow->VideoOfferRoll = [] { return 99; };
    Host->StartTimedRace(100.0f);
    StepSeconds(2.0);
    Flow->GameOverInterstitials();
    StepSeconds(0.5);
    ASSERT_TRUE(Host->ResultsWatchVideo);
    const int earned = Info::TotalMoneyEarned;
    // Read after the results were paid, so the video may add the winnings just once more: cash +
    // earned, while the total shown becomes 2 * earned.
    const int cash = Player().Cash();
    Flow->OnGameOverWatchVideoButtonClicked();
    Flow->OnGameOverWatchVideoButtonClicked();
    EXPECT_EQ(video->Shows, 1);
    EXPECT_EQ(Host->Duplicated, 1);
    EXPECT_EQ(Info::TotalMoneyEarned, 2 * earned);
    EXPECT_EQ(Player().Cash(), cash + earned);
}

TEST_F(GameOverFlowTest, LateHostCallbacksAfterTheFlowIsGoneDoNothing)
{
    SetMode(EMode::eINFINITE);
    Host->StartTimedRace(100.0f);
    StepSeconds(0.5);
    HeavyCrash(1); // the camera flight's completion is pending on the host
    Object::Destroy(Flow);
    StepSeconds(2.0);
    EXPECT_EQ(Host->ExtraLifeOffers, 0);
    EXPECT_EQ(Host->ResultsShown, 0);
}

TEST_F(GameOverFlowTest, LanesToClearFollowTheCar)
{
    struct Row
    {
        float X;
        std::vector<int> Lanes;
    };
    // 2.17 and 1.17 lie 0.5 to either side of 1.67 and already give the two middle lanes, so the
    // three-lane answer holds only closer to 1.67 than that. Negative x mirrors the lanes.
    for (const Row& row :
         {Row{4.94f, {2, 3}}, Row{-4.94f, {0, 1}}, Row{1.67f, {1, 2, 3}}, Row{-1.67f, {0, 1, 2}},
          Row{0.0f, {1, 2}}, Row{2.17f, {1, 2}}, Row{-2.17f, {1, 2}}, Row{1.17f, {1, 2}}})
        EXPECT_EQ(GameOverFlow::LanesAround(row.X), row.Lanes) << row.X;
}

} // namespace
} // namespace vel
