/*
 * Fills the statistics panel in one pass from the player's stored data. The statistics are
 * formatted and written first, then some of those texts are copied to the points section, and last
 * the driver points are calculated and written. The order matters because the copies read the
 * labels written before them. Display units affect only the distance and speed texts, never the
 * points.
 */
#include "game/frontend/settings/StatsMenuManager.h"

#include "engine/ui/UILabel.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameStats.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/shell/utils/ZQVUtils.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vel
{
namespace
{
std::string TwoDecimals(float aValue)
{
    // Large enough for the biggest float: 39 digits, the point, two decimals, a sign and the
    // closing zero make 44 characters.
    char text[48];
    std::snprintf(text, sizeof(text), "%.2f", std::isfinite(aValue) ? static_cast<double>(aValue) : 0.0);
    return text;
}

std::string HourText(float aSeconds)
{
    // Part seconds are dropped, so 59.9 counts as 59. Negative, NaN and infinite times become 0
    // before the cast, as converting a non-finite value to an integer is undefined.
    const double whole = std::isfinite(aSeconds) && aSeconds > 0.0f ? std::floor(aSeconds) : 0.0;
    return ZQVUtils::Instance().LongSecondsToTime_Hour(static_cast<std::int64_t>(whole));
}

void Write(const Ref<UILabel>& aLabel, const std::string& aText)
{
    if (UILabel* label = aLabel.Get())
        label->SetText(aText);
}

void Copy(const Ref<UILabel>& aTo, const Ref<UILabel>& aFrom)
{
    // A missing source leaves the target's old text in place.
    if (const UILabel* from = aFrom.Get())
        Write(aTo, from->Text());
}
} // namespace

void StatsMenuManager::Initialize()
{
    const PlayerData& data = PlayerData::Instance();
    const PlayerData::GameStats& stats = data.GameStat();
    // A divisor, not a multiplier: a stored distance of 160 shows as 100.00 in imperial units and
    // 160.00 otherwise.
    const float unit = data.UnitSystem() == EUnitSystem::eImperial ? MILES_FACTOR : 1.0f;

    Write(StatsTotalDistanceValueLabel, TwoDecimals(stats.TotalDistanceTravelled() / unit));
    Write(StatsTotalOvertakesValueLabel, std::to_string(stats.TotalOvertakesTaken()));
    Write(StatsTotalComboValueLabel, std::to_string(stats.MaxOvertakeCombo()));
    Write(StatsReverseDirTimeValueLabel, HourText(stats.ReverseDirTime()));
    Write(StatsHighSpeedTimeValueLabel, HourText(stats.HighSpeedTime()));
    Write(StatsMultiplayerRaceWinValueLabel, std::to_string(data.MultiplayerRaceWins()));
    Write(StatsMoneyEarnedValueLabel, std::to_string(stats.MoneyEarned()));
    Write(StatsMoneySpendValueLabel, std::to_string(stats.MoneySpend()));
    Write(StatsCoinEarnedValueLabel, std::to_string(stats.GoldEarned()));
    Write(StatsNumberOfGamesPlayedValueLabel, std::to_string(stats.NumberOfGamesPlayed()));
    Write(StatsTotalRaceTimeValueLabel, HourText(stats.TotalRaceTime()));
    Write(StatsMaxSpeedValueLabel, TwoDecimals(stats.MaxSpeed() / unit));
    Write(StatsAverageSpeedValueLabel, TwoDecimals(stats.AverageSpeed() / unit));
    Write(StatsNumberOfCrashesValueLabel, std::to_string(stats.NumberOfCrashes()));
    Write(StatsNumberOfNitroUsedValueLabel, std::to_string(stats.NumberOfNitroUsed()));

    // Stays 0 when the current stage has no entry. The level label then keeps its earlier text,
    // and the points are calculated with level 0.
    int careerLevel = 0;
    if (const PlayerData::CarrierInfo* mission =
            PlayerData::CarrierInfo::FindCarrierInfo(data.CurrentCarrierStage()))
    {
        careerLevel = mission->Index;
        Write(PointCarrierLevelValueLabel, std::to_string(careerLevel));
    }

    // Copying the finished text keeps both sections the same in rounding and units.
    Copy(PointTotalDistanceValueLabel, StatsTotalDistanceValueLabel);
    Copy(PointTotalOvertakesValueLabel, StatsTotalOvertakesValueLabel);
    Copy(PointTotalComboValueLabel, StatsTotalComboValueLabel);
    Copy(PointReverseDirTimeValueLabel, StatsReverseDirTimeValueLabel);
    Copy(PointMultiplayerRaceWinValueLabel, StatsMultiplayerRaceWinValueLabel);
    Copy(PointMoneyEarnedValueLabel, StatsMoneyEarnedValueLabel);
    Copy(PointCoinEarnedValueLabel, StatsCoinEarnedValueLabel);

    // Takes the stored distance without the unit divisor, so switching between miles and
    // kilometres does not change the player's points.
    const auto points = Config::GameUtils::DrivePoint::CalculateDriverPoint(
        stats.TotalDistanceTravelled(), stats.TotalOvertakesTaken(), stats.MaxOvertakeCombo(),
        stats.ReverseDirTime(), data.MultiplayerRaceWins(), stats.MoneyEarned(), stats.GoldEarned(),
        careerLevel);
    Write(PointTotalDistanceLabel, std::to_string(points.TotalDistance));
    Write(PointTotalOvertakesLabel, std::to_string(points.TotalOvertake));
    Write(PointTotalComboLabel, std::to_string(points.MaxCombo));
    Write(PointReverseDirTimeLabel, std::to_string(points.ReverseDirTime));
    Write(PointCarrierLevelLabel, std::to_string(points.CarrierLevel));
    Write(PointMultiplayerRaceWinLabel, std::to_string(points.MultiplayerRaceWins));
    Write(PointMoneyEarnedLabel, std::to_string(points.MoneyEarned));
    // Despite its name, this label shows the points for gold earned.
    Write(CoinEarnedSpendLabel, std::to_string(points.GoldEarned));
    Write(PointTotalPointLabel, std::to_string(points.Total));
}

} // namespace vel
