/*
 * Checks how the figures of one finished race turn into money, statistics, high scores and career
 * progress. A RaceFigures value goes into FillGameOverInfo, which works out and pays the winnings;
 * WriteGameOverResults, UpdateStats and UpdateHighScores take the same figures after it. Results
 * are read from the static members of GameOverInfo, from PlayerData and from the local boards. One
 * GameOverRewards object stands for one race and refuses to repeat a step, so a test that needs
 * another race makes a new object. Some tests call Restart to show that the values reached the
 * store.
 */
#include "ResultsFixture.h"

#include "game/data/GameStats.h"
#include "game/race/GameOverRewards.h"

#include <cmath>

namespace vel
{
namespace
{

using Info = Config::Game::GameOverInfo;
using EMode = GameScenario::EModeType;

class GameOverRewardsTest : public test::ResultsFixture
{
protected:
    // A timed race of 4.2 km, 30 s above 100 km/h, 12 overtakes, one-way, morning, automatic.
    static RaceFigures TimedRace()
    {
        // Way, time of day and gearbox keep the defaults of RaceFigures, and tests that need
        // others set them on the copy they get. The 7 s in the oncoming lane are there to show
        // that a one-way road pays nothing for them.
        RaceFigures race;
        race.Mode = EMode::eTIME;
        race.DistanceMeters = 4200;
        race.HighSpeedSeconds = 30.0f;
        race.Overtakes = 12;
        race.ReverseLineSeconds = 7.0f;
        race.RaceTime = 100.0f;
        race.Score = 1234.9f;
        race.MaxOvertakeCombo = 3;
        race.MaxReachedSpeed = 180.0f;
        return race;
    }

