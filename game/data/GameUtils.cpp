/*
 * Builds the texts that describe a career mission, recognises the garage scenes and works out the
 * driver score. For the score, the stored statistics are gathered first, then turned into points
 * one component at a time, and the points are added up at the end. The conversions share ToPoints,
 * which makes a double fit an int. Nothing is stored here; results go back through return values
 * and output parameters.
 */
#include "game/data/GameUtils.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/TextUtils.h"
#include "game/data/GameStats.h"
#include "game/localisation/LocalizedStringBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vel::Config::GameUtils
{
namespace
{
using Kind = PlayerData::CarrierInfo::ECarrierInfoType;

// Rounded factor, so the mileage shown is approximate: 8 km becomes 5 miles.
constexpr float KM_PER_MILE = 1.6f;

int ToPoints(double aValue)
{
    // std::clamp would hand NaN back unchanged, and converting NaN to int is undefined, so it has
    // to stop here.
    if (!std::isfinite(aValue))
        return 0;
    // Both int limits are exact in a double. The cast then drops any fraction, so 2.9 gives 2.
    return static_cast<int>(std::clamp(aValue, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Rounds up before the limits apply, so a started point counts in full: 2.1 gives 3.
int CeilPoints(double aValue)
{
    return ToPoints(std::ceil(aValue));
}
} // namespace

// Overwrites every output whatever the mission type; only oRaceInfo depends on it.
void GetCarrierModeStrings(const PlayerData::CarrierInfo& aCarrierInfo, std::string& oRaceInfo,
                           std::string& oPriceText, std::string& oPrice, std::string& oBonusText,
                           std::string& oBonus, bool& oBonusIsOnlineCredit)
{
    // Cleared first because a type outside the four cases below would otherwise leave the caller's
    // old text in place.
    oRaceInfo.clear();
    oPriceText = LocalizedStringBuilder::FinishLevel();
    oPrice = std::to_string(aCarrierInfo.Price);
    oBonus = std::to_string(aCarrierInfo.Bonus);
    oBonusIsOnlineCredit = aCarrierInfo.BonusIsOnlineCredit;

    // Metres to kilometres. The unit texts start with a space, ready to follow the number.
    float distance = static_cast<float>(aCarrierInfo.Distance) / 1000.0f;
    std::string unit = " KM";
    if (PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial)
    {
        distance /= KM_PER_MILE;
        unit = " MIL";
    }
    const std::string distanceText = TextUtils::FormatFloat(distance, "##.#");
    const std::string timeText = std::to_string(aCarrierInfo.Time);
    oBonusText = LocalizedStringBuilder::FinishLevelBonus(aCarrierInfo.BonusTime);

    switch (aCarrierInfo.Type)
    {
    case Kind::eCheckPoint:
        oRaceInfo = LocalizedStringBuilder::ReachCheckpointsInTime();
        break;
    case Kind::eTime:
        oRaceInfo = LocalizedStringBuilder::DriveDistanceInTime(distanceText, unit, timeText);
        break;
    case Kind::eOvertake:
        oRaceInfo =
            LocalizedStringBuilder::OvertakeVehiclesInTime(std::to_string(aCarrierInfo.Count), timeText);
        break;
    case Kind::ePointBased:
        oRaceInfo = LocalizedStringBuilder::MakePointsInTime(std::to_string(aCarrierInfo.Count), timeText);
        break;
    }
}

bool IsGarageScene()
{
    const Scene* scene = SceneManager::ActiveScene();
    // With no active scene there is no build index to ask for, and the answer is false.
    if (scene == nullptr)
        return false;
    const int index = scene->BuildIndex();
    return index == 0 || index == 1 || index == 8;
}

namespace DrivePoint
{
int TotalDistancePoint(float aTotalDistance)
{
    return CeilPoints(aTotalDistance);
}

int TotalOvertakePoint(int aTotalOvertake)
{
    return aTotalOvertake;
}

// Multiplied as a double because the product can exceed an int: a combo of 30,000,000 would make
// 3,000,000,000 points and is held at 2,147,483,647.
int MaxComboPoint(int aMaxCombo)
{
    return ToPoints(static_cast<double>(aMaxCombo) * 100.0);
}

// One point for each started hundred: 250 gives 2.5, rounded up to 3.
int ReverseDirTimePoint(float aReverseDirTime)
{
    return CeilPoints(aReverseDirTime * 0.01f);
}

int MultiplayerRaceWinPoint(int aMultiplayerRaceWin)
{
    return ToPoints(static_cast<double>(aMultiplayerRaceWin) * 5.0);
}

// One point for each started hundred of money, so 12345 earns 124.
int MoneyEarnedPoint(int aMoneyEarned)
{
    return CeilPoints(static_cast<float>(aMoneyEarned) * 0.01f);
}

int GoldEarnedPoint(int aCoinEarned)
{
    return ToPoints(static_cast<double>(aCoinEarned) * 50.0);
}

int CarrierLevelPoint(int aCarrierLevel)
{
    return ToPoints(static_cast<double>(aCarrierLevel) * 200.0);
}

// For example, distance 120.5, 300 overtakes, combo 12, reverse time 250, 4 wins, money 12345,
// gold 10 and level 3 give 121 + 300 + 1200 + 3 + 20 + 124 + 500 + 600 = 2868.
DriverPointComponents CalculateDriverPoint(float aTotalDistance, int aTotalOvertake, int aMaxCombo,
                                           float aReverseDirTime, int aMultiplayerRaceWin, int aMoneyEarned,
                                           int aGoldEarned, int aCarrierLevel)
{
    DriverPointComponents points;
    points.TotalDistance = TotalDistancePoint(aTotalDistance);
    points.TotalOvertake = TotalOvertakePoint(aTotalOvertake);
    points.MaxCombo = MaxComboPoint(aMaxCombo);
    points.ReverseDirTime = ReverseDirTimePoint(aReverseDirTime);
    points.MultiplayerRaceWins = MultiplayerRaceWinPoint(aMultiplayerRaceWin);
    points.MoneyEarned = MoneyEarnedPoint(aMoneyEarned);
    points.GoldEarned = GoldEarnedPoint(aGoldEarned);
    points.CarrierLevel = CarrierLevelPoint(aCarrierLevel);
    // Added as doubles because components that each fit an int can overflow one together; the sum
    // is limited afterwards.
    const double total = static_cast<double>(points.TotalDistance) + points.TotalOvertake + points.MaxCombo +
                         points.ReverseDirTime + points.MultiplayerRaceWins + points.MoneyEarned +
                         points.GoldEarned + points.CarrierLevel;
    points.Total = ToPoints(total);
    return points;
}

DriverPointComponents CalculatePlayerDriverPoint()
{
    const PlayerData& data = PlayerData::Instance();
    const PlayerData::GameStats& stats = data.GameStat();
    // The stored stage is a name, so it needs a lookup to get the index that counts as the level.
    const PlayerData::CarrierInfo* furthest =
        PlayerData::CarrierInfo::FindCarrierInfo(data.CurrentCarrierStage());
    return CalculateDriverPoint(stats.TotalDistanceTravelled(), stats.TotalOvertakesTaken(),
                                stats.MaxOvertakeCombo(), stats.ReverseDirTime(), data.MultiplayerRaceWins(),
                                stats.MoneyEarned(), stats.GoldEarned(),
                                furthest != nullptr ? furthest->Index : 0);
}
} // namespace DrivePoint

} // namespace vel::Config::GameUtils
