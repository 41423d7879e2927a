/*
 * Gives each stored player value the string it is kept under, as compile-time views that need no
 * copy. There is no logic here: PlayerData reaches the store with these keys, and the cloud-save
 * table reuses them as entry names, so one string serves both the device and the blob. Each string
 * must differ from the others, because two values under one key would overwrite each other. A
 * changed string leaves the old value unread on the device and makes blobs saved before the change
 * lack the entry.
 */
#pragma once

#include <string_view>

// The fixed store keys of the player values. They are part of the stored format: never change one.
namespace vel::PlayerDataKeys
{
inline constexpr std::string_view MIRRORS_ENABLED = "75hn1262";
inline constexpr std::string_view FLOATING_DASHBOARD_ENABLED = "123xj6fcbr";
inline constexpr std::string_view SOUND_ENABLED = "cbf15x";
inline constexpr std::string_view MUSIC_ENABLED = "ux76xhs";
inline constexpr std::string_view SOUND_LEVEL = "ccfx10";
inline constexpr std::string_view MUSIC_LEVEL = "ux84wxhs";
inline constexpr std::string_view LANGUAGE = "shb91hxv";
// Holds the controller type and a throttle choice in one number, 0 to 5, while AUTOMATIC_THROTTLE
// below is a value of its own.
inline constexpr std::string_view CONTROLLER_MODE = "hst6xcs";
inline constexpr std::string_view CONTROLLER_SENSITIVITY = "hsgag6gxx";
inline constexpr std::string_view AUTOMATIC_THROTTLE = "83h1g6z";
inline constexpr std::string_view AUTOMATIC_TRANSMISSION = "123hty3zmv";
// Has no row in the cloud-save table, so it stays with the device; the same holds for the traffic
// density, the last quality level and the privacy answer.
inline constexpr std::string_view INPUT_CALIBRATION = "52ftg9x";
inline constexpr std::string_view DRIVE_ON_LEFT = "192awxhgd";
inline constexpr std::string_view SHOW_FPS = "122awthbd";
inline constexpr std::string_view SHOW_BLOOD = "13491asdqwe";
inline constexpr std::string_view UNITS = "72bze27";
inline constexpr std::string_view CAMERA_MODE = "yqf024";
inline constexpr std::string_view TRAFFIC_DENSITY = "1903ucyt";
inline constexpr std::string_view LAST_QUALITY_LEVEL = "23423hcvzx1";
inline constexpr std::string_view PRIVACY_POLICY_ACCEPTED = "25sa3cgs45";

// Besides its row in the save table, this entry is read alone by CheckMoneyForLoadingSavedGameData
// to compare a parsed blob with the current cash.
inline constexpr std::string_view CASH = "cyrsfr32";
inline constexpr std::string_view GOLD = "4tffr2a";
inline constexpr std::string_view KEY = "asd8w3tf";
inline constexpr std::string_view MULTI_PLAYER_RACE_COIN = "48ns1vcb250";
inline constexpr std::string_view CURRENT_CARRIER_STAGE = "34f6tjv";
inline constexpr std::string_view SELECTED_CARRIER_STAGE = "11tvgsv";
inline constexpr std::string_view MULTIPLAYER_RACE_WINS = "sxwe243";
inline constexpr std::string_view FRIEND_MULTIPLAYER_RACE_WINS = "sfvxe29";
inline constexpr std::string_view TOTAL_RACE_INSTANCE = "h76xyoc";
// The four score keys hold -1 after ResetPlayerData, so a reader must expect a negative number.
inline constexpr std::string_view MAX_INFINITE_SCORE_ONE_WAY = "123qwegc";
inline constexpr std::string_view MAX_INFINITE_SCORE_TWO_WAY = "1q345ezf";
inline constexpr std::string_view MAX_TIME_SCORE_ONE_WAY = "16fqzpgx";
inline constexpr std::string_view MAX_TIME_SCORE_TWO_WAY = "1f34zezj";

inline constexpr std::string_view DESERT_TRACK_ENABLED = "42d91xc";
inline constexpr std::string_view CITY_TRACK_ENABLED = "2182scx";
inline constexpr std::string_view HIGHWAY_EVENING_ENABLED = "48xtg1g";
inline constexpr std::string_view HIGHWAY_NIGHT_ENABLED = "28x6ssg";
inline constexpr std::string_view DESERT_EVENING_ENABLED = "48xag1d";
inline constexpr std::string_view DESERT_NIGHT_ENABLED = "23x6lju";
inline constexpr std::string_view CITY_EVENING_ENABLED = "42xhh1o";
inline constexpr std::string_view CITY_NIGHT_ENABLED = "21x6gsp";
inline constexpr std::string_view FREE_CASH_TWITTER = "sdf3x34";
inline constexpr std::string_view FREE_CASH_FACEBOOK = "g53hxy9";
inline constexpr std::string_view FREE_CASH_YOUTUBE = "x4v69xh";
inline constexpr std::string_view SHOW_TUTORIAL = "76jxh5f";

inline constexpr std::string_view SELECTED_VEHICLE_NAME = "9hx57Ds";
inline constexpr std::string_view LAST_LEVEL = "1xy172gd";
inline constexpr std::string_view LAST_WAY_TYPE = "2fy374ed";
inline constexpr std::string_view LAST_TIME_OF_DAY = "3z43f4ee";
inline constexpr std::string_view LAST_MODE_TYPE = "4z43a4eg";
inline constexpr std::string_view LAST_MULTI_RACE_TYPE = "17xgtqalf";

// Has no row in the save table, unlike the first-played values after it, so the row loop of a
// restore leaves the device's software version as it is.
inline constexpr std::string_view SOFTWARE_VERSION = "wdxyrT";
inline constexpr std::string_view FIRST_PLAYED_VERSION = "98x78";
inline constexpr std::string_view FIRST_PLAYED_VERSION_BUILD = "48s77qdop";
inline constexpr std::string_view FIRST_PLAYED_DATE = "5s4v1";
inline constexpr std::string_view SAVED_TO_CLOUD_DATE = "24fvc3s1";
inline constexpr std::string_view DAILY_BONUS_CURRENT_TIME = "8hv2xbc";
inline constexpr std::string_view DAILY_BONUS_CURRENT_DAY = "65abuvbx";
inline constexpr std::string_view DAILY_BONUS_BONUS_DAY = "73z42fsga1";
inline constexpr std::string_view RATE_US_STATUS = "3axxc5fcks";
inline constexpr std::string_view LAST_RATE_US_WARN_NUM_GAME_PLAYED = "1953ctog2";

// The value under this key is kept plain, so it does not belong in PlayerPrefsCryp, whose getters
// expect scrambled text.
inline constexpr std::string_view MULTIPLAYER_FRIEND_VARIANT = "MultiplayerFriendVariant";
} // namespace vel::PlayerDataKeys
