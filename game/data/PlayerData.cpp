/*
 * Gives the game typed access to the player's settings, balances, progress and version marks, kept
 * as entries of a key-value store. A getter passes its key and default to a helper, which reads
 * the scrambled entry with the shared password; numbers then get a range check, switches are
 * compared with 1 and texts come back as stored. Setters write without a range check, so a bad
 * number is caught when it is next read. Nothing is cached in this code, and a default is returned
 * without being written. MultiplayerFriendVariant is the exception that uses the plain
 * PreferenceStore.
 */
#include "game/data/PlayerData.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/QualitySettings.h"
#include "game/data/Config.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"
#include "game/data/StoredRange.h"

#include <cmath>
#include <string>

namespace vel
{
namespace
{
namespace Keys = PlayerDataKeys;

// Returned while no friend variant is stored.
constexpr std::string_view FRIEND_VARIANT_DEFAULT = "ENTER ROOM NAME:";
// The last first-played version that still gets the larger starting credit; see
// MultiPlayerRaceCoin.
constexpr int ONLINE_CREDIT_VERSION = 125;

// Switches are stored as ints and just 1 counts as on. A stored 2 therefore reads as off, even
// where the default is on.
bool GetSwitch(std::string_view aKey, bool aDefault)
{
    return PlayerPrefsCryp::GetInt(aKey, aDefault ? 1 : 0, PlayerData::Password()) == 1;
}

void SetSwitch(std::string_view aKey, bool aValue)
{
    PlayerPrefsCryp::SetInt(aKey, aValue ? 1 : 0, PlayerData::Password());
}

// Unchecked read. Public getters reach it through GetSwitch's sibling checks, GetCount and
// GetIntInRange, and a new getter should do the same.
int GetIntValue(std::string_view aKey, int aDefault)
{
    return PlayerPrefsCryp::GetInt(aKey, aDefault, PlayerData::Password());
}

// Takes any int. SetCameraMode(9), for instance, stores 9, and CameraMode() then finds it outside
// 1 to 4 and returns its default.
void SetIntValue(std::string_view aKey, int aValue)
{
    PlayerPrefsCryp::SetInt(aKey, aValue, PlayerData::Password());
}

float GetFloatValue(std::string_view aKey, float aDefault)
{
    return PlayerPrefsCryp::GetFloat(aKey, aDefault, PlayerData::Password());
}

void SetFloatValue(std::string_view aKey, float aValue)
{
    PlayerPrefsCryp::SetFloat(aKey, aValue, PlayerData::Password());
}

// Money, gold, keys, credits, win and race counts: never below 0, never near the limit.
int GetCount(std::string_view aKey, int aDefault)
{
    return StoredRange::Count(aKey, GetIntValue(aKey, aDefault), aDefault);
}

// An enumeration (language, camera, mode, ...) or a bounded number: outside [aMin, aMax]
// gives the default.
int GetIntInRange(std::string_view aKey, int aDefault, int aMin, int aMax)
{
    return StoredRange::Whole(aKey, GetIntValue(aKey, aDefault), aDefault, aMin, aMax);
}

// The default serves twice, for a missing entry and for one outside the range, so it should itself
// lie between aMin and aMax.
float GetFloatInRange(std::string_view aKey, float aDefault, float aMin, float aMax)
{
    return StoredRange::Real(aKey, GetFloatValue(aKey, aDefault), aDefault, aMin, aMax);
}

// Sound and music levels, clamped into [0, 1]; a level that is no number at all gives the default.
float GetLevel(std::string_view aKey, float aDefault)
{
    const float value = GetFloatValue(aKey, aDefault);
    // NaN fails both comparisons and so falls through to the next test instead of being returned.
    if (value >= 0.0f && value <= 1.0f)
        return value;
    // Infinities are caught here along with NaN, so they give the default and not the nearest end.
    if (!std::isfinite(value))
    {
        StoredRange::Report(aKey, "its default");
        return aDefault;
    }
    StoredRange::Report(aKey, "the nearest of 0 and 1");
    // Only finite levels outside the range get this far: 1.4 becomes 1 and -0.2 becomes 0.
    return value < 0.0f ? 0.0f : 1.0f;
}

std::int64_t GetLongValue(std::string_view aKey, std::int64_t aDefault)
{
    return PlayerPrefsCryp::GetLong(aKey, aDefault, PlayerData::Password());
}

// The 64-bit counterpart of GetIntInRange, used for clock times, event counts and the build
// number.
std::int64_t GetLongInRange(std::string_view aKey, std::int64_t aDefault, std::int64_t aMin,
                            std::int64_t aMax)
{
    return StoredRange::Long(aKey, GetLongValue(aKey, aDefault), aDefault, aMin, aMax);
}

// Whole seconds of a century either side of the clocks' origin.
constexpr std::int64_t CENTURY_SECONDS = 3'155'760'000;
// A software version or build number is never above its "not yet recorded" mark.
constexpr int MAX_VERSION = 99999;
// Also the default of FirstPlayedVersionBuild, so lowering it would put that default outside its
// own range.
constexpr std::int64_t MAX_VERSION_BUILD = 9999999;
// Tilt calibration: an offset to a sideways acceleration in g.
constexpr float MAX_CALIBRATION = 10.0f;

void SetLongValue(std::string_view aKey, std::int64_t aValue)
{
    PlayerPrefsCryp::SetLong(aKey, aValue, PlayerData::Password());
}

// Texts get no check of their content; a caller that looks one up by name must cope with a name it
// does not find.
std::string GetTextValue(std::string_view aKey, std::string_view aDefault)
{
    return PlayerPrefsCryp::GetString(aKey, aDefault, PlayerData::Password());
}

void SetTextValue(std::string_view aKey, std::string_view aValue)
{
    PlayerPrefsCryp::SetString(aKey, aValue, PlayerData::Password());
}
} // namespace

// The one source of the password for this code and for GameStats. Reads and writes must use the
// same one, or stored entries could not be read back.
const std::string& PlayerData::Password()
{
    return StoreSettings::Password();
}

// Const here, yet it hands out the shared, modifiable statistics: a setter called through the
// result changes the store for everyone.
PlayerData::GameStats& PlayerData::GameStat() const
{
    return GameStats::Instance();
}

// The starting credit depends on the first version played: 126 gives 50 and 125 gives 1000. An
// unrecorded version reads as 99999 and so also gives 50. Until a balance is stored, the choice is
// made again on each read, so recording the first version can change the result.
int PlayerData::MultiPlayerRaceCoin() const
{
    const int fallback = FirstPlayedVersion() > ONLINE_CREDIT_VERSION ? 50 : 1000;
    return GetCount(Keys::MULTI_PLAYER_RACE_COIN, fallback);
}

void PlayerData::SetMultiPlayerRaceCoin(int aValue)
{
    SetIntValue(Keys::MULTI_PLAYER_RACE_COIN, aValue);
}

std::string PlayerData::SelectedVehicleName() const
{
    return GetTextValue(Keys::SELECTED_VEHICLE_NAME, "smart_fortwo");
}

// An empty name is ignored and the previous car stays selected, so this cannot be used to clear
// the choice.
void PlayerData::SetSelectedVehicleName(std::string_view aValue)
{
    if (aValue.empty())
        return;
    SetTextValue(Keys::SELECTED_VEHICLE_NAME, aValue);
}

std::string PlayerData::SavedToCloudDate() const
{
    return GetTextValue(Keys::SAVED_TO_CLOUD_DATE, "-");
}

// Ignores an empty text as well, which keeps the last date, or the "-" shown when there is none.
void PlayerData::SetSavedToCloudDate(std::string_view aValue)
{
    if (aValue.empty())
        return;
    SetTextValue(Keys::SAVED_TO_CLOUD_DATE, aValue);
}

// Read from the plain store without the password, so the setter has to write there too.
std::string PlayerData::MultiplayerFriendVariant() const
{
    return PreferenceStore::Instance()
        .GetString(Keys::MULTIPLAYER_FRIEND_VARIANT)
        .value_or(std::string(FRIEND_VARIANT_DEFAULT));
}

// Accepts an empty text, which then replaces the default on the next read.
void PlayerData::SetMultiplayerFriendVariant(std::string_view aValue)
{
    PreferenceStore::Instance().SetString(Keys::MULTIPLAYER_FRIEND_VARIANT, aValue);
}

// The achievement ID itself is the store key, so it must not match the key of another entry. The
// scale runs from 0 to 100: half done is 50, not 0.5.
float PlayerData::GetAchievementPercentage(std::string_view aAchievementID) const
{
    return GetFloatInRange(aAchievementID, 0.0f, 0.0f, 100.0f);
}

void PlayerData::SetAchievementPercentage(std::string_view aAchievementID, float aPercentage)
{
    SetFloatValue(aAchievementID, aPercentage);
}

// The event ID is the store key here too, and a missing entry counts as 0.
std::int64_t PlayerData::GetEventIncrement(std::string_view aEventID) const
{
    return GetLongInRange(aEventID, 0, 0, StoredRange::MAX_COUNT);
}

// Replaces the stored number and does not add to it: with 3 stored and 2 more to count, the caller
// passes 5.
void PlayerData::SetEventIncrement(std::string_view aEventID, std::int64_t aIncrement)
{
    SetLongValue(aEventID, aIncrement);
}

bool PlayerData::MirrorsEnabled() const
{
    return GetSwitch(Keys::MIRRORS_ENABLED, true);
}

void PlayerData::SetMirrorsEnabled(bool aValue)
{
    SetSwitch(Keys::MIRRORS_ENABLED, aValue);
}

bool PlayerData::FloatingDashboardEnabled() const
{
    return GetSwitch(Keys::FLOATING_DASHBOARD_ENABLED, true);
}

void PlayerData::SetFloatingDashboardEnabled(bool aValue)
{
    SetSwitch(Keys::FLOATING_DASHBOARD_ENABLED, aValue);
}

bool PlayerData::SoundEnabled() const
{
    return GetSwitch(Keys::SOUND_ENABLED, true);
}

void PlayerData::SetSoundEnabled(bool aValue)
{
    SetSwitch(Keys::SOUND_ENABLED, aValue);
}

bool PlayerData::MusicEnabled() const
{
    return GetSwitch(Keys::MUSIC_ENABLED, true);
}

void PlayerData::SetMusicEnabled(bool aValue)
{
    SetSwitch(Keys::MUSIC_ENABLED, aValue);
}

// Kept apart from SoundEnabled, so switching the sound off leaves the chosen level in place for
// when it comes back on.
float PlayerData::SoundLevel() const
{
    return GetLevel(Keys::SOUND_LEVEL, 1.0f);
}

void PlayerData::SetSoundLevel(float aValue)
{
    SetFloatValue(Keys::SOUND_LEVEL, aValue);
}

float PlayerData::MusicLevel() const
{
    return GetLevel(Keys::MUSIC_LEVEL, 1.0f);
}

void PlayerData::SetMusicLevel(float aValue)
{
    SetFloatValue(Keys::MUSIC_LEVEL, aValue);
}

// Eight languages, 0 to 7. Adding one means raising the upper limit, or the new choice would read
// back as 0.
int PlayerData::Language() const
{
    return GetIntInRange(Keys::LANGUAGE, 0, 0, 7);
}

void PlayerData::SetLanguage(int aValue)
{
    SetIntValue(Keys::LANGUAGE, aValue);
}

// The cast relies on Language() having limited the number already.
ELanguage PlayerData::InterfaceLanguage() const
{
    return static_cast<ELanguage>(Language());
}

void PlayerData::SetLanguage(ELanguage aValue)
{
    SetLanguage(static_cast<int>(aValue));
}

// Two settings in one number: the controller type times 2, plus 1 for automatic throttle. Three
// types with two states each give the range 0 to 5.
int PlayerData::ControllerMode() const
{
    return GetIntInRange(Keys::CONTROLLER_MODE, 0, 0, 5);
}

void PlayerData::SetControllerMode(int aValue)
{
    SetIntValue(Keys::CONTROLLER_MODE, aValue);
}

// Integer division drops the throttle part, so modes 4 and 5 both give type 2.
Config::Game::Controllers::EControllerType PlayerData::ControllerType() const
{
    return static_cast<Config::Game::Controllers::EControllerType>(ControllerMode() / 2);
}

// Odd modes carry automatic throttle: 5 has it and 4 does not.
bool PlayerData::ControllerAutomaticThrottle() const
{
    return ControllerMode() % 2 == 1;
}

// The inverse of the two getters: type 2 with automatic throttle is stored as 5. A type above 2
// would give 6 or more, which ControllerMode() turns into its default 0.
void PlayerData::SetControllerMode(Config::Game::Controllers::EControllerType aType, bool aAutomaticThrottle)
{
    SetControllerMode(static_cast<int>(aType) * 2 + (aAutomaticThrottle ? 1 : 0));
}

float PlayerData::ControllerSensitivity() const
{
    return GetFloatInRange(Keys::CONTROLLER_SENSITIVITY, 0.5f, 0.0f, 1.0f);
}

void PlayerData::SetControllerSensitivity(float aValue)
{
    SetFloatValue(Keys::CONTROLLER_SENSITIVITY, aValue);
}

// A separate entry from the throttle part of ControllerMode; setting one leaves the other
// unchanged.
bool PlayerData::AutomaticThrottle() const
{
    return GetSwitch(Keys::AUTOMATIC_THROTTLE, false);
}

void PlayerData::SetAutomaticThrottle(bool aValue)
{
    SetSwitch(Keys::AUTOMATIC_THROTTLE, aValue);
}

bool PlayerData::AutomaticTransmission() const
{
    return GetSwitch(Keys::AUTOMATIC_TRANSMISSION, true);
}

void PlayerData::SetAutomaticTransmission(bool aValue)
{
    SetSwitch(Keys::AUTOMATIC_TRANSMISSION, aValue);
}

// Accepts the same offset in both directions, with 0 as no correction.
float PlayerData::InputCalibration() const
{
    return GetFloatInRange(Keys::INPUT_CALIBRATION, 0.0f, -MAX_CALIBRATION, MAX_CALIBRATION);
}

void PlayerData::SetInputCalibration(float aValue)
{
    SetFloatValue(Keys::INPUT_CALIBRATION, aValue);
}

bool PlayerData::DriveOnLeft() const
{
    return GetSwitch(Keys::DRIVE_ON_LEFT, false);
}

void PlayerData::SetDriveOnLeft(bool aValue)
{
    SetSwitch(Keys::DRIVE_ON_LEFT, aValue);
}

bool PlayerData::ShowFPS() const
{
    return GetSwitch(Keys::SHOW_FPS, false);
}

void PlayerData::SetShowFPS(bool aValue)
{
    SetSwitch(Keys::SHOW_FPS, aValue);
}

bool PlayerData::ShowBlood() const
{
    return GetSwitch(Keys::SHOW_BLOOD, false);
}

void PlayerData::SetShowBlood(bool aValue)
{
    SetSwitch(Keys::SHOW_BLOOD, aValue);
}

// Two unit systems, 0 and 1, which makes the cast in UnitSystem() valid. The mission texts pick
// kilometres or miles by it.
int PlayerData::Units() const
{
    return GetIntInRange(Keys::UNITS, 0, 0, 1);
}

void PlayerData::SetUnits(int aValue)
{
    SetIntValue(Keys::UNITS, aValue);
}

EUnitSystem PlayerData::UnitSystem() const
{
    return static_cast<EUnitSystem>(Units());
}

void PlayerData::SetUnits(EUnitSystem aValue)
{
    SetUnits(static_cast<int>(aValue));
}

// Views are numbered from 1, so a stored 0 is out of range and gives view 1.
int PlayerData::CameraMode() const
{
    return GetIntInRange(Keys::CAMERA_MODE, 1, 1, 4);
}

void PlayerData::SetCameraMode(int aValue)
{
    SetIntValue(Keys::CAMERA_MODE, aValue);
}

ECameraMode PlayerData::CameraView() const
{
    return static_cast<ECameraMode>(CameraMode());
}

void PlayerData::SetCameraMode(ECameraMode aValue)
{
    SetCameraMode(static_cast<int>(aValue));
}

// The default of 15 has to stay between the two Config limits if they are changed.
float PlayerData::TrafficDensity() const
{
    return GetFloatInRange(Keys::TRAFFIC_DENSITY, 15.0f, Config::Game::MinTrafficDensity,
                           Config::Game::MaxTrafficDensity);
}

void PlayerData::SetTrafficDensity(float aValue)
{
    SetFloatValue(Keys::TRAFFIC_DENSITY, aValue);
}

// The default -1 lies below the first level, 0, and means that none is recorded; check for it
// before using the result as an index.
int PlayerData::LastQualityLevel() const
{
    return GetIntInRange(Keys::LAST_QUALITY_LEVEL, -1, -1, QualitySettings::LEVEL_COUNT - 1);
}

void PlayerData::SetLastQualityLevel(int aValue)
{
    SetIntValue(Keys::LAST_QUALITY_LEVEL, aValue);
}

bool PlayerData::PrivacyPolicyAccepted() const
{
    return GetSwitch(Keys::PRIVACY_POLICY_ACCEPTED, false);
}

void PlayerData::SetPrivacyPolicyAccepted(bool aValue)
{
    SetSwitch(Keys::PRIVACY_POLICY_ACCEPTED, aValue);
}

// A player with no stored balance has 1000. The entry first appears with SetCash, so changing this
// default also changes what such players see.
int PlayerData::Cash() const
{
    return GetCount(Keys::CASH, 1000);
}

// Sets the whole balance. The caller reads Cash(), checks that it covers the price and passes the
// remainder: 1000 less 300 is stored as 700.
void PlayerData::SetCash(int aValue)
{
    SetIntValue(Keys::CASH, aValue);
}

int PlayerData::Gold() const
{
    return GetCount(Keys::GOLD, 50);
}

void PlayerData::SetGold(int aValue)
{
    SetIntValue(Keys::GOLD, aValue);
}

int PlayerData::Key() const
{
    return GetCount(Keys::KEY, 0);
}

void PlayerData::SetKey(int aValue)
{
    SetIntValue(Keys::KEY, aValue);
}

// A mission name, not a number. The driver score looks it up in the mission catalogue, so the
// default must match a name there to count.
std::string PlayerData::CurrentCarrierStage() const
{
    return GetTextValue(Keys::CURRENT_CARRIER_STAGE, "LEVEL 1");
}

// Unlike the car name, an empty text is stored and will be read back as empty.
void PlayerData::SetCurrentCarrierStage(std::string_view aValue)
{
    SetTextValue(Keys::CURRENT_CARRIER_STAGE, aValue);
}

// Kept separately from CurrentCarrierStage, so picking a mission does not move the player's
// progress.
std::string PlayerData::SelectedCarrierStage() const
{
    return GetTextValue(Keys::SELECTED_CARRIER_STAGE, "LEVEL 1");
}

void PlayerData::SetSelectedCarrierStage(std::string_view aValue)
{
    SetTextValue(Keys::SELECTED_CARRIER_STAGE, aValue);
}

int PlayerData::MultiplayerRaceWins() const
{
    return GetCount(Keys::MULTIPLAYER_RACE_WINS, 0);
}

void PlayerData::SetMultiplayerRaceWins(int aValue)
{
    SetIntValue(Keys::MULTIPLAYER_RACE_WINS, aValue);
}

// Counted apart from MultiplayerRaceWins, which is the one that earns driver points.
int PlayerData::FriendMultiplayerRaceWins() const
{
    return GetCount(Keys::FRIEND_MULTIPLAYER_RACE_WINS, 0);
}

void PlayerData::SetFriendMultiplayerRaceWins(int aValue)
{
    SetIntValue(Keys::FRIEND_MULTIPLAYER_RACE_WINS, aValue);
}

int PlayerData::TotalRaceInstance() const
{
    return GetCount(Keys::TOTAL_RACE_INSTANCE, 0);
}

void PlayerData::SetTotalRaceInstance(int aValue)
{
    SetIntValue(Keys::TOTAL_RACE_INSTANCE, aValue);
}

// Here -1 stands for no score yet, which keeps it distinct from a real score of 0. GetCount would
// not do, as it allows nothing below 0. The other three best scores work the same way.
int PlayerData::MaxInfiniteScoreOneWay() const
{
    return GetIntInRange(Keys::MAX_INFINITE_SCORE_ONE_WAY, -1, -1, StoredRange::MAX_COUNT);
}

// Stores the score even if it is lower than the present best, so the caller compares the two
// first.
void PlayerData::SetMaxInfiniteScoreOneWay(int aValue)
{
    SetIntValue(Keys::MAX_INFINITE_SCORE_ONE_WAY, aValue);
}

int PlayerData::MaxInfiniteScoreTwoWay() const
{
    return GetIntInRange(Keys::MAX_INFINITE_SCORE_TWO_WAY, -1, -1, StoredRange::MAX_COUNT);
}

void PlayerData::SetMaxInfiniteScoreTwoWay(int aValue)
{
    SetIntValue(Keys::MAX_INFINITE_SCORE_TWO_WAY, aValue);
}

int PlayerData::MaxTimeScoreOneWay() const
{
    return GetIntInRange(Keys::MAX_TIME_SCORE_ONE_WAY, -1, -1, StoredRange::MAX_COUNT);
}

void PlayerData::SetMaxTimeScoreOneWay(int aValue)
{
    SetIntValue(Keys::MAX_TIME_SCORE_ONE_WAY, aValue);
}

int PlayerData::MaxTimeScoreTwoWay() const
{
    return GetIntInRange(Keys::MAX_TIME_SCORE_TWO_WAY, -1, -1, StoredRange::MAX_COUNT);
}

void PlayerData::SetMaxTimeScoreTwoWay(int aValue)
{
    SetIntValue(Keys::MAX_TIME_SCORE_TWO_WAY, aValue);
}

// Track and time-of-day unlocks are off until stored as on. There is no such switch for the
// highway by day.
bool PlayerData::DesertTrackEnabled() const
{
    return GetSwitch(Keys::DESERT_TRACK_ENABLED, false);
}

void PlayerData::SetDesertTrackEnabled(bool aValue)
{
    SetSwitch(Keys::DESERT_TRACK_ENABLED, aValue);
}

bool PlayerData::CityTrackEnabled() const
{
    return GetSwitch(Keys::CITY_TRACK_ENABLED, false);
}

void PlayerData::SetCityTrackEnabled(bool aValue)
{
    SetSwitch(Keys::CITY_TRACK_ENABLED, aValue);
}

bool PlayerData::HighwayEveningEnabled() const
{
    return GetSwitch(Keys::HIGHWAY_EVENING_ENABLED, false);
}

void PlayerData::SetHighwayEveningEnabled(bool aValue)
{
    SetSwitch(Keys::HIGHWAY_EVENING_ENABLED, aValue);
}

// Evening and night have separate switches for the same track, so unlocking one does not unlock
// the other.
bool PlayerData::HighwayNightEnabled() const
{
    return GetSwitch(Keys::HIGHWAY_NIGHT_ENABLED, false);
}

void PlayerData::SetHighwayNightEnabled(bool aValue)
{
    SetSwitch(Keys::HIGHWAY_NIGHT_ENABLED, aValue);
}

bool PlayerData::DesertEveningEnabled() const
{
    return GetSwitch(Keys::DESERT_EVENING_ENABLED, false);
}

void PlayerData::SetDesertEveningEnabled(bool aValue)
{
    SetSwitch(Keys::DESERT_EVENING_ENABLED, aValue);
}

bool PlayerData::DesertNightEnabled() const
{
    return GetSwitch(Keys::DESERT_NIGHT_ENABLED, false);
}

void PlayerData::SetDesertNightEnabled(bool aValue)
{
    SetSwitch(Keys::DESERT_NIGHT_ENABLED, aValue);
}

bool PlayerData::CityEveningEnabled() const
{
    return GetSwitch(Keys::CITY_EVENING_ENABLED, false);
}

void PlayerData::SetCityEveningEnabled(bool aValue)
{
    SetSwitch(Keys::CITY_EVENING_ENABLED, aValue);
}

bool PlayerData::CityNightEnabled() const
{
    return GetSwitch(Keys::CITY_NIGHT_ENABLED, false);
}

void PlayerData::SetCityNightEnabled(bool aValue)
{
    SetSwitch(Keys::CITY_NIGHT_ENABLED, aValue);
}

bool PlayerData::FreeCashTwitter() const
{
    return GetSwitch(Keys::FREE_CASH_TWITTER, false);
}

void PlayerData::SetFreeCashTwitter(bool aValue)
{
    SetSwitch(Keys::FREE_CASH_TWITTER, aValue);
}

bool PlayerData::FreeCashFacebook() const
{
    return GetSwitch(Keys::FREE_CASH_FACEBOOK, false);
}

void PlayerData::SetFreeCashFacebook(bool aValue)
{
    SetSwitch(Keys::FREE_CASH_FACEBOOK, aValue);
}

bool PlayerData::FreeCashYoutube() const
{
    return GetSwitch(Keys::FREE_CASH_YOUTUBE, false);
}

void PlayerData::SetFreeCashYoutube(bool aValue)
{
    SetSwitch(Keys::FREE_CASH_YOUTUBE, aValue);
}

// On by default, so a new player gets the tutorial until a caller stores false.
bool PlayerData::ShowTutorial() const
{
    return GetSwitch(Keys::SHOW_TUTORIAL, true);
}

void PlayerData::SetShowTutorial(bool aValue)
{
    SetSwitch(Keys::SHOW_TUTORIAL, aValue);
}

std::string PlayerData::LastLevel() const
{
    return GetTextValue(Keys::LAST_LEVEL, "Highway");
}

void PlayerData::SetLastLevel(std::string_view aValue)
{
    SetTextValue(Keys::LAST_LEVEL, aValue);
}

// This and the other remembered race choices below count from 1, which is also their default, so a
// stored 0 reads as the first choice.
int PlayerData::LastWayType() const
{
    return GetIntInRange(Keys::LAST_WAY_TYPE, 1, 1, 2);
}

void PlayerData::SetLastWayType(int aValue)
{
    SetIntValue(Keys::LAST_WAY_TYPE, aValue);
}

int PlayerData::LastTimeOfDay() const
{
    return GetIntInRange(Keys::LAST_TIME_OF_DAY, 1, 1, 3);
}

void PlayerData::SetLastTimeOfDay(int aValue)
{
    SetIntValue(Keys::LAST_TIME_OF_DAY, aValue);
}

// Five modes; a sixth would need a higher limit here, or it would be forgotten on the next read.
int PlayerData::LastModeType() const
{
    return GetIntInRange(Keys::LAST_MODE_TYPE, 1, 1, 5);
}

void PlayerData::SetLastModeType(int aValue)
{
    SetIntValue(Keys::LAST_MODE_TYPE, aValue);
}

int PlayerData::LastMultiRaceType() const
{
    return GetIntInRange(Keys::LAST_MULTI_RACE_TYPE, 1, 1, 2);
}

void PlayerData::SetLastMultiRaceType(int aValue)
{
    SetIntValue(Keys::LAST_MULTI_RACE_TYPE, aValue);
}

// Defaults to 100, whereas FirstPlayedVersion defaults to the highest mark. The two therefore
// differ while neither is stored.
int PlayerData::SoftwareVersion() const
{
    return GetIntInRange(Keys::SOFTWARE_VERSION, 100, 0, MAX_VERSION);
}

void PlayerData::SetSoftwareVersion(int aValue)
{
    SetIntValue(Keys::SOFTWARE_VERSION, aValue);
}

// An unrecorded version reads as 99999, the top of the range, so comparisons treat it as newer
// than a recorded one.
int PlayerData::FirstPlayedVersion() const
{
    return GetIntInRange(Keys::FIRST_PLAYED_VERSION, 99999, 0, MAX_VERSION);
}

void PlayerData::SetFirstPlayedVersion(int aValue)
{
    SetIntValue(Keys::FIRST_PLAYED_VERSION, aValue);
}

// Follows the same scheme as FirstPlayedVersion, with a 64-bit number and a mark of its own.
std::int64_t PlayerData::FirstPlayedVersionBuild() const
{
    return GetLongInRange(Keys::FIRST_PLAYED_VERSION_BUILD, 9999999, 0, MAX_VERSION_BUILD);
}

void PlayerData::SetFirstPlayedVersionBuild(std::int64_t aValue)
{
    SetLongValue(Keys::FIRST_PLAYED_VERSION_BUILD, aValue);
}

// The default 2015010100 is hour 00 on 1 January 2015. The upper limit is the largest int, so the
// format holds dates up to the end of 2147.
int PlayerData::FirstPlayedDate() const
{
    // yyyyMMddHH of a date after 1970.
    return GetIntInRange(Keys::FIRST_PLAYED_DATE, 2015010100, 1970010100, 2147483647);
}

// Expects the full ten digits: a date without the hour, such as 20240131, falls below the minimum
// and reads back as the default.
void PlayerData::SetFirstPlayedDate(int aValue)
{
    SetIntValue(Keys::FIRST_PLAYED_DATE, aValue);
}

// May be negative, since a time before the clock's origin is allowed.
std::int64_t PlayerData::DailyBonusCurrentTime() const
{
    return GetLongInRange(Keys::DAILY_BONUS_CURRENT_TIME, 0, -CENTURY_SECONDS, CENTURY_SECONDS);
}

void PlayerData::SetDailyBonusCurrentTime(std::int64_t aValue)
{
    SetLongValue(Keys::DAILY_BONUS_CURRENT_TIME, aValue);
}

// Days count from 1 to DAILY_BONUS_DAYS. The caller wraps round after the last day, because a day
// beyond it reads back as 1.
int PlayerData::DailyBonusCurrentDay() const
{
    return GetIntInRange(Keys::DAILY_BONUS_CURRENT_DAY, 1, 1, DAILY_BONUS_DAYS);
}

void PlayerData::SetDailyBonusCurrentDay(int aValue)
{
    SetIntValue(Keys::DAILY_BONUS_CURRENT_DAY, aValue);
}

// Starts at -1, below the first day, so a player without a recorded bonus day differs from one on
// day 1. A stored 0 also passes the check.
int PlayerData::DailyBonusBonusDay() const
{
    return GetIntInRange(Keys::DAILY_BONUS_BONUS_DAY, -1, -1, DAILY_BONUS_DAYS);
}

void PlayerData::SetDailyBonusBonusDay(int aValue)
{
    SetIntValue(Keys::DAILY_BONUS_BONUS_DAY, aValue);
}

// Three states, -1, 0 and 1, with 0 until something is stored; a plain switch could not hold them.
int PlayerData::RateUsStatus() const
{
    return GetIntInRange(Keys::RATE_US_STATUS, 0, -1, 1);
}

void PlayerData::SetRateUsStatus(int aValue)
{
    SetIntValue(Keys::RATE_US_STATUS, aValue);
}

int PlayerData::LastRateUsWarnNumGamePlayed() const
{
    return GetCount(Keys::LAST_RATE_US_WARN_NUM_GAME_PLAYED, 0);
}

// Replaces the remembered number of games; until the first call the getter gives 0.
void PlayerData::SetLastRateUsWarnNumGamePlayed(int aValue)
{
    SetIntValue(Keys::LAST_RATE_US_WARN_NUM_GAME_PLAYED, aValue);
}

} // namespace vel
