#pragma once

#include "game/data/ECameraMode.h"
#include "game/data/ELanguage.h"
#include "game/data/EUnitSystem.h"
#include "game/shell/singletons/ZQVSingletone.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

namespace Config::Game::Controllers
{
enum class EControllerType;
} // namespace Config::Game::Controllers

// Owns every persistent player value. Each property reads and writes the scrambled store at
// once under its fixed key; nothing is held here. Switches are stored as 1 and 0 and read
// true only for 1.
class PlayerData : public ZQVSingletone<PlayerData>
{
public:
    class VehicleInfo;
    class CarrierInfo;
    class GameStats;
    class SerializableDictionary;

    // Days of the daily-bonus streak; the stored streak days are read within them.
    static constexpr int DAILY_BONUS_DAYS = 7;

    PlayerData() = default;

    // The scramble password of every stored value (a setting, StoreSettings).
    static const std::string& Password();

    GameStats& GameStat() const;

    // Settings
    bool MirrorsEnabled() const;
    void SetMirrorsEnabled(bool aValue);
    bool FloatingDashboardEnabled() const;
    void SetFloatingDashboardEnabled(bool aValue);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool aValue);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool aValue);
    float SoundLevel() const;
    void SetSoundLevel(float aValue);
    float MusicLevel() const;
    void SetMusicLevel(float aValue);
    // 0 English, 1 Turkish, 2 German, 3 French, 4 Spanish, 5 Portuguese (Brazil),
    // 6 Portuguese (Portugal), 7 Russian.
    int Language() const;
    void SetLanguage(int aValue);
    ELanguage InterfaceLanguage() const;
    void SetLanguage(ELanguage aValue);
    // Controller type x 2 + 1 with automatic throttle, 0 to 5.
    int ControllerMode() const;
    void SetControllerMode(int aValue);
    Config::Game::Controllers::EControllerType ControllerType() const;
    bool ControllerAutomaticThrottle() const;
    void SetControllerMode(Config::Game::Controllers::EControllerType aType, bool aAutomaticThrottle);
    float ControllerSensitivity() const;
    void SetControllerSensitivity(float aValue);
    bool AutomaticThrottle() const;
    void SetAutomaticThrottle(bool aValue);
    bool AutomaticTransmission() const;
    void SetAutomaticTransmission(bool aValue);
    float InputCalibration() const;
    void SetInputCalibration(float aValue);
    bool DriveOnLeft() const;
    void SetDriveOnLeft(bool aValue);
    bool ShowFPS() const;
    void SetShowFPS(bool aValue);
    bool ShowBlood() const;
    void SetShowBlood(bool aValue);
    // 0 metric, 1 imperial.
    int Units() const;
    void SetUnits(int aValue);
    EUnitSystem UnitSystem() const;
    void SetUnits(EUnitSystem aValue);
    // The player's view, 1 to 4 (ECameraMode Overhead to Hood).
    int CameraMode() const;
    void SetCameraMode(int aValue);
    ECameraMode CameraView() const;
    void SetCameraMode(ECameraMode aValue);
    float TrafficDensity() const;
    void SetTrafficDensity(float aValue);
    int LastQualityLevel() const;
    void SetLastQualityLevel(int aValue);
    bool PrivacyPolicyAccepted() const;
    void SetPrivacyPolicyAccepted(bool aValue);

    // Currencies and progress
    int Cash() const;
    void SetCash(int aValue);
    int Gold() const;
    void SetGold(int aValue);
    int Key() const;
    void SetKey(int aValue);
    // Default 50 when FirstPlayedVersion is above 125, else 1000.
    int MultiPlayerRaceCoin() const;
    void SetMultiPlayerRaceCoin(int aValue);
    std::string CurrentCarrierStage() const;
    void SetCurrentCarrierStage(std::string_view aValue);
    std::string SelectedCarrierStage() const;
    void SetSelectedCarrierStage(std::string_view aValue);
    int MultiplayerRaceWins() const;
    void SetMultiplayerRaceWins(int aValue);
    int FriendMultiplayerRaceWins() const;
    void SetFriendMultiplayerRaceWins(int aValue);
    int TotalRaceInstance() const;
    void SetTotalRaceInstance(int aValue);
    int MaxInfiniteScoreOneWay() const;
    void SetMaxInfiniteScoreOneWay(int aValue);
    int MaxInfiniteScoreTwoWay() const;
    void SetMaxInfiniteScoreTwoWay(int aValue);
    int MaxTimeScoreOneWay() const;
    void SetMaxTimeScoreOneWay(int aValue);
    int MaxTimeScoreTwoWay() const;
    void SetMaxTimeScoreTwoWay(int aValue);

    // Unlocks and one-time flags
    bool DesertTrackEnabled() const;
    void SetDesertTrackEnabled(bool aValue);
    bool CityTrackEnabled() const;
    void SetCityTrackEnabled(bool aValue);
    bool HighwayEveningEnabled() const;
    void SetHighwayEveningEnabled(bool aValue);
    bool HighwayNightEnabled() const;
    void SetHighwayNightEnabled(bool aValue);
    bool DesertEveningEnabled() const;
    void SetDesertEveningEnabled(bool aValue);
    bool DesertNightEnabled() const;
    void SetDesertNightEnabled(bool aValue);
    bool CityEveningEnabled() const;
    void SetCityEveningEnabled(bool aValue);
    bool CityNightEnabled() const;
    void SetCityNightEnabled(bool aValue);
    bool FreeCashTwitter() const;
    void SetFreeCashTwitter(bool aValue);
    bool FreeCashFacebook() const;
    void SetFreeCashFacebook(bool aValue);
    bool FreeCashYoutube() const;
    void SetFreeCashYoutube(bool aValue);
    bool ShowTutorial() const;
    void SetShowTutorial(bool aValue);

    // Last race choices; an empty SelectedVehicleName is ignored.
    std::string SelectedVehicleName() const;
    void SetSelectedVehicleName(std::string_view aValue);
    std::string LastLevel() const;
    void SetLastLevel(std::string_view aValue);
    int LastWayType() const;
    void SetLastWayType(int aValue);
    int LastTimeOfDay() const;
    void SetLastTimeOfDay(int aValue);
    int LastModeType() const;
    void SetLastModeType(int aValue);
    int LastMultiRaceType() const;
    void SetLastMultiRaceType(int aValue);

    // Versions, dates and clocks; an empty SavedToCloudDate is ignored.
    int SoftwareVersion() const;
    void SetSoftwareVersion(int aValue);
    int FirstPlayedVersion() const;
    void SetFirstPlayedVersion(int aValue);
    std::int64_t FirstPlayedVersionBuild() const;
    void SetFirstPlayedVersionBuild(std::int64_t aValue);
    int FirstPlayedDate() const;
    void SetFirstPlayedDate(int aValue);
    std::string SavedToCloudDate() const;
    void SetSavedToCloudDate(std::string_view aValue);
    std::int64_t DailyBonusCurrentTime() const;
    void SetDailyBonusCurrentTime(std::int64_t aValue);
    int DailyBonusCurrentDay() const;
    void SetDailyBonusCurrentDay(int aValue);
    int DailyBonusBonusDay() const;
    void SetDailyBonusBonusDay(int aValue);
    int RateUsStatus() const;
    void SetRateUsStatus(int aValue);
    int LastRateUsWarnNumGamePlayed() const;
    void SetLastRateUsWarnNumGamePlayed(int aValue);

    // Stored plain, outside the scramble and its caches.
    std::string MultiplayerFriendVariant() const;
    void SetMultiplayerFriendVariant(std::string_view aValue);

    float GetAchievementPercentage(std::string_view aAchievementID) const;
    void SetAchievementPercentage(std::string_view aAchievementID, float aPercentage);
    std::int64_t GetEventIncrement(std::string_view aEventID) const;
    void SetEventIncrement(std::string_view aEventID, std::int64_t aIncrement);

    // Cloud save: the blob of every car, mission, statistic and player value.
    std::vector<std::uint8_t> GetSaveGameData();
    // Checks the whole blob before writing anything: a blob that does not parse, lacks a
    // value or holds a mistyped entry changes nothing and answers false.
    bool SetSaveGameData(const std::vector<std::uint8_t>& aData);
    // True when the cash of the last parsed blob is below the current cash; false without one.
    bool CheckMoneyForLoadingSavedGameData() const;
    // Writes the first-run values.
    void ResetPlayerData();

    template <class T>
    static void CheckNullToCall(const T* aValue, const std::function<void(const T&)>& aAction)
    {
        if (aValue != nullptr && aAction)
            aAction(*aValue);
    }
};

} // namespace vel
