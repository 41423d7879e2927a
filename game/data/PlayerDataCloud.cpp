// The cloud-save blob of PlayerData and the reset to first-run values.
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/VehicleInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <variant>

namespace vel
{
namespace
{
namespace Keys = PlayerDataKeys;
using Dictionary = PlayerData::SerializableDictionary;

// How a restored number is kept inside its valid range.
enum class ERange
{
    // Restored exactly as the blob holds it; a ValueRow that names no range gets this.
    eAny,
    // Below 0 is restored as 0 (money, gold, credits, counters).
    eNotNegative,
    // Outside [Min, Max] (an enumeration) is not restored: the device keeps its value.
    eEnumeration,
    // Clamped into [0, 1] (volume levels).
    eUnit
};

// The getter and setter of one switch. Which of the five access types a row carries also fixes the
// type of its blob entry: SerializeRow, RowIsRestorable and RestoreRow each choose their branch by
// it.
struct BoolAccess
{
    bool (PlayerData::*Get)() const;
    void (PlayerData::*Set)(bool);
};

// The exact pointer types pick the int overload where PlayerData has two setters of one name, as
// with SetLanguage(int) and SetLanguage(ELanguage). The value goes through the blob as
// std::int32_t.
struct IntAccess
{
    int (PlayerData::*Get)() const;
    void (PlayerData::*Set)(int);
};

struct FloatAccess
{
    float (PlayerData::*Get)() const;
    void (PlayerData::*Set)(float);
};

struct LongAccess
{
    std::int64_t (PlayerData::*Get)() const;
    void (PlayerData::*Set)(std::int64_t);
};

// The getter returns a string by value while the setter takes a view, so SerializeRow hands over a
// view of a temporary that lives only until its Serialize call ends.
struct TextAccess
{
    std::string (PlayerData::*Get)() const;
    void (PlayerData::*Set)(std::string_view);
};

using Access = std::variant<BoolAccess, IntAccess, FloatAccess, LongAccess, TextAccess>;

// Ties one store key to its accessors, and the same key names the entry in the blob. VALUE_ROWS is
// sized by hand: when a row is added or removed the count 56 must follow, because a count too
// large leaves default rows with an empty key and null member pointers, and one too small does not
// compile.
struct ValueRow
{
    std::string_view Key;
    Access Accessor;
    ERange Range = ERange::eAny;
    // Both bounds are inclusive and read only for eEnumeration. CAMERA_MODE has 1 and 4, so 1 and
    // 4 pass while 0 and 5 are left out.
    int Min = 0;
    int Max = 0;
};

using P = PlayerData;

// The player values of the blob, in blob order.
const std::array<ValueRow, 56> VALUE_ROWS = {{
    {Keys::MIRRORS_ENABLED, BoolAccess{&P::MirrorsEnabled, &P::SetMirrorsEnabled}},
    {Keys::FLOATING_DASHBOARD_ENABLED,
     BoolAccess{&P::FloatingDashboardEnabled, &P::SetFloatingDashboardEnabled}},
    {Keys::SOUND_ENABLED, BoolAccess{&P::SoundEnabled, &P::SetSoundEnabled}},
    {Keys::MUSIC_ENABLED, BoolAccess{&P::MusicEnabled, &P::SetMusicEnabled}},
    {Keys::SOUND_LEVEL, FloatAccess{&P::SoundLevel, &P::SetSoundLevel}, ERange::eUnit},
    {Keys::MUSIC_LEVEL, FloatAccess{&P::MusicLevel, &P::SetMusicLevel}, ERange::eUnit},
    {Keys::LANGUAGE, IntAccess{&P::Language, &P::SetLanguage}, ERange::eEnumeration, 0, 7},
    {Keys::FIRST_PLAYED_VERSION_BUILD,
     LongAccess{&P::FirstPlayedVersionBuild, &P::SetFirstPlayedVersionBuild}},
    {Keys::FIRST_PLAYED_VERSION, IntAccess{&P::FirstPlayedVersion, &P::SetFirstPlayedVersion}},
    {Keys::FIRST_PLAYED_DATE, IntAccess{&P::FirstPlayedDate, &P::SetFirstPlayedDate}},
    {Keys::SELECTED_VEHICLE_NAME, TextAccess{&P::SelectedVehicleName, &P::SetSelectedVehicleName}},
    {Keys::CONTROLLER_MODE, IntAccess{&P::ControllerMode, &P::SetControllerMode}, ERange::eEnumeration, 0, 5},
    {Keys::CONTROLLER_SENSITIVITY, FloatAccess{&P::ControllerSensitivity, &P::SetControllerSensitivity}},
    {Keys::AUTOMATIC_THROTTLE, BoolAccess{&P::AutomaticThrottle, &P::SetAutomaticThrottle}},
    {Keys::CASH, IntAccess{&P::Cash, &P::SetCash}, ERange::eNotNegative},
    {Keys::GOLD, IntAccess{&P::Gold, &P::SetGold}, ERange::eNotNegative},
    {Keys::KEY, IntAccess{&P::Key, &P::SetKey}, ERange::eNotNegative},
    {Keys::DESERT_TRACK_ENABLED, BoolAccess{&P::DesertTrackEnabled, &P::SetDesertTrackEnabled}},
    {Keys::CITY_TRACK_ENABLED, BoolAccess{&P::CityTrackEnabled, &P::SetCityTrackEnabled}},
    {Keys::HIGHWAY_EVENING_ENABLED, BoolAccess{&P::HighwayEveningEnabled, &P::SetHighwayEveningEnabled}},
    {Keys::HIGHWAY_NIGHT_ENABLED, BoolAccess{&P::HighwayNightEnabled, &P::SetHighwayNightEnabled}},
    {Keys::DESERT_EVENING_ENABLED, BoolAccess{&P::DesertEveningEnabled, &P::SetDesertEveningEnabled}},
    {Keys::DESERT_NIGHT_ENABLED, BoolAccess{&P::DesertNightEnabled, &P::SetDesertNightEnabled}},
    {Keys::CITY_EVENING_ENABLED, BoolAccess{&P::CityEveningEnabled, &P::SetCityEveningEnabled}},
    {Keys::CITY_NIGHT_ENABLED, BoolAccess{&P::CityNightEnabled, &P::SetCityNightEnabled}},
    {Keys::CURRENT_CARRIER_STAGE, TextAccess{&P::CurrentCarrierStage, &P::SetCurrentCarrierStage}},
    {Keys::SELECTED_CARRIER_STAGE, TextAccess{&P::SelectedCarrierStage, &P::SetSelectedCarrierStage}},
    {Keys::CAMERA_MODE, IntAccess{&P::CameraMode, &P::SetCameraMode}, ERange::eEnumeration, 1, 4},
    {Keys::FREE_CASH_TWITTER, BoolAccess{&P::FreeCashTwitter, &P::SetFreeCashTwitter}},
    {Keys::FREE_CASH_FACEBOOK, BoolAccess{&P::FreeCashFacebook, &P::SetFreeCashFacebook}},
    {Keys::FREE_CASH_YOUTUBE, BoolAccess{&P::FreeCashYoutube, &P::SetFreeCashYoutube}},
    {Keys::TOTAL_RACE_INSTANCE, IntAccess{&P::TotalRaceInstance, &P::SetTotalRaceInstance}},
    {Keys::SHOW_TUTORIAL, BoolAccess{&P::ShowTutorial, &P::SetShowTutorial}},
    {Keys::MULTIPLAYER_RACE_WINS, IntAccess{&P::MultiplayerRaceWins, &P::SetMultiplayerRaceWins},
     ERange::eNotNegative},
    {Keys::FRIEND_MULTIPLAYER_RACE_WINS,
     IntAccess{&P::FriendMultiplayerRaceWins, &P::SetFriendMultiplayerRaceWins}, ERange::eNotNegative},
    {Keys::SAVED_TO_CLOUD_DATE, TextAccess{&P::SavedToCloudDate, &P::SetSavedToCloudDate}},
    {Keys::LAST_LEVEL, TextAccess{&P::LastLevel, &P::SetLastLevel}},
    {Keys::LAST_WAY_TYPE, IntAccess{&P::LastWayType, &P::SetLastWayType}, ERange::eEnumeration, 1, 2},
    {Keys::LAST_MULTI_RACE_TYPE, IntAccess{&P::LastMultiRaceType, &P::SetLastMultiRaceType},
     ERange::eEnumeration, 1, 2},
    {Keys::LAST_TIME_OF_DAY, IntAccess{&P::LastTimeOfDay, &P::SetLastTimeOfDay}, ERange::eEnumeration, 1, 3},
    {Keys::LAST_MODE_TYPE, IntAccess{&P::LastModeType, &P::SetLastModeType}, ERange::eEnumeration, 1, 5},
    {Keys::AUTOMATIC_TRANSMISSION, BoolAccess{&P::AutomaticTransmission, &P::SetAutomaticTransmission}},
    {Keys::DRIVE_ON_LEFT, BoolAccess{&P::DriveOnLeft, &P::SetDriveOnLeft}},
    {Keys::SHOW_FPS, BoolAccess{&P::ShowFPS, &P::SetShowFPS}},
    {Keys::SHOW_BLOOD, BoolAccess{&P::ShowBlood, &P::SetShowBlood}},
    {Keys::UNITS, IntAccess{&P::Units, &P::SetUnits}, ERange::eEnumeration, 0, 1},
    {Keys::DAILY_BONUS_CURRENT_DAY, IntAccess{&P::DailyBonusCurrentDay, &P::SetDailyBonusCurrentDay}},
    {Keys::DAILY_BONUS_CURRENT_TIME, LongAccess{&P::DailyBonusCurrentTime, &P::SetDailyBonusCurrentTime}},
    {Keys::DAILY_BONUS_BONUS_DAY, IntAccess{&P::DailyBonusBonusDay, &P::SetDailyBonusBonusDay}},
    {Keys::MAX_INFINITE_SCORE_ONE_WAY, IntAccess{&P::MaxInfiniteScoreOneWay, &P::SetMaxInfiniteScoreOneWay}},
    {Keys::MAX_INFINITE_SCORE_TWO_WAY, IntAccess{&P::MaxInfiniteScoreTwoWay, &P::SetMaxInfiniteScoreTwoWay}},
    {Keys::MAX_TIME_SCORE_ONE_WAY, IntAccess{&P::MaxTimeScoreOneWay, &P::SetMaxTimeScoreOneWay}},
    {Keys::MAX_TIME_SCORE_TWO_WAY, IntAccess{&P::MaxTimeScoreTwoWay, &P::SetMaxTimeScoreTwoWay}},
    {Keys::RATE_US_STATUS, IntAccess{&P::RateUsStatus, &P::SetRateUsStatus}},
    {Keys::LAST_RATE_US_WARN_NUM_GAME_PLAYED,
     IntAccess{&P::LastRateUsWarnNumGamePlayed, &P::SetLastRateUsWarnNumGamePlayed}},
    {Keys::MULTI_PLAYER_RACE_COIN, IntAccess{&P::MultiPlayerRaceCoin, &P::SetMultiPlayerRaceCoin},
     ERange::eNotNegative},
}};

// Merges the lambdas given to it into one object with all their call operators, so std::visit
// picks the branch by the access type. An access type added to the variant without a lambda in
// each visit stops the build.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};

void SerializeRow(PlayerData& aData, const ValueRow& aRow)
{
    std::visit(
        Overloaded{
            [&](const BoolAccess& aAccess) { Dictionary::Serialize(aRow.Key, (aData.*aAccess.Get)()); },
            [&](const IntAccess& aAccess)
            { Dictionary::Serialize(aRow.Key, static_cast<std::int32_t>((aData.*aAccess.Get)())); },
            [&](const FloatAccess& aAccess) { Dictionary::Serialize(aRow.Key, (aData.*aAccess.Get)()); },
            [&](const LongAccess& aAccess) { Dictionary::Serialize(aRow.Key, (aData.*aAccess.Get)()); },
            [&](const TextAccess& aAccess)
            { Dictionary::Serialize(aRow.Key, std::string_view((aData.*aAccess.Get)())); },
        },
        aRow.Accessor);
}

// Whether the parsed blob holds the row's entry with the row's type.
bool RowIsRestorable(const ValueRow& aRow)
{
    const Dictionary::Value* value = Dictionary::GetValue(aRow.Key);
    if (value == nullptr)
        return false;
    // The held type must match exactly, with no conversion: a std::int64_t under an IntAccess row
    // counts as mistyped. Ranges are not judged here, so a LANGUAGE of 9 passes and is dropped
    // later by RestoreInt.
    return std::visit(
        Overloaded{
            [&](const BoolAccess&) { return std::holds_alternative<bool>(*value); },
            [&](const IntAccess&) { return std::holds_alternative<std::int32_t>(*value); },
            [&](const FloatAccess&) { return std::holds_alternative<float>(*value); },
            [&](const LongAccess&) { return std::holds_alternative<std::int64_t>(*value); },
            [&](const TextAccess&) { return std::holds_alternative<std::string>(*value); },
        },
        aRow.Accessor);
}

// Applies the row's range before calling the setter. A CASH of -5 is written as 0; a CAMERA_MODE
// of 7 never reaches its setter, and the remaining rows are still restored.
void RestoreInt(PlayerData& aData, const ValueRow& aRow, const IntAccess& aAccess, int aValue)
{
    int value = aValue;
    if (aRow.Range == ERange::eNotNegative && value < 0)
    {
        Log::Warning("PlayerData: restored " + std::string(aRow.Key) + " was negative; 0 is kept");
        value = 0;
    }
    if (aRow.Range == ERange::eEnumeration && (value < aRow.Min || value > aRow.Max))
    {
        Log::Warning("PlayerData: restored " + std::string(aRow.Key) +
                     " is outside its range; the device's value stays");
        return;
    }
    (aData.*aAccess.Set)(value);
}

// Call it only for a row that RowIsRestorable accepted against the same parsed blob: the entry is
// dereferenced without a null test, and std::get throws std::bad_variant_access when the type
// differs.
void RestoreRow(PlayerData& aData, const ValueRow& aRow)
{
    const Dictionary::Value& value = *Dictionary::GetValue(aRow.Key);
    std::visit(
        Overloaded{
            [&](const BoolAccess& aAccess) { (aData.*aAccess.Set)(std::get<bool>(value)); },
            [&](const IntAccess& aAccess)
            { RestoreInt(aData, aRow, aAccess, std::get<std::int32_t>(value)); },
            [&](const FloatAccess& aAccess)
            {
                float number = std::get<float>(value);
                // SOUND_LEVEL and MUSIC_LEVEL are the rows with eUnit: 1.7 is written as 1 and
                // -0.2 as 0. CONTROLLER_SENSITIVITY has no such range and goes through unchanged.
                if (aRow.Range == ERange::eUnit)
                    number = std::clamp(number, 0.0f, 1.0f);
                (aData.*aAccess.Set)(number);
            },
            [&](const LongAccess& aAccess) { (aData.*aAccess.Set)(std::get<std::int64_t>(value)); },
            [&](const TextAccess& aAccess) { (aData.*aAccess.Set)(std::get<std::string>(value)); },
        },
        aRow.Accessor);
}

// Answers false in every case, so a check can log and leave in one statement. Its message says
// nothing was restored, so it belongs only before the first write.
bool Refuse(std::string_view aReason)
{
    Log::Warning("ZXC exception SetSaveGameData: " + std::string(aReason) + "; nothing was restored");
    return false;
}
} // namespace

std::vector<std::uint8_t> PlayerData::GetSaveGameData()
{
    // Dictionary's functions are static and work on shared state, so entries of an earlier save or
    // load must go before this save adds its own.
    Dictionary::Clear();
    VehicleInfo::Serialize();
    CarrierInfo::Serialize();
    GameStat().Serialize();
    for (const ValueRow& row : VALUE_ROWS)
        SerializeRow(*this, row);
    return Dictionary::GetByteArray();
}

// Works in two passes over the shared dictionary: first every group is only asked whether it can
// be restored, then all are written. A blob with good car records but no GOLD entry is refused in
// the row loop, before VehicleInfo::Deserialize is reached.
bool PlayerData::SetSaveGameData(const std::vector<std::uint8_t>& aData)
{
    if (!Dictionary::Deserialize(aData))
        return Refuse("the blob has an odd number of bytes");
    if (Dictionary::Buffer().empty())
        return Refuse("the blob is empty");
    if (!Dictionary::LastParseWasClean())
        return Refuse("the blob does not parse");
    if (!VehicleInfo::CanDeserialize())
        return Refuse("a car record is incomplete or mistyped");
    if (!CarrierInfo::CanDeserialize())
        return Refuse("a career record is incomplete or mistyped");
    if (!GameStats::CanDeserialize())
        return Refuse("the statistics are incomplete or mistyped");
    // Goes over the same table as the restore loop below, which is what lets RestoreRow skip the
    // null and type tests. A row added to VALUE_ROWS becomes mandatory: a blob saved without it is
    // refused here.
    for (const ValueRow& row : VALUE_ROWS)
    {
        if (!RowIsRestorable(row))
            return Refuse("the player value " + std::string(row.Key) + " is missing or mistyped");
    }

    // A restore reaches the disk whole or not at all.
    PreferenceTransaction transaction;
    // The writes have to stay between the transaction above and the return that ends its life; a
    // setter moved ahead of it would not be covered.
    VehicleInfo::Deserialize();
    CarrierInfo::Deserialize();
    GameStat().Deserialize();
    for (const ValueRow& row : VALUE_ROWS)
        RestoreRow(*this, row);
    // Means the blob was accepted, not that each value went in as it was: RestoreInt may have
    // dropped one or raised it to 0.
    return true;
}

// Compares the blob's own number, before any range is applied, and strictly: 900 in the blob
// against 1000 now gives true, 1000 against 1000 gives false.
bool PlayerData::CheckMoneyForLoadingSavedGameData() const
{
    if (!Dictionary::ContainsValue(Keys::CASH))
        return false;
    const std::int32_t* cash = Dictionary::GetValueAs<std::int32_t>(Keys::CASH);
    return cash != nullptr && *cash < Cash();
}

// Cars, career and statistics reset themselves first, then the player values are set one by one.
// The list has no line for the race coins, the two multiplayer win counts, the first-played
// values, the quality level or the privacy answer, so it does not set those.
void PlayerData::ResetPlayerData()
{
    VehicleInfo::Reset();
    CarrierInfo::Reset();
    GameStat().Reset();
    SetMirrorsEnabled(true);
    SetFloatingDashboardEnabled(true);
    SetSoundEnabled(true);
    SetMusicEnabled(true);
    SetSoundLevel(0.5f);
    SetMusicLevel(0.5f);
    SetLanguage(0);
    SetSelectedVehicleName("smart_fortwo");
    // Mode 0 is controller type 0 without automatic throttle, since a mode is type x 2, plus 1
    // with it: type 2 with automatic throttle would be 5. It agrees with
    // SetAutomaticThrottle(false) below.
    SetControllerMode(0);
    SetControllerSensitivity(0.5f);
    SetAutomaticThrottle(false);
    SetCash(1000);
    SetGold(50);
    SetKey(0);
    SetDesertTrackEnabled(false);
    SetCityTrackEnabled(false);
    SetCityEveningEnabled(false);
    SetCityNightEnabled(false);
    SetHighwayEveningEnabled(false);
    SetHighwayNightEnabled(false);
    SetDesertEveningEnabled(false);
    SetDesertNightEnabled(false);
    SetCurrentCarrierStage("LEVEL 1");
    SetSelectedCarrierStage("LEVEL 1");
    SetCameraMode(3);
    SetFreeCashTwitter(false);
    SetFreeCashFacebook(false);
    SetFreeCashYoutube(false);
    SetTotalRaceInstance(0);
    SetShowTutorial(true);
    SetSavedToCloudDate("");
    SetLastLevel("Highway");
    // This and the next three start at 1, the lowest value their rows in VALUE_ROWS accept; a 0
    // set here would enter a save and be dropped again on restore.
    SetLastWayType(1);
    SetLastMultiRaceType(1);
    SetLastTimeOfDay(1);
    SetLastModeType(1);
    SetTrafficDensity(15.0f);
    SetAutomaticTransmission(true);
    SetInputCalibration(0.0f);
    SetDriveOnLeft(false);
    SetShowFPS(false);
    SetShowBlood(false);
    SetUnits(0);
    SetDailyBonusCurrentTime(0);
    SetDailyBonusCurrentDay(1);
    // Here and for the four top scores below, -1 has to survive a save and a restore, so their
    // rows carry no range: eNotNegative would turn it into 0.
    SetDailyBonusBonusDay(-1);
    SetMaxInfiniteScoreOneWay(-1);
    SetMaxInfiniteScoreTwoWay(-1);
    SetMaxTimeScoreOneWay(-1);
    SetMaxTimeScoreTwoWay(-1);
    SetRateUsStatus(0);
    SetLastRateUsWarnNumGamePlayed(0);
}

} // namespace vel