    PlayerData& Player() { return PlayerData::Instance(); }
};

TEST_F(GameOverRewardsTest, MoneyLinesOfATimedRaceAreDoubled)
{
    const int cash = Player().Cash();
    GameOverRewards rewards;
    ASSERT_TRUE(rewards.FillGameOverInfo(TimedRace()));
    EXPECT_FLOAT_EQ(Info::DistanceTraveled, 4.2f);
    EXPECT_EQ(Info::DistanceTravelledMoney, 315);
    EXPECT_EQ(Info::SpeedingMoney, 150);
    EXPECT_EQ(Info::CloseOvertakeMoney, 120);
    EXPECT_EQ(Info::OppositeLineMoney, 0); // one-way: the oncoming lane does not count
    EXPECT_FLOAT_EQ(Info::OppositeLineSeconds, 0.0f);
    EXPECT_EQ(Info::MissionCompletedMoney, 0);
    EXPECT_EQ(Info::MissionCompleted, "--");
    // 4.2 km x 75 = 315, 30 s x 5 = 150 and 12 x 10 = 120 add up to 585. With no bonus that sum is
    // doubled to 1170, and the score of 1234.9 is cut to 1234, not rounded.
    EXPECT_EQ(Info::TotalMoney, 585);
    EXPECT_EQ(Info::TotalMoneyBonus1, 0);
    EXPECT_EQ(Info::TotalMoneyBonus2, 0);
    EXPECT_TRUE(Info::CashDoubler);
    EXPECT_EQ(Info::TotalMoneyEarned, 1170);
    EXPECT_EQ(Info::Score, 1234);
    EXPECT_EQ(Info::GameOverType, "TIME IS UP!");
    EXPECT_EQ(Player().Cash(), cash + 1170);
}

TEST_F(GameOverRewardsTest, ManualTransmissionAtMidnightTakesBothBonusesRoundedHalfToEven)
{
    RaceFigures race = TimedRace();
    race.AutomaticTransmission = false;
    race.TimeOfDay = GameScenario::ETimeOfDayType::eMIDNIGHT;
    const int cash = Player().Cash();
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    EXPECT_EQ(Info::TotalMoneyBonus1, 644); // 643.5 goes to the even neighbour
    EXPECT_EQ(Info::Bonus1String, "+ 10%   MANUAL TRANSMISSON");
    // The second bonus is taken on the rounded first one: 644 x 1.2 = 772.8 gives 773. Working on
    // from the unrounded 643.5 would give 772.2 and so 772. The winnings are 2 x 773.
    EXPECT_EQ(Info::TotalMoneyBonus2, 773);
    EXPECT_EQ(Info::Bonus2String, "+ 20%   NIGHT");
    EXPECT_EQ(Info::TotalMoneyEarned, 1546);
    EXPECT_EQ(Player().Cash(), cash + 1546);
}

TEST_F(GameOverRewardsTest, EveningWithAutomaticGivesOneBonusAndCareerOnlyTheGearbox)
{
    RaceFigures race = TimedRace();
    race.TimeOfDay = GameScenario::ETimeOfDayType::eEVENING;
    GameOverRewards evening;
    evening.FillGameOverInfo(race);
    // With an automatic gearbox the time of day moves up into the first bonus slot. The slots are
    // filled in the order in which bonuses apply and are not tied to a kind of bonus.
    EXPECT_EQ(Info::Bonus1String, "+ 10%   SUNSET");
    EXPECT_EQ(Info::TotalMoneyBonus1, 644);
    EXPECT_EQ(Info::TotalMoneyEarned, 2 * 644);

    // The race is still an evening one, yet a career race gets nothing for that. Only the manual
    // gearbox set further down earns its 10%.
    race.Mode = EMode::eCARRIER;
    race.Mission = PlayerData::CarrierInfo::GetCarrierInfoByIndex(1);
    GameOverRewards careerAutomatic;
    careerAutomatic.FillGameOverInfo(race);
    EXPECT_EQ(Info::TotalMoneyBonus1, 0);
    EXPECT_TRUE(Info::Bonus1String.empty());

    race.AutomaticTransmission = false;
    GameOverRewards careerManual;
    careerManual.FillGameOverInfo(race);
    EXPECT_EQ(Info::TotalMoneyBonus1, 644);
    EXPECT_EQ(Info::TotalMoneyBonus2, 0);
}

// One timed race per row, worked out by hand from the rates: 75 a km of whole metres, 5 a
// second above 100 km/h and in the oncoming lane (two-way only), 10 an overtake, all
// truncated; bonuses to the nearest with halves to the even neighbour; winnings doubled.
struct MoneyRow
{
    const char* Name;
    GameScenario::EWayType Way;
    int Metres;
    float SpeedingSeconds;
    int Overtakes;
    float OncomingSeconds;
    bool Automatic;
    GameScenario::ETimeOfDayType TimeOfDay;
    // Total is the plain sum of the four lines. Bonus1 and Bonus2 are the new totals after each
    // bonus, not the amounts added, and 0 means that the bonus did not apply. Earned is twice the
    // last of the three that is not 0: for 620, 682, 818 it is 1636.
    int Distance, Speeding, Overtaking, Oncoming, Total, Bonus1, Bonus2, Earned;
    const char* Bonus1Text;
    const char* Bonus2Text;
};

using EWay = GameScenario::EWayType;
using EDay = GameScenario::ETimeOfDayType;

const MoneyRow MONEY_ROWS[] = {
    {"OneWayMorningAutomatic", EWay::eONE_WAY, 4200, 30.0f, 12, 7.0f, true, EDay::eMORNING, 315, 150, 120, 0,
     585, 0, 0, 1170, "", ""},
    {"TwoWayMorningAutomatic", EWay::eTWO_WAY, 4200, 30.0f, 12, 7.0f, true, EDay::eMORNING, 315, 150, 120, 35,
     620, 0, 0, 1240, "", ""},
    // 315.75 for 4,210 m; 635 x 1.1 = 698.5 goes down to the even 698.
    {"OneWayMorningManual", EWay::eONE_WAY, 4210, 30.0f, 17, 7.0f, false, EDay::eMORNING, 315, 150, 170, 0,
     635, 698, 0, 1396, "+ 10%   MANUAL TRANSMISSON", ""},
    {"OneWayEveningAutomatic", EWay::eONE_WAY, 4210, 30.0f, 17, 0.0f, true, EDay::eEVENING, 315, 150, 170, 0,
     635, 698, 0, 1396, "+ 10%   SUNSET", ""},
    // 715 x 1.1 = 786.5 goes down to the even 786.
    {"TwoWayEveningManual", EWay::eTWO_WAY, 4210, 26.0f, 17, 7.0f, false, EDay::eEVENING, 315, 130, 170, 35,
     650, 715, 786, 1572, "+ 10%   MANUAL TRANSMISSON", "+ 10%   SUNSET"},
    // 7.5 s in the oncoming lane pay 37 (37.5 truncated).
    {"TwoWayMidnightAutomatic", EWay::eTWO_WAY, 4200, 30.0f, 12, 7.5f, true, EDay::eMIDNIGHT, 315, 150, 120,
     37, 622, 746, 0, 1492, "+ 20%   NIGHT", ""},
    {"TwoWayMidnightManual", EWay::eTWO_WAY, 4200, 30.0f, 12, 7.0f, false, EDay::eMIDNIGHT, 315, 150, 120, 35,
     620, 682, 818, 1636, "+ 10%   MANUAL TRANSMISSON", "+ 20%   NIGHT"},
};

// Joins the fixture with a row as parameter, so that every row runs as a test of its own with
// fresh player data and a failure names its row.
class MoneyLines : public test::ResultsFixture, public ::testing::WithParamInterface<MoneyRow>
{
};

TEST_P(MoneyLines, FollowTheRates)
{
    const MoneyRow& row = GetParam();
    RaceFigures race;
    race.Mode = EMode::eTIME;
    race.Way = row.Way;
    race.DistanceMeters = row.Metres;
    race.HighSpeedSeconds = row.SpeedingSeconds;
    race.Overtakes = row.Overtakes;
    race.ReverseLineSeconds = row.OncomingSeconds;
    race.AutomaticTransmission = row.Automatic;
    race.TimeOfDay = row.TimeOfDay;
    race.RaceTime = 100.0f;
    // Cash is checked as a difference, so the row does not depend on what the player starts with.
    const int cash = PlayerData::Instance().Cash();
    GameOverRewards rewards;
    ASSERT_TRUE(rewards.FillGameOverInfo(race));
    EXPECT_EQ(Info::DistanceTravelledMoney, row.Distance);
    EXPECT_EQ(Info::SpeedingMoney, row.Speeding);
    EXPECT_EQ(Info::CloseOvertakeMoney, row.Overtaking);
    EXPECT_EQ(Info::OppositeLineMoney, row.Oncoming);
    EXPECT_EQ(Info::TotalMoney, row.Total);
    EXPECT_EQ(Info::TotalMoneyBonus1, row.Bonus1);
    EXPECT_EQ(Info::TotalMoneyBonus2, row.Bonus2);
    EXPECT_EQ(Info::Bonus1String, row.Bonus1Text);
    EXPECT_EQ(Info::Bonus2String, row.Bonus2Text);
    EXPECT_EQ(Info::TotalMoneyEarned, row.Earned);
    EXPECT_EQ(PlayerData::Instance().Cash(), cash + row.Earned);
}

// googletest accepts only letters, digits and underscores in these names and wants them unique, so
// a new row needs a Name without spaces that no other row has.
INSTANTIATE_TEST_SUITE_P(Races, MoneyLines, ::testing::ValuesIn(MONEY_ROWS),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(GameOverRewardsTest, RoundHalfToEvenTable)
{
    struct Row
    {
        float In;
        int Out;
    };
    // Halves of this size are exact in a float, so the ties are real ones. 643.5 and 644.5 both go
    // to 644, and the negative rows show the same rule below zero: -1.5 and -2.5 both give -2.
    for (const Row& row : {Row{0.5f, 0}, Row{1.5f, 2}, Row{2.5f, 2}, Row{643.5f, 644}, Row{644.5f, 644},
                           Row{2.4f, 2}, Row{2.6f, 3}, Row{-1.5f, -2}, Row{-2.5f, -2}})
        EXPECT_EQ(GameOverRewards::RoundHalfToEven(row.In), row.Out) << row.In;
    // Converting a NaN to int is undefined in C++, so it has to be caught before the conversion.
    EXPECT_EQ(GameOverRewards::RoundHalfToEven(std::nanf("")), 0);
}

TEST_F(GameOverRewardsTest, ResultsAndWinningsArePaidOncePerRace)
{
    const int cash = Player().Cash();
    GameOverRewards rewards;
    EXPECT_TRUE(rewards.FillGameOverInfo(TimedRace()));
    // The second call must change nothing, neither the cash nor the figures on show. A second
    // payment would leave cash at 2340 above the start.
    EXPECT_FALSE(rewards.FillGameOverInfo(TimedRace()));
    EXPECT_EQ(Player().Cash(), cash + 1170);
    EXPECT_EQ(Info::TotalMoneyEarned, 1170);
}

TEST_F(GameOverRewardsTest, ARaceWithNoMoneyIsNotDoubled)
{
    RaceFigures race;
    race.Mode = EMode::eINFINITE;
    const int cash = Player().Cash();
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    EXPECT_EQ(Info::TotalMoney, 0);
    // The doubler is shown only when there are winnings to double.
    EXPECT_FALSE(Info::CashDoubler);
    EXPECT_EQ(Info::TotalMoneyEarned, 0);
    EXPECT_EQ(Info::GameOverType, "CRASHED !");
    EXPECT_EQ(Player().Cash(), cash);
}

TEST_F(GameOverRewardsTest, OnlineQuitPenaltyNeverTakesCashBelowZero)
{
    // A penalty of 500 on 300 cash would leave -200; the cash stops at 0 while the results still
    // show the full -500.
    Player().SetCash(300);
    Info::QuitPenaltyMultiplayer = true;
    RaceFigures race;
    race.Mode = EMode::eMULTIPLAYER;
    race.LocalInRoom = false;
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    EXPECT_EQ(Info::MissionCompletedMoney, -500);
    EXPECT_EQ(Info::TotalMoney, -500);
    EXPECT_FALSE(Info::CashDoubler);
    EXPECT_EQ(Player().Cash(), 0);
    EXPECT_EQ(Info::MissionCompleted, "NO");
    EXPECT_EQ(Info::GameOverType, "YOU LOST");

    // With enough cash the full amount can be seen: 1000 - 500 = 500. Had the penalty been doubled
    // like winnings, 0 would be left. The quit flag set above still applies to this second race.
    Player().SetCash(1000);
    GameOverRewards again;
    again.FillGameOverInfo(race);
    EXPECT_EQ(Player().Cash(), 500); // taken once, not doubled
}

TEST_F(GameOverRewardsTest, OnlineTieGoesToTheLeaderAndALeavingOpponentLoses)
{
    // One set of figures is changed step by step through this test, so a case inherits what the
    // cases before it set. Moving or removing one changes those after it.
    RaceFigures race;
    race.Mode = EMode::eMULTIPLAYER;
    race.OpponentInRoom = true;
    race.LocalFinishTime = 80.0f;
    race.LocalFinishDelivered = true;
    race.OpponentFinishTime = 80.0f;
    race.LocalIsLeader = true;
    // Equal times of 80 s need a rule that both screens apply alike. The leader wins and the other
    // side loses, so that exactly one of the two is paid the 1500.
    GameOverRewards tie;
    tie.FillGameOverInfo(race);
    EXPECT_TRUE(tie.Won());
    EXPECT_EQ(Info::MissionCompletedMoney, 1500);
    // The other screen of the same tie: one winner only.
    race.LocalIsLeader = false;
    GameOverRewards otherSide;
    otherSide.FillGameOverInfo(race);
    EXPECT_FALSE(otherSide.Won());

    // 99999 stands for no finish on either side. The opponent has left without a time, so the
    // player who stayed wins.
    race.LocalFinishTime = 99999.0f;
    race.OpponentFinishTime = 99999.0f;
    race.OpponentInRoom = false;
    GameOverRewards left;
    left.FillGameOverInfo(race);
    EXPECT_TRUE(left.Won());
    // An opponent that finished first and then left has still won.
    race.OpponentFinishTime = 80.0f;
    GameOverRewards finishedThenLeft;
    finishedThenLeft.FillGameOverInfo(race);
    EXPECT_FALSE(finishedThenLeft.Won());

    // With the opponent back in the room and its 80 s against no finish of our own, the result is
    // a plain loss, which pays 0 and takes no penalty.
    race.OpponentInRoom = true;
    GameOverRewards lost;
    lost.FillGameOverInfo(race);
    EXPECT_FALSE(lost.Won());
    EXPECT_EQ(Info::MissionCompletedMoney, 0);
}

// What the link did after the race decided (the other side left, our own link dropped)
// does not turn the result the race showed.
TEST_F(GameOverRewardsTest, OnlineRaceIsPaidAsItWasDecided)
{
    using E = MultiplayerResult::EOutcome;
    // Decided is the result the race itself reached. The other fields describe the link and the
    // times as they stand afterwards, and Won is what the rewards must make of both.
    struct Case
    {
        const char* Name;
        E Decided;
        bool LocalInRoom;
        bool OpponentInRoom;
        float Own;
        float Opponent;
        bool Won;
    };
    const float none = 99999.0f;
    // The last two rows have the same figures and differ only in Decided. One must win and the
    // other lose, so the outcome already reached has to come before anything worked out from the
    // room and the times.
    const Case cases[] = {
        {"lost by time, then the opponent left", E::eLost, true, false, 61.0f, 60.0f, false},
        {"lost by the time-out, then the opponent left", E::eLost, true, false, none, 60.0f, false},
        {"won by the time-out, then our link dropped", E::eWon, false, true, 60.0f, none, true},
        {"won as the opponent left unfinished, then our link dropped", E::eWon, false, false, none, none,
         true},
        {"lost with our link gone though the other left", E::eLost, false, false, none, none, false},
    };
    for (const Case& c : cases)
    {
        RaceFigures race;
        race.Mode = EMode::eMULTIPLAYER;
        race.Outcome = c.Decided;
        race.LocalInRoom = c.LocalInRoom;
        race.OpponentInRoom = c.OpponentInRoom;
        race.LocalFinishTime = c.Own;
        // Follows from the time: 61 s counts as delivered, the 99999 of an unfinished race does
        // not.
        race.LocalFinishDelivered = c.Own < none;
        race.OpponentFinishTime = c.Opponent;
        GameOverRewards rewards;
        rewards.FillGameOverInfo(race);
        EXPECT_EQ(rewards.Won(), c.Won) << c.Name;
        EXPECT_EQ(Info::MissionCompletedMoney, c.Won ? 1500 : 0) << c.Name;
    }
}

TEST_F(GameOverRewardsTest, StatisticsAndHighScoresAreStoredOnce)
{
    GameServiceInterface& services = GameServiceInterface::Instance();
    // This reference is taken before Restart and read after it, so Restart has to load the stored
    // values into the same object.
    PlayerData::GameStats& stats = Player().GameStat();
    RaceFigures race = TimedRace();
    race.NitroUsed = true;
    race.NumOfCrash = 2;
    GameOverRewards rewards;
    // Has to come before UpdateStats: the money statistic expected below is the 1170 worked out
    // here.
    rewards.FillGameOverInfo(race);
    EXPECT_TRUE(rewards.UpdateStats(race));
    EXPECT_FALSE(rewards.UpdateStats(race));
    EXPECT_TRUE(rewards.UpdateHighScores(race));
    EXPECT_FALSE(rewards.UpdateHighScores(race));

    Restart(); // read back from the store, as the next run of the game would
    EXPECT_EQ(stats.NumberOfGamesPlayed(), 1);
    EXPECT_FLOAT_EQ(stats.TotalDistanceTravelled(), 4.2f);
    EXPECT_FLOAT_EQ(stats.TotalRaceTime(), 100.0f);
    EXPECT_EQ(stats.MoneyEarned(), 1170);
    EXPECT_EQ(stats.TotalOvertakesTaken(), 12);
    EXPECT_EQ(stats.MaxOvertakeCombo(), 3);
    EXPECT_FLOAT_EQ(stats.MaxSpeed(), 180.0f);
    EXPECT_EQ(stats.NumberOfNitroUsed(), 1);
    EXPECT_EQ(stats.NumberOfCrashes(), 2);
    EXPECT_FLOAT_EQ(stats.HighSpeedTime(), 30.0f);
    // 4.2 km in 100 s is 0.042 km a second, or 151.2 km/h.
    EXPECT_NEAR(stats.AverageSpeed(), 4.2f / 100.0f * 3600.0f, 0.01f);
    EXPECT_EQ(stats.DriverScore(), Info::DriverScore);
    EXPECT_EQ(Info::DriverScoreForRace, Info::DriverScore);
    EXPECT_EQ(Player().MaxTimeScoreOneWay(), 1234);
    EXPECT_EQ(services.LocalBestScore("TIME_ONE"), 1234);
    // The distance board takes metres, while the lifetime statistic above is kept in kilometres:
    // 4200 against 4.2.
    EXPECT_EQ(services.LocalBestScore("DISTANCE"), 4200);
    EXPECT_EQ(services.LocalBestScore("COMBO"), 3);
    EXPECT_EQ(services.LocalBestScore("DRIVER"), Info::DriverScore);
}

TEST_F(GameOverRewardsTest, AverageSpeedOfARaceWhoseClockNeverRanIsZero)
{
    RaceFigures race;
    race.Mode = EMode::eMULTIPLAYER;
    race.DistanceMeters = 0;
    race.RaceTime = 0.0f;
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    rewards.UpdateStats(race);
    // Distance over time would be 0 / 0 here, which is NaN in floating point, so a race time of
    // zero needs its own answer.
    EXPECT_EQ(Player().GameStat().AverageSpeed(), 0.0f);
    EXPECT_TRUE(std::isfinite(Player().GameStat().AverageSpeed()));
}

TEST_F(GameOverRewardsTest, FreeRideChangesNoStatisticOrHighScore)
{
    RaceFigures race = TimedRace();
    race.Mode = EMode::eFREE;
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    EXPECT_FALSE(rewards.UpdateStats(race));
    rewards.UpdateHighScores(race);
    EXPECT_EQ(Player().GameStat().NumberOfGamesPlayed(), 0);
    // -1 is the value of a best that was never set, for the player's own record as well as for the
    // board.
    EXPECT_EQ(Player().MaxTimeScoreOneWay(), -1);
    EXPECT_EQ(GameServiceInterface::Instance().LocalBestScore("DISTANCE"), -1);
}

TEST_F(GameOverRewardsTest, HighScoreKeepsTheBestAndPostsEveryRace)
{
    RaceFigures race = TimedRace();
    race.Mode = EMode::eINFINITE;
    race.Way = GameScenario::EWayType::eTWO_WAY;
    Player().SetMaxInfiniteScoreTwoWay(5000);
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    rewards.UpdateHighScores(race);
    // 1234 does not beat the stored 5000, so the player's best stays. The board is still sent this
    // race's 1234 and not the best.
    EXPECT_EQ(Player().MaxInfiniteScoreTwoWay(), 5000);
    EXPECT_EQ(GameServiceInterface::Instance().LocalBestScore("INFINITE_TWO"), 1234);
}

// Each mode and way keeps its own best and posts to its own board; the other three are untouched.
TEST_F(GameOverRewardsTest, EachModeAndWayHasItsOwnHighScoreAndBoard)
{
    using EWay = GameScenario::EWayType;
    struct Row
    {
        EMode Mode;
        EWay Way;
        const char* Board;
    };
    const Row rows[] = {{EMode::eTIME, EWay::eONE_WAY, "TIME_ONE"},
                        {EMode::eTIME, EWay::eTWO_WAY, "TIME_TWO"},
                        {EMode::eINFINITE, EWay::eONE_WAY, "INFINITE_ONE"},
                        {EMode::eINFINITE, EWay::eTWO_WAY, "INFINITE_TWO"}};
    for (const Row& row : rows)
    {
        // googletest has already called SetUp before the body, so on the first row this is a
        // second call in a row and SetUp has to bear that. From then on each row starts from fresh
        // data, without the scores of the row before.
        SetUp();
        RaceFigures race = TimedRace();
        race.Mode = row.Mode;
        race.Way = row.Way;
        GameOverRewards rewards;
        rewards.FillGameOverInfo(race);
        rewards.UpdateHighScores(race);
        const std::pair<const char*, int> stored[] = {{"TIME_ONE", Player().MaxTimeScoreOneWay()},
                                                      {"TIME_TWO", Player().MaxTimeScoreTwoWay()},
                                                      {"INFINITE_ONE", Player().MaxInfiniteScoreOneWay()},
                                                      {"INFINITE_TWO", Player().MaxInfiniteScoreTwoWay()}};
        for (const auto& [board, best] : stored)
        {
            // Compares the text. With two plain char pointers, == would compare addresses instead.
            const bool own = std::string_view(board) == row.Board;
            EXPECT_EQ(best, own ? 1234 : -1) << row.Board << " race, " << board << " best";
            EXPECT_EQ(GameServiceInterface::Instance().LocalBestScore(board), own ? 1234 : -1)
                << row.Board << " race, " << board << " board";
        }
        TearDown();
    }
    // Gives the TearDown that googletest calls after the body a fixture to take down, since the
    // last row has already taken down its own.
    SetUp();
}

TEST_F(GameOverRewardsTest, CareerMissionPaysItsPriceOnceAndOpensTheNext)
{
    PlayerData::CarrierInfo* mission = PlayerData::CarrierInfo::GetCarrierInfoByIndex(1);
    ASSERT_NE(mission, nullptr);
    // The mission raced is also the player's current stage, and completing it is what moves the
    // current stage on to LEVEL 2.
    Player().SetSelectedCarrierStage(mission->Name());
    Player().SetCurrentCarrierStage(mission->Name());
    RaceFigures race = TimedRace();
    race.Mode = EMode::eCARRIER;
    race.Mission = mission;
    race.MissionCompleted = true;
    race.MissionCompletedWithBonus = true;
    const int gold = Player().Gold();

    GameOverRewards first;
    first.FillGameOverInfo(race);
    EXPECT_EQ(Info::MissionCompletedMoney, mission->Price);
    EXPECT_EQ(Info::MissionCompleted, "OK");
    EXPECT_EQ(Info::GameOverType, "LEVEL 1 COMPLETED !");
    first.WriteGameOverResults(race);
    // A repeated write is refused, so the bonus checked below is added once.
    EXPECT_FALSE(first.WriteGameOverResults(race));
    first.UpdateHighScores(race);
    EXPECT_TRUE(mission->Done());
    EXPECT_EQ(Player().CurrentCarrierStage(), "LEVEL 2");
    // The mission data decides whether the bonus is gold or online credit, so the check follows
    // the data and goes on working if that changes.
    if (mission->BonusIsOnlineCredit)
        EXPECT_EQ(Info::TotalOnlineCoinEarned, mission->Bonus);
    else
        EXPECT_EQ(Player().Gold(), gold + mission->Bonus);
    EXPECT_EQ(mission->Score(), 1234);

    // A new object stands for a second run of the same mission. Its price is 0 because the mission
    // is already done, which is remembered with the mission and not in the rewards object.
    GameOverRewards second;
    second.FillGameOverInfo(race);
    EXPECT_EQ(Info::MissionCompletedMoney, 0);
}

TEST_F(GameOverRewardsTest, LastMissionKeepsTheCurrentStage)
{
    const int count = PlayerData::CarrierInfo::InfoCount();
    // Mission indexes start at 1, so the count is itself the index of the last mission. There is
    // no next one to open, and the current stage has to stay where it is.
    PlayerData::CarrierInfo* last = PlayerData::CarrierInfo::GetCarrierInfoByIndex(count);
    ASSERT_NE(last, nullptr);
    Player().SetSelectedCarrierStage(last->Name());
    Player().SetCurrentCarrierStage(last->Name());
    RaceFigures race;
    race.Mode = EMode::eCARRIER;
    race.Mission = last;
    race.MissionCompleted = true;
    GameOverRewards rewards;
    rewards.FillGameOverInfo(race);
    rewards.WriteGameOverResults(race);
    EXPECT_EQ(Player().CurrentCarrierStage(), last->Name());
}

TEST_F(GameOverRewardsTest, WatchedVideoDoublesOnce)
{
    const int cash = Player().Cash();
    GameOverRewards rewards;
    // Refused before the fill, as there are no winnings yet to pay again. This early call must not
    // use up the one payment: the call after the fill still succeeds.
    EXPECT_FALSE(rewards.PayWatchedVideo()); // nothing filled yet
    rewards.FillGameOverInfo(TimedRace());
    EXPECT_TRUE(rewards.PayWatchedVideo());
    EXPECT_FALSE(rewards.PayWatchedVideo());
    EXPECT_EQ(Info::TotalMoneyEarned, 2340);
    EXPECT_EQ(Player().Cash(), cash + 1170 + 1170);
}

// What an online race adds to the lifetime record, by the race's kind and result: only a win
// counts, and a friend race counts on both tallies.
TEST_F(GameOverRewardsTest, OnlineWinsCountOnTheirTalliesAndBoard)
{
    struct Row
    {
        bool Friend;
        bool Won;
        int Wins;
        int FriendWins;
    };
    // From 3 wins and 2 friend wins, a quick win gives 4 and 2, a friend win 4 and 3, and a loss
    // of either kind leaves 3 and 2.
    const Row rows[] = {{false, true, 4, 2}, {true, true, 4, 3}, {false, false, 3, 2}, {true, false, 3, 2}};
    for (const Row& row : rows)
    {
        SetUp();
        Player().SetMultiplayerRaceWins(3);
        Player().SetFriendMultiplayerRaceWins(2);
        RaceFigures race = TimedRace();
        race.Mode = EMode::eMULTIPLAYER;
        race.FriendRace = row.Friend;
        race.OpponentInRoom = true;
        race.LocalFinishDelivered = true;
        // A win is set up by time alone: both players are in the room and the lower of 80 s and 90
        // s decides.
        race.LocalFinishTime = row.Won ? 80.0f : 90.0f;
        race.OpponentFinishTime = row.Won ? 90.0f : 80.0f;
        GameOverRewards rewards;
        rewards.FillGameOverInfo(race);
        rewards.WriteGameOverResults(race);
        rewards.UpdateStats(race);
        Restart();
        const std::string what =
            std::string(row.Friend ? "friend race " : "quick race ") + (row.Won ? "won" : "lost");
        EXPECT_EQ(Info::MultiplayerWin, row.Won) << what;
        EXPECT_EQ(Player().MultiplayerRaceWins(), row.Wins) << what;
        EXPECT_EQ(Player().FriendMultiplayerRaceWins(), row.FriendWins) << what;
        // The board holds the lifetime number of wins and not the result of this race, so after a
        // loss it reads 3.
        EXPECT_EQ(GameServiceInterface::Instance().LocalBestScore("MULTIPLAYER"), row.Wins) << what;
        TearDown();
    }
    SetUp();
}

// Each of the race's seconds goes to its own lifetime line; the oncoming lane only on a two-way road.
TEST_F(GameOverRewardsTest, TimesOfTheRaceAddToTheirOwnLifetimeLines)
{
    using EWay = GameScenario::EWayType;
    for (const EWay way : {EWay::eONE_WAY, EWay::eTWO_WAY})
    {
        SetUp();
        PlayerData::GameStats& stats = Player().GameStat();
        // The three starting values differ, and so do the 7, 30 and 100 s added to them, so
        // seconds that land on a wrong line give a wrong sum. On a two-way road the lines become
        // 107, 230 and 1100.
        stats.SetReverseDirTime(100.0f);
        stats.SetHighSpeedTime(200.0f);
        stats.SetTotalRaceTime(1000.0f);
        RaceFigures race = TimedRace(); // 30 s above 100 km/h, 7 s oncoming, 100 s raced
        race.Way = way;
        GameOverRewards rewards;
        rewards.FillGameOverInfo(race);
        rewards.UpdateStats(race);
        Restart();
        const bool twoWay = way == EWay::eTWO_WAY;
        EXPECT_FLOAT_EQ(stats.ReverseDirTime(), twoWay ? 107.0f : 100.0f) << (twoWay ? "two-way" : "one-way");
        EXPECT_FLOAT_EQ(stats.HighSpeedTime(), 230.0f);
        EXPECT_FLOAT_EQ(stats.TotalRaceTime(), 1100.0f);
        // The pay follows the same rule as the statistic: 7 s x 5 = 35 on a two-way road and 0 on
        // a one-way road.
        EXPECT_EQ(Info::OppositeLineMoney, twoWay ? 35 : 0);
        TearDown();
    }
    SetUp();
}

// A mission's bonus reaches the store in its own currency and leaves the other one alone.
TEST_F(GameOverRewardsTest, CareerBonusIsStoredInItsOwnCurrency)
{
    for (const bool credits : {false, true})
    {
        SetUp();
        PlayerData::CarrierInfo* mission = PlayerData::CarrierInfo::GetCarrierInfoByIndex(5);
        ASSERT_NE(mission, nullptr);
        // The test edits the mission entry itself, which other tests read as well, so the old
        // values are kept here and put back at the end of the pass. The checks in between are
        // EXPECT, which does not leave the function, so a failed one does not skip that.
        const bool keptCredits = mission->BonusIsOnlineCredit;
        const int keptBonus = mission->Bonus;
        mission->BonusIsOnlineCredit = credits;
        mission->Bonus = 3;
        // Gold and credits start at different amounts, so a bonus of 3 in the wrong currency shows
        // up: 13 and 20 for gold, 10 and 23 for credits.
        Player().SetGold(10);
        Player().SetMultiPlayerRaceCoin(20);
        RaceFigures race = TimedRace();
        race.Mode = EMode::eCARRIER;
        race.Mission = mission;
        race.MissionCompleted = true;
        race.MissionCompletedWithBonus = true;
        GameOverRewards rewards;
        rewards.FillGameOverInfo(race);
        rewards.WriteGameOverResults(race);
        rewards.UpdateStats(race);
        Restart();
        const char* what = credits ? "credit bonus" : "gold bonus";
        EXPECT_EQ(Player().Gold(), credits ? 10 : 13) << what;
        EXPECT_EQ(Player().MultiPlayerRaceCoin(), credits ? 23 : 20) << what;
        EXPECT_EQ(Info::TotalGoldEarned, credits ? 0 : 3) << what;
        EXPECT_EQ(Info::TotalOnlineCoinEarned, credits ? 3 : 0) << what;
        // The lifetime gold line counts only bonuses paid in gold; a credit bonus leaves it at 0.
        EXPECT_EQ(Player().GameStat().GoldEarned(), credits ? 0 : 3) << what;
        mission->BonusIsOnlineCredit = keptCredits;
        mission->Bonus = keptBonus;
        TearDown();
    }
    SetUp();
}

} // namespace
} // namespace vel
