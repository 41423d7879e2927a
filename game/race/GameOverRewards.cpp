/*
 * Turns the figures of one finished race into winnings, then into the player's cash, mission
 * progress, lifetime statistics and high scores. The static GameOverInfo is the shared board
 * between the steps: filling it computes and pays the money, and the later steps read those sums
 * back instead of working them out again. The order therefore matters: fill first, then write the
 * results, then update the statistics, and pay the video last. Each of these steps guards itself
 * with its own flag, so a repeated call changes nothing and returns false.
 */
#include "game/race/GameOverRewards.h"

#include "game/multiplayer/MultiplayerResult.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameOverInfo.h"
#include "game/data/GameStats.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/GameServiceInterface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vel
{

namespace
{
using Info = Config::Game::GameOverInfo;
using EMode = GameScenario::EModeType;

// Turns NaN and infinities into 0, so one bad figure cannot spread through the sums and the stored
// statistics.
float Finite(float aValue)
{
    return std::isfinite(aValue) ? aValue : 0.0f;
}

// Truncated toward zero and kept inside the int range.
int Truncate(double aValue)
{
    if (!std::isfinite(aValue))
        return 0;
    // The clamp has to come before the cast, because converting a double outside the int range is
    // undefined behaviour in C++.
    aValue = std::clamp(aValue, static_cast<double>(std::numeric_limits<int>::min()),
                        static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(aValue);
}

// The trailing spaces separate the percentage from the localized word, which FillBonuses appends
// directly.
constexpr std::string_view BONUS_10 = "+ 10%   ";
constexpr std::string_view BONUS_20 = "+ 20%   ";
} // namespace

// Splits the value into its floor and the rest, and goes up when the rest is above one half, or is
// exactly one half over an odd floor. So 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Non-finite
// input gives 0.
int GameOverRewards::RoundHalfToEven(float aValue)
{
    if (!std::isfinite(aValue))
        return 0;
    const double value = aValue;
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        result = floor + 1.0;
    return Truncate(result);
}

// Adds in 64 bits so that a nearly full balance cannot overflow, then stores the sum within 0 and
// the int maximum. A negative amount takes money away but stops at zero. Returns the stored
// balance, which may differ from the plain sum when the clamp applies.
int GameOverRewards::AddCash(int aAmount)
{
    PlayerData& player = PlayerData::Instance();
    const long long cash = static_cast<long long>(player.Cash()) + aAmount;
    const int stored =
        static_cast<int>(std::clamp(cash, 0LL, static_cast<long long>(std::numeric_limits<int>::max())));
    player.SetCash(stored);
    return stored;
}

// Reads values that the later steps need, including the driver points and the local best of each
// board they report to, and discards every result. No setter is called and no once-flag is taken
// here.
void GameOverRewards::PrepareSave()
{
    const PlayerData& player = PlayerData::Instance();
    player.GameStat().ReadAll();
    for (const int value :
         {player.Cash(), player.Gold(), player.MultiPlayerRaceCoin(), player.MultiplayerRaceWins(),
          player.FriendMultiplayerRaceWins(), player.MaxTimeScoreOneWay(), player.MaxTimeScoreTwoWay(),
          player.MaxInfiniteScoreOneWay(), player.MaxInfiniteScoreTwoWay()})
        static_cast<void>(value);
    static_cast<void>(Config::GameUtils::DrivePoint::CalculatePlayerDriverPoint());
    const GameServiceInterface& services = GameServiceInterface::Instance();
    static_cast<void>(services.IsAuthenticated());
    for (const std::string_view board : {"DRIVER", "DISTANCE", "COMBO", "MULTIPLAYER", "TIME_ONE", "TIME_TWO",
                                         "INFINITE_ONE", "INFINITE_TWO"})
        static_cast<void>(services.LocalBestScore(board));
}

bool GameOverRewards::Once(bool& aDone, std::string_view aWhat)
{
    if (aDone)
    {
        Log::Info("GameOverRewards: " + std::string(aWhat) + " already done for this race");
        return false;
    }
    // The flag is set before the caller does its work, so a step counts as done from its first
    // accepted call, even if that call is still running.
    aDone = true;
    return true;
}

// The career title names the level only when the race has both a completed mission and a mission
// object; otherwise it falls back to the time-up text. In multiplayer a win takes precedence over
// a cancelled race.
std::string GameOverRewards::GameOverTitle(const RaceFigures& aFigures, bool aWon)
{
    switch (aFigures.Mode)
    {
    case EMode::eTIME:
        return LocalizedStringBuilder::TimeIsUp();
    case EMode::eCARRIER:
        if (aFigures.MissionCompleted && aFigures.Mission)
            return LocalizedStringBuilder::Level() + " " + std::to_string(aFigures.Mission->Index) + " " +
                   LocalizedStringBuilder::Completed();
        return LocalizedStringBuilder::TimeIsUp();
    case EMode::eMULTIPLAYER:
        if (aWon)
            return LocalizedStringBuilder::YouWin();
        if (Info::MultiplayerCancelled)
            return LocalizedStringBuilder::Cancelled();
        return LocalizedStringBuilder::YouLost();
    default:
        return LocalizedStringBuilder::Crahsed();
    }
}

// Computes the race's money, decides the multiplayer result and pays the cash. It has to run
// before WriteGameOverResults, which marks the mission as done: the mission price is paid only
// while the mission is not yet done.
bool GameOverRewards::FillGameOverInfo(const RaceFigures& aFigures)
{
    if (!Once(mFilled, "FillGameOverInfo"))
        return false;

    Info::Reset();
    const bool twoWay = aFigures.Way == GameScenario::EWayType::eTWO_WAY;
    const int metres = std::max(0, aFigures.DistanceMeters);
    Info::DistanceTraveled = static_cast<float>(metres) / 1000.0f;
    Info::SpeedingSeconds = std::max(0.0f, Finite(aFigures.HighSpeedSeconds));
    Info::CloseOvertakes = std::max(0, aFigures.Overtakes);
    Info::RaceTime = std::max(0.0f, Finite(aFigures.RaceTime));
    // Time in the opposite lane counts only on a two-way road; on any other road it is zero and so
    // earns nothing.
    Info::OppositeLineSeconds = twoWay ? std::max(0.0f, Finite(aFigures.ReverseLineSeconds)) : 0.0f;
    Info::MissionCompleted = "--";
    // From whole metres, so 4.2 km pays 315 and not a float's 314.
    Info::DistanceTravelledMoney = Truncate(static_cast<double>(metres) * DISTANCE_MONEY_PER_KM / 1000.0);
    Info::SpeedingMoney = Truncate(static_cast<double>(Info::SpeedingSeconds) * SPEEDING_MONEY_PER_SECOND);
    Info::CloseOvertakeMoney = Info::CloseOvertakes * OVERTAKE_MONEY;
    Info::OppositeLineMoney =
        Truncate(static_cast<double>(Info::OppositeLineSeconds) * OPPOSITE_LINE_MONEY_PER_SECOND);

    Info::MissionCompletedMoney = 0;
    mIwin = false;
    if (aFigures.Mode == EMode::eCARRIER)
    {
        if (aFigures.MissionCompleted)
        {
            Info::MissionCompleted = LocalizedStringBuilder::Ok();
            // A mission completed earlier still shows as completed but adds no price, so a replay
            // earns only the driving money and its bonuses.
            const bool doneBefore = aFigures.Mission && aFigures.Mission->Done();
            Info::MissionCompletedMoney = (aFigures.Mission && !doneBefore) ? aFigures.Mission->Price : 0;
        }
        else
        {
            Info::MissionCompleted = LocalizedStringBuilder::No();
        }
    }
    else if (aFigures.Mode == EMode::eMULTIPLAYER)
    {
        // The result the race decided is the one paid: what the link did since then must
        // not turn it. A race that ended otherwise (a quit) takes the rule both screens
        // share, with the waiting for a late finish time over.
        if (aFigures.Outcome != MultiplayerResult::EOutcome::ePending)
        {
            mIwin = aFigures.Outcome == MultiplayerResult::EOutcome::eWon;
        }
        else
        {
            MultiplayerResult::Facts facts;
            facts.OwnTime = aFigures.LocalFinishTime;
            facts.OpponentTime = aFigures.OpponentFinishTime;
            facts.OwnIsLeader = aFigures.LocalIsLeader;
            facts.OpponentInRoom = aFigures.OpponentInRoom;
            facts.OwnLinkUp = aFigures.LocalInRoom;
            facts.OwnFinishDelivered = aFigures.LocalFinishDelivered;
            facts.SinceFirstFinish = MultiplayerResult::GRACE_SECONDS;
            mIwin = MultiplayerResult::Decide(facts) == MultiplayerResult::EOutcome::eWon;
        }
        if (mIwin)
        {
            Info::MissionCompleted = LocalizedStringBuilder::Ok();
            Info::MissionCompletedMoney = ONLINE_WIN_MONEY;
        }
        else
        {
            Info::MissionCompleted = LocalizedStringBuilder::No();
            Info::MissionCompletedMoney = Info::QuitPenaltyMultiplayer ? ONLINE_QUIT_PENALTY : 0;
        }
    }

    Info::TotalMoney = Info::DistanceTravelledMoney + Info::SpeedingMoney + Info::CloseOvertakeMoney +
                       Info::OppositeLineMoney + Info::MissionCompletedMoney;
    FillBonuses(aFigures);

    // The second bonus total already contains the first, so the most compounded positive total
    // wins and the bonuses are never added together. Without a bonus the plain total is paid.
    int winnings = Info::TotalMoney;
    if (Info::TotalMoneyBonus2 > 0)
        winnings = Info::TotalMoneyBonus2;
    else if (Info::TotalMoneyBonus1 > 0)
        winnings = Info::TotalMoneyBonus1;

    Info::Score = Truncate(Finite(aFigures.Score));

    AddCash(winnings);
    Info::TotalMoneyEarned = winnings;
    // Positive winnings are added a second time and the earned total records both payments:
    // winnings of 1320 are shown as 2640. A zero or negative sum is applied just once.
    if (winnings > 0)
    {
        Info::CashDoubler = true;
        AddCash(winnings);
        Info::TotalMoneyEarned = 2 * winnings;
    }
    Info::GameOverType = GameOverTitle(aFigures, mIwin);
    return true;
}

// Works out the bonus totals from TotalMoney, so it must run after the sum is complete. For
// example, 1000 with manual transmission at midnight becomes 1100 and then 1320. Career races get
// the transmission bonus but none for the time of day, and a total of zero or less gets none at
// all.
void GameOverRewards::FillBonuses(const RaceFigures& aFigures)
{
    const int total = Info::TotalMoney;
    if (total <= 0)
        return;
    const bool career = aFigures.Mode == EMode::eCARRIER;
    const auto timeOfDay = aFigures.TimeOfDay;
    // Writes the text and total through its references, so the caller picks the slot. At other
    // times of day both stay untouched, and the caller's choice of winnings falls back to the
    // previous total.
    auto dayBonus = [&](int aBase, std::string& oText, int& oTotal)
    {
        if (timeOfDay == GameScenario::ETimeOfDayType::eEVENING)
        {
            oText = std::string(BONUS_10) + LocalizedStringBuilder::Sunset();
            oTotal = RoundHalfToEven(static_cast<float>(aBase) * 1.1f);
        }
        else if (timeOfDay == GameScenario::ETimeOfDayType::eMIDNIGHT)
        {
            oText = std::string(BONUS_20) + LocalizedStringBuilder::Night();
            oTotal = RoundHalfToEven(static_cast<float>(aBase) * 1.2f);
        }
    };

    if (!aFigures.AutomaticTransmission)
    {
        Info::Bonus1String = std::string(BONUS_10) + LocalizedStringBuilder::ManualTransmission();
        // Halves go to the even neighbour here: a total of 15 makes 16.5 and pays 16, while 25
        // makes 27.5 and pays 28.
        Info::TotalMoneyBonus1 = RoundHalfToEven(static_cast<float>(total) * 1.1f);
        if (!career)
            dayBonus(Info::TotalMoneyBonus1, Info::Bonus2String, Info::TotalMoneyBonus2);
    }
    else if (!career)
    {
        dayBonus(total, Info::Bonus1String, Info::TotalMoneyBonus1);
    }
}

// Records mission progress, the mission bonus and the multiplayer names. It needs the win decided
// by FillGameOverInfo, and must precede UpdateStats, which reads the gold and the win noted here.
bool GameOverRewards::WriteGameOverResults(const RaceFigures& aFigures)
{
    if (!Once(mResultsWritten, "WriteGameOverResults"))
        return false;
    Info::GameOverType = GameOverTitle(aFigures, mIwin);
    PlayerData& player = PlayerData::Instance();

    if (aFigures.Mode == EMode::eCARRIER && aFigures.MissionCompleted && aFigures.Mission)
    {
        PlayerData::CarrierInfo& mission = *aFigures.Mission;
        mission.SetDone(true);
        // The career moves on only when the mission played is the furthest one reached, so
        // replaying an older stage does not shift it. A mission whose index equals the count has
        // no successor and leaves the stage as it is.
        if (player.SelectedCarrierStage() == player.CurrentCarrierStage() &&
            mission.Index < PlayerData::CarrierInfo::InfoCount())
        {
            // A stored name may be missing on a fresh store: missions are named "LEVEL " + index.
            PlayerData::CarrierInfo* next = PlayerData::CarrierInfo::GetCarrierInfoByIndex(mission.Index + 1);
            const std::string name = next ? next->Name() : std::string();
            player.SetCurrentCarrierStage(name.empty() ? "LEVEL " + std::to_string(mission.Index + 1) : name);
        }
        if (aFigures.MissionCompletedWithBonus)
        {
            if (mission.BonusIsOnlineCredit)
            {
                player.SetMultiPlayerRaceCoin(player.MultiPlayerRaceCoin() + mission.Bonus);
                Info::TotalOnlineCoinEarned = mission.Bonus;
            }
            else
            {
                player.SetGold(player.Gold() + mission.Bonus);
                Info::TotalGoldEarned = mission.Bonus;
            }
        }
    }

    if (aFigures.Mode == EMode::eMULTIPLAYER)
    {
        Info::isMultiplayerRace = true;
        Info::PlayerName =
            aFigures.PlayerName.empty() ? LocalizedStringBuilder::Guest() : aFigures.PlayerName;
        Info::OpponentName =
            aFigures.OpponentName.empty() ? LocalizedStringBuilder::Guest() : aFigures.OpponentName;
        Info::PlayerVehicleName = aFigures.PlayerVehicleName;
        Info::OpponentVehicleName = aFigures.OpponentVehicleName;
        Info::PlayerAvatar = aFigures.PlayerAvatar;
        Info::OpponentAvatar = aFigures.OpponentAvatar;
        Info::VehiclePictures = aFigures.VehiclePictures;
        Info::MultiplayerWin = mIwin;
    }
    return true;
}

bool GameOverRewards::UpdateStats(const RaceFigures& aFigures)
{
    // Tested before the once-flag is taken, so a free ride stores no statistics and leaves the
    // flag clear.
    if (aFigures.Mode == EMode::eFREE)
        return false;
    if (!Once(mStatsStored, "UpdateStats"))
        return false;

    PlayerData& player = PlayerData::Instance();
    PlayerData::GameStats& stats = player.GameStat();
    stats.SetMaxOvertakeCombo(std::max(stats.MaxOvertakeCombo(), aFigures.MaxOvertakeCombo));
    stats.SetMaxSpeed(std::max(stats.MaxSpeed(), Finite(aFigures.MaxReachedSpeed)));
    if (aFigures.NitroUsed)
        stats.SetNumberOfNitroUsed(stats.NumberOfNitroUsed() + 1);
    // This and the following sums use the cleaned values in GameOverInfo rather than the raw
    // figures, so they are meaningful only after FillGameOverInfo.
    stats.SetTotalRaceTime(stats.TotalRaceTime() + Info::RaceTime);
    stats.SetTotalDistanceTravelled(stats.TotalDistanceTravelled() + Info::DistanceTraveled);
    stats.SetMoneyEarned(stats.MoneyEarned() + Info::TotalMoneyEarned);
    stats.SetGoldEarned(stats.GoldEarned() + Info::TotalGoldEarned);
    stats.SetTotalOvertakesTaken(stats.TotalOvertakesTaken() + Info::CloseOvertakes);
    stats.SetNumberOfGamesPlayed(stats.NumberOfGamesPlayed() + 1);

    // A lifetime clock that never ran gives 0, never a division by zero.
    const float raceTime = stats.TotalRaceTime();
    // Distance is kept in kilometres and time in seconds, hence the factor 3600: 4.2 km in 168 s
    // gives 90 km/h. Both are lifetime sums that already include this race.
    const float average = raceTime > 0.0f ? stats.TotalDistanceTravelled() / raceTime * 3600.0f : 0.0f;
    stats.SetAverageSpeed(std::isfinite(average) ? average : 0.0f);

    stats.SetNumberOfCrashes(stats.NumberOfCrashes() + std::max(0, aFigures.NumOfCrash));
    stats.SetReverseDirTime(stats.ReverseDirTime() + Info::OppositeLineSeconds);
    stats.SetHighSpeedTime(stats.HighSpeedTime() + Info::SpeedingSeconds);

    if (Info::MultiplayerWin)
    {
        player.SetMultiplayerRaceWins(player.MultiplayerRaceWins() + 1);
        if (aFigures.FriendRace)
            player.SetFriendMultiplayerRaceWins(player.FriendMultiplayerRaceWins() + 1);
    }

    const int total = Config::GameUtils::DrivePoint::CalculatePlayerDriverPoint().Total;
    Info::DriverScore = total;
    // The race's share is the difference from the stored score, so it must be taken before
    // SetDriverScore overwrites it: 530 after a stored 500 gives 30.
    Info::DriverScoreForRace = total - stats.DriverScore();
    stats.SetDriverScore(total);

    GameServiceInterface& services = GameServiceInterface::Instance();
    services.ReportScore("DRIVER", total);
    services.ReportScore("DISTANCE", std::max(0, aFigures.DistanceMeters));
    services.ReportScore("COMBO", aFigures.MaxOvertakeCombo);
    if (aFigures.Mode == EMode::eMULTIPLAYER)
        services.ReportScore("MULTIPLAYER", player.MultiplayerRaceWins());
    return true;
}

// Takes the score straight from the figures, so it does not depend on GameOverInfo. In the timed
// and endless modes the stored best changes only when beaten, while the board gets the score of
// every race. Other modes report nothing here.
bool GameOverRewards::UpdateHighScores(const RaceFigures& aFigures)
{
    if (!Once(mHighScoresStored, "UpdateHighScores"))
        return false;
    PlayerData& player = PlayerData::Instance();
    const int score = Truncate(Finite(aFigures.Score));
    const bool oneWay = aFigures.Way != GameScenario::EWayType::eTWO_WAY;
    GameServiceInterface& services = GameServiceInterface::Instance();
    switch (aFigures.Mode)
    {
    case EMode::eTIME:
        if (oneWay)
        {
            if (score > player.MaxTimeScoreOneWay())
                player.SetMaxTimeScoreOneWay(score);
            services.ReportScore("TIME_ONE", score);
        }
        else
        {
            if (score > player.MaxTimeScoreTwoWay())
                player.SetMaxTimeScoreTwoWay(score);
            services.ReportScore("TIME_TWO", score);
        }
        break;
    case EMode::eINFINITE:
        if (oneWay)
        {
            if (score > player.MaxInfiniteScoreOneWay())
                player.SetMaxInfiniteScoreOneWay(score);
            services.ReportScore("INFINITE_ONE", score);
        }
        else
        {
            if (score > player.MaxInfiniteScoreTwoWay())
                player.SetMaxInfiniteScoreTwoWay(score);
            services.ReportScore("INFINITE_TWO", score);
        }
        break;
    case EMode::eCARRIER:
        // A mission keeps its own best score, and only a completed run can raise it.
        if (aFigures.MissionCompleted && aFigures.Mission && score > aFigures.Mission->Score())
            aFigures.Mission->SetScore(score);
        break;
    default:
        break;
    }
    return true;
}

bool GameOverRewards::PayWatchedVideo()
{
    // Checked before the once-flag, so a call that comes before the fill, or with nothing earned,
    // does not use up the payment.
    if (!mFilled || Info::TotalMoneyEarned <= 0)
        return false;
    if (!Once(mVideoPaid, "PayWatchedVideo"))
        return false;
    PlayerData::GameStats& stats = PlayerData::Instance().GameStat();
    // Lives until the function returns, so the cash and the statistic are both set within its
    // scope.
    PreferenceTransaction transaction;
    AddCash(Info::TotalMoneyEarned);
    // Adds the video's share to the statistic itself. UpdateStats has to run earlier, since after
    // the doubling below it would count this share again.
    stats.SetMoneyEarned(stats.MoneyEarned() + Info::TotalMoneyEarned);
    // Doubled only after the payment, because the old value is the amount paid: 2640 earned pays
    // 2640 more and then shows 5280.
    Info::TotalMoneyEarned *= 2;
    return true;
}

} // namespace vel
