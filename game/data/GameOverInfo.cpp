/*
 * Puts the shared race result record back to its starting values, in two separate steps so that
 * the online quit flags can outlive a general reset.
 */
#include "game/data/GameOverInfo.h"

namespace vel::Config::Game
{

// The values repeat the initialisers in the class by hand; a new field needs its line here too, or
// it carries over into the next race.
void GameOverInfo::Reset()
{
    DistanceTraveled = 0.0f;
    SpeedingSeconds = 0.0f;
    CloseOvertakes = 0;
    OppositeLineSeconds = 0.0f;
    MissionCompleted = "--";
    RaceTime = 0.0f;
    DistanceTravelledMoney = 0;
    SpeedingMoney = 0;
    CloseOvertakeMoney = 0;
    OppositeLineMoney = 0;
    MissionCompletedMoney = 0;
    TotalMoney = 0;
    TotalMoneyBonus1 = 0;
    TotalMoneyBonus2 = 0;
    Bonus1String.clear();
    Bonus2String.clear();
    Score = 0;
    DriverScore = 0;
    DriverScoreForRace = 0;
    GameOverType.clear();
    CashDoubler = false;
    TotalMoneyEarned = 0;
    TotalGoldEarned = 0;
    TotalOnlineCoinEarned = 0;
    isMultiplayerRace = false;
    MultiplayerWin = false;
    // Gives up this record's share of the pictures; each is freed once no other owner holds it.
    PlayerAvatar.reset();
    OpponentAvatar.reset();
    VehiclePictures.reset();
    PlayerName.clear();
    OpponentName.clear();
    PlayerVehicleName.clear();
    OpponentVehicleName.clear();
}

void GameOverInfo::ResetMultiplayer()
{
    QuitPenaltyMultiplayer = false;
    MultiplayerCancelled = false;
}

} // namespace vel::Config::Game
