#pragma once

#include "game/data/PlayerData.h"

#include <string_view>

namespace vel
{

// The fifteen lifetime statistics, each under its fixed key of the scrambled store.
class PlayerData::GameStats
{
public:
    static constexpr std::string_view TOTALDISTANCETRAVELLED = "34d80394";
    static constexpr std::string_view TOTALOVERTAKESTAKEN = "123xj6ffzr";
    static constexpr std::string_view MAXOVERTAKECOMBO = "1d25j6gfkr";
    static constexpr std::string_view REVERSEDIRTIME = "74gah21rszpf";
    static constexpr std::string_view MONEYEARNED = "2a5x2191xxx";
    static constexpr std::string_view MONEYSPEND = "6638cwggx";
    static constexpr std::string_view HIGHSPEEDTIME = "7ch3azof";
    static constexpr std::string_view GOLDEARNED = "2a4f9j35ff";
    static constexpr std::string_view NUMBEROFGAMESPLAYED = "2xu8db2710";
    static constexpr std::string_view TOTALRACETIME = "1u3q42rw";
    static constexpr std::string_view MAXSPEED = "xn4662plugsa";
    static constexpr std::string_view AVERAGESPEED = "edgn9o7b";
    static constexpr std::string_view NUMBEROFCRASHES = "4g4iixwq80";
    static constexpr std::string_view NUMBEROFNITROUSED = "39484gor01";
    static constexpr std::string_view DRIVERSCORE = "2fm5lrqtyon";

    static GameStats& Instance();

    float TotalDistanceTravelled() const;
    void SetTotalDistanceTravelled(float aValue);
    int TotalOvertakesTaken() const;
    void SetTotalOvertakesTaken(int aValue);
    int MaxOvertakeCombo() const;
    void SetMaxOvertakeCombo(int aValue);
    float ReverseDirTime() const;
    void SetReverseDirTime(float aValue);
    int MoneyEarned() const;
    void SetMoneyEarned(int aValue);
    int MoneySpend() const;
    void SetMoneySpend(int aValue);
    float HighSpeedTime() const;
    void SetHighSpeedTime(float aValue);
    int GoldEarned() const;
    void SetGoldEarned(int aValue);
    int NumberOfGamesPlayed() const;
    void SetNumberOfGamesPlayed(int aValue);
    float TotalRaceTime() const;
    void SetTotalRaceTime(float aValue);
    float MaxSpeed() const;
    void SetMaxSpeed(float aValue);
    float AverageSpeed() const;
    void SetAverageSpeed(float aValue);
    int NumberOfCrashes() const;
    void SetNumberOfCrashes(int aValue);
    int NumberOfNitroUsed() const;
    void SetNumberOfNitroUsed(int aValue);
    int DriverScore() const;
    void SetDriverScore(int aValue);

    // Kilometres per hour from the stored distance and race time; 0 while no race time is stored.
    float ComputeAverageSpeed() const;

    void Reset();
    // Reads every statistic once, so later reads and writes find them cached.
    void ReadAll() const;
    void Serialize();
    // Restores from the parsed blob in table order; the first missing or mistyped entry ends it.
    void Deserialize();
    // Whether the parsed blob holds all fifteen statistics with their types.
    static bool CanDeserialize();
};

} // namespace vel
