/*
 * Keeps the lifetime statistics in the scrambled store and moves them to and from the saved blob.
 * The accessors go through four small helpers that add the store password and, on reading, a range
 * check; the GameStats object holds no values itself. Resetting, preloading, saving and restoring
 * walk the STATS table instead, so table and accessors must agree on keys and types. The blob has
 * to be parsed before a restore, and CanDeserialize is meant to be asked before Deserialize starts
 * writing.
 */
#include "game/data/GameStats.h"

#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/StoredRange.h"

#include <array>
#include <memory>

namespace vel
{
namespace
{
using Stats = PlayerData::GameStats;
using Dictionary = PlayerData::SerializableDictionary;

// IsFloat picks the typed helper for the row. It must match the type used by the accessor of the
// same key, or the two would read and write the entry differently.
struct StatRow
{
    std::string_view Key;
    bool IsFloat;
};

// A new statistic needs a row here besides its accessors, or Reset and the blob would miss it.
// Raise the count along with it; a count above the rows given leaves a row with an empty key.
constexpr std::array<StatRow, 15> STATS = {{
    {Stats::TOTALDISTANCETRAVELLED, true},
    {Stats::TOTALOVERTAKESTAKEN, false},
    {Stats::MAXOVERTAKECOMBO, false},
    {Stats::REVERSEDIRTIME, true},
    {Stats::MONEYEARNED, false},
    {Stats::MONEYSPEND, false},
    {Stats::HIGHSPEEDTIME, true},
    {Stats::GOLDEARNED, false},
    {Stats::NUMBEROFGAMESPLAYED, false},
    {Stats::TOTALRACETIME, true},
    {Stats::MAXSPEED, true},
    {Stats::AVERAGESPEED, true},
    {Stats::NUMBEROFCRASHES, false},
    {Stats::NUMBEROFNITROUSED, false},
    {Stats::DRIVERSCORE, false},
}};

// Every statistic is a lifetime total or best: never negative, never near the limits.
float GetFloat(std::string_view aKey)
{
    return StoredRange::Total(aKey, PlayerPrefsCryp::GetFloat(aKey, 0.0f, PlayerData::Password()));
}

// Stores the value as given; the range check comes with the next read.
void SetFloat(std::string_view aKey, float aValue)
{
    PlayerPrefsCryp::SetFloat(aKey, aValue, PlayerData::Password());
}

int GetInt(std::string_view aKey)
{
    return StoredRange::Count(aKey, PlayerPrefsCryp::GetInt(aKey, 0, PlayerData::Password()), 0);
}

void SetInt(std::string_view aKey, int aValue)
{
    PlayerPrefsCryp::SetInt(aKey, aValue, PlayerData::Password());
}
} // namespace

// Built on the first call and shared from then on; C++ makes the initialisation of a local static
// thread-safe.
Stats& Stats::Instance()
{
    static const std::unique_ptr<GameStats> sInstance = std::make_unique<GameStats>();
    return *sInstance;
}

// clang-format off
float Stats::TotalDistanceTravelled() const { return GetFloat(TOTALDISTANCETRAVELLED); }
void Stats::SetTotalDistanceTravelled(float aValue) { SetFloat(TOTALDISTANCETRAVELLED, aValue); }
int Stats::TotalOvertakesTaken() const { return GetInt(TOTALOVERTAKESTAKEN); }
void Stats::SetTotalOvertakesTaken(int aValue) { SetInt(TOTALOVERTAKESTAKEN, aValue); }
int Stats::MaxOvertakeCombo() const { return GetInt(MAXOVERTAKECOMBO); }
// Makes no comparison with the stored best: with 12 stored, passing 8 leaves 8, so the caller
// compares first.
void Stats::SetMaxOvertakeCombo(int aValue) { SetInt(MAXOVERTAKECOMBO, aValue); }
float Stats::ReverseDirTime() const { return GetFloat(REVERSEDIRTIME); }
void Stats::SetReverseDirTime(float aValue) { SetFloat(REVERSEDIRTIME, aValue); }
int Stats::MoneyEarned() const { return GetInt(MONEYEARNED); }
void Stats::SetMoneyEarned(int aValue) { SetInt(MONEYEARNED, aValue); }
int Stats::MoneySpend() const { return GetInt(MONEYSPEND); }
void Stats::SetMoneySpend(int aValue) { SetInt(MONEYSPEND, aValue); }
float Stats::HighSpeedTime() const { return GetFloat(HIGHSPEEDTIME); }
void Stats::SetHighSpeedTime(float aValue) { SetFloat(HIGHSPEEDTIME, aValue); }
int Stats::GoldEarned() const { return GetInt(GOLDEARNED); }
void Stats::SetGoldEarned(int aValue) { SetInt(GOLDEARNED, aValue); }
int Stats::NumberOfGamesPlayed() const { return GetInt(NUMBEROFGAMESPLAYED); }
void Stats::SetNumberOfGamesPlayed(int aValue) { SetInt(NUMBEROFGAMESPLAYED, aValue); }
float Stats::TotalRaceTime() const { return GetFloat(TOTALRACETIME); }
void Stats::SetTotalRaceTime(float aValue) { SetFloat(TOTALRACETIME, aValue); }
float Stats::MaxSpeed() const { return GetFloat(MAXSPEED); }
void Stats::SetMaxSpeed(float aValue) { SetFloat(MAXSPEED, aValue); }
// A stored figure of its own, which new distance or race time leaves unchanged until a caller sets
// it again.
float Stats::AverageSpeed() const { return GetFloat(AVERAGESPEED); }
void Stats::SetAverageSpeed(float aValue) { SetFloat(AVERAGESPEED, aValue); }
int Stats::NumberOfCrashes() const { return GetInt(NUMBEROFCRASHES); }
void Stats::SetNumberOfCrashes(int aValue) { SetInt(NUMBEROFCRASHES, aValue); }
int Stats::NumberOfNitroUsed() const { return GetInt(NUMBEROFNITROUSED); }
void Stats::SetNumberOfNitroUsed(int aValue) { SetInt(NUMBEROFNITROUSED, aValue); }
int Stats::DriverScore() const { return GetInt(DRIVERSCORE); }
void Stats::SetDriverScore(int aValue) { SetInt(DRIVERSCORE, aValue); }
// clang-format on

float Stats::ComputeAverageSpeed() const
{
    const float raceTime = TotalRaceTime();
    // Written as a negation so that NaN is turned away together with 0 before the division.
    if (!(raceTime > 0.0f))
        return 0.0f;
    // Distance per second times 3600: 50 km in 1800 s gives 100 km/h.
    return TotalDistanceTravelled() / raceTime * 3600.0f;
}

void Stats::Reset()
{
    for (const StatRow& row : STATS)
    {
        if (row.IsFloat)
            SetFloat(row.Key, 0.0f);
        else
            SetInt(row.Key, 0);
    }
}

void Stats::ReadAll() const
{
    for (const StatRow& row : STATS)
    {
        if (row.IsFloat)
            static_cast<void>(GetFloat(row.Key));
        else
            static_cast<void>(GetInt(row.Key));
    }
}

void Stats::Serialize()
{
    for (const StatRow& row : STATS)
    {
        // The cast to std::int32_t fixes the stored type to the one Deserialize and CanDeserialize
        // ask for.
        if (row.IsFloat)
            Dictionary::Serialize(row.Key, GetFloat(row.Key));
        else
            Dictionary::Serialize(row.Key, static_cast<std::int32_t>(GetInt(row.Key)));
    }
}

// Each value goes to the store as soon as it is read. If the fifth row is missing, the first four
// keep their restored values and the others their old ones.
void Stats::Deserialize()
{
    constexpr std::string_view OWNER = "Gamestats";
    for (const StatRow& row : STATS)
    {
        if (row.IsFloat)
        {
            const std::optional<float> value = Dictionary::ReadEntry<float>(row.Key, OWNER);
            if (!value)
                return;
            SetFloat(row.Key, *value);
        }
        else
        {
            const std::optional<std::int32_t> value = Dictionary::ReadEntry<std::int32_t>(row.Key, OWNER);
            if (!value)
                return;
            SetInt(row.Key, *value);
        }
    }
}

// Checks the types without writing anything, so a false answer leaves the stored statistics as
// they were.
bool Stats::CanDeserialize()
{
    for (const StatRow& row : STATS)
    {
        const bool valid = row.IsFloat ? Dictionary::GetValueAs<float>(row.Key) != nullptr
                                       : Dictionary::GetValueAs<std::int32_t>(row.Key) != nullptr;
        if (!valid)
            return false;
    }
    return true;
}

} // namespace vel
