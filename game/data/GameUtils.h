#pragma once

#include "game/data/CarrierInfo.h"

#include <string>

namespace vel::Config::GameUtils
{

// The active scene shows cars rather than races them (build index 0, 1 or 8).
bool IsGarageScene();

// The driver score from the lifetime statistics.
namespace DrivePoint
{
struct DriverPointComponents
{
    int TotalDistance = 0;
    int TotalOvertake = 0;
    int MaxCombo = 0;
    int ReverseDirTime = 0;
    int MultiplayerRaceWins = 0;
    int MoneyEarned = 0;
    int GoldEarned = 0;
    int CarrierLevel = 0;
    int Total = 0;
};

DriverPointComponents CalculateDriverPoint(float aTotalDistance, int aTotalOvertake, int aMaxCombo,
                                           float aReverseDirTime, int aMultiplayerRaceWin, int aMoneyEarned,
                                           int aGoldEarned, int aCarrierLevel);
// The player's score from the stored statistics, online wins and furthest mission (0 when
// that mission is not in the catalogue).
DriverPointComponents CalculatePlayerDriverPoint();

// A non-finite figure counts 0; every component is kept inside the int range.
int TotalDistancePoint(float aTotalDistance);
int TotalOvertakePoint(int aTotalOvertake);
int MaxComboPoint(int aMaxCombo);
int ReverseDirTimePoint(float aReverseDirTime);
int MultiplayerRaceWinPoint(int aMultiplayerRaceWin);
int MoneyEarnedPoint(int aMoneyEarned);
int GoldEarnedPoint(int aCoinEarned);
int CarrierLevelPoint(int aCarrierLevel);
} // namespace DrivePoint

} // namespace vel::Config::GameUtils
