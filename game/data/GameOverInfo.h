#pragma once

#include <memory>
#include <string>

namespace vel
{

class UIAtlas;
struct UIImage;

namespace Config::Game
{

// The results of the race just finished, carried from the race controller to the results
// screen and the statistics update. One record for the whole run.
class GameOverInfo
{
public:
    // Back to the initial state, except the two online quit flags.
    static void Reset();
    // Clears the two online quit flags.
    static void ResetMultiplayer();

    static inline float DistanceTraveled = 0.0f;
    static inline float SpeedingSeconds = 0.0f;
    static inline int CloseOvertakes = 0;
    static inline float OppositeLineSeconds = 0.0f;
    static inline std::string MissionCompleted = "--";
    static inline float RaceTime = 0.0f;
    static inline int DistanceTravelledMoney = 0;
    static inline int SpeedingMoney = 0;
    static inline int CloseOvertakeMoney = 0;
    static inline int OppositeLineMoney = 0;
    static inline int MissionCompletedMoney = 0;
    static inline int TotalMoney = 0;
    static inline int TotalMoneyBonus1 = 0;
    static inline int TotalMoneyBonus2 = 0;
    static inline std::string Bonus1String;
    static inline std::string Bonus2String;
    static inline int Score = 0;
    static inline int DriverScore = 0;
    static inline int DriverScoreForRace = 0;
    static inline std::string GameOverType;
    static inline bool CashDoubler = false;
    static inline int TotalMoneyEarned = 0;
    static inline int TotalGoldEarned = 0;
    static inline int TotalOnlineCoinEarned = 0;
    static inline bool isMultiplayerRace = false;
    static inline bool MultiplayerWin = false;
    // The pre-race panel's pictures: the players' and, in VehiclePictures, both cars (sprites
    // named as in UIMultiplayerStartMenu).
    static inline std::shared_ptr<UIImage> PlayerAvatar;
    static inline std::shared_ptr<UIImage> OpponentAvatar;
    static inline std::shared_ptr<UIAtlas> VehiclePictures;
    static inline std::string PlayerName;
    static inline std::string OpponentName;
    static inline std::string PlayerVehicleName;
    static inline std::string OpponentVehicleName;
    static inline bool QuitPenaltyMultiplayer = false;
    static inline bool MultiplayerCancelled = false;
};

} // namespace Config::Game

} // namespace vel
