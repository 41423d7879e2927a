/*
 * Holds the settings of the next race and fills the car and career records at first start.
 * Construction runs Init, which settles the first-played marks before building the two databases,
 * since the career prices and the credit flag depend on them. Getters and setters then work mostly
 * on PlayerData; in career mode, level, way and time of day go to members of this object instead.
 * The mode is read afresh on each call, so it must be set before the settings that depend on it.
 */
#include "game/data/GameScenario.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/CarrierCatalogue.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/data/VehicleCatalogue.h"
#include "game/data/VehicleInfo.h"
#include "game/shell/utils/Common.h"

#include <algorithm>
#include <string>

namespace vel
{
namespace
{
// Init takes a stored value equal to one of these three as never recorded, so they must match what
// PlayerData answers for a missing value.
constexpr int FIRST_PLAYED_VERSION_NOT_SET = 99999;
constexpr std::int64_t FIRST_PLAYED_BUILD_NOT_SET = 9999999;
constexpr int FIRST_PLAYED_DATE_NOT_SET = 2015010100;
constexpr int ONLINE_CREDIT_VERSION = 125;

int IndexOf(const std::vector<std::string>& aList, std::string_view aName)
{
    const auto found = std::find(aList.begin(), aList.end(), aName);
    return found == aList.end() ? -1 : static_cast<int>(found - aList.begin());
}
} // namespace

GameScenario::GameScenario()
{
    Init();
}

void GameScenario::Init()
{
    // Stands before the early return so that every call drops the career overrides, not just the
    // first.
    mCarrierModeLevel.clear();
    mCarrierModeWayType = 0;
    mCarrierTimeOfDayType = 0;
    if (mInitiated)
        return;

    // A first run writes every car's and mission's record here: one write to the disk, not one
    // a value (a few hundred synchronous writes held the menu's first frame about a second).
    PreferenceTransaction transaction;
    PlayerData& data = PlayerData::Instance();
    if (data.FirstPlayedVersionBuild() == FIRST_PLAYED_BUILD_NOT_SET)
        data.SetFirstPlayedVersionBuild(Config::Game::SoftwareVersionBuild);
    if (data.FirstPlayedVersion() == FIRST_PLAYED_VERSION_NOT_SET)
        data.SetFirstPlayedVersion(Config::Game::SoftwareVersion);
    // Read once, in the first full run; later calls of Init do not refresh it.
    TodayDate = Common::GetDate();
    if (data.FirstPlayedDate() == FIRST_PLAYED_DATE_NOT_SET)
        data.SetFirstPlayedDate(TodayDate);
    // Detects an update. With version 130 running and 120 stored for both marks, the new version
    // is saved and the news shown. On a first run the first-played version was set to 130 just
    // above, so the inner test fails and no news appears; that order matters.
    if (data.SoftwareVersion() < Config::Game::SoftwareVersion)
    {
        data.SetSoftwareVersion(Config::Game::SoftwareVersion);
        if (data.FirstPlayedVersion() != Config::Game::SoftwareVersion)
            ShowWhatIsNew = true;
    }

    mLevelList = {"Highway", "Desert", "City"};
    CreateVehicleDatabase(false);
    CreateCarrierModeDatabase(false);
    mVehicle = data.SelectedVehicleName();
    mOpponentVehicle = mVehicle;
    // Set last, after both databases exist; from here on Init only clears the overrides.
    mInitiated = true;
}

GameScenario::EModeType GameScenario::ModeType() const
{
    return static_cast<EModeType>(PlayerData::Instance().LastModeType());
}

void GameScenario::SetModeType(EModeType aValue)
{
    PlayerData::Instance().SetLastModeType(static_cast<int>(aValue));
}

// An empty override means none was set, so a career race falls back on the stored last level.
std::string GameScenario::Level() const
{
    if (InCareer() && !mCarrierModeLevel.empty())
        return mCarrierModeLevel;
    return PlayerData::Instance().LastLevel();
}

// In career mode the stored last level stays untouched and is back as soon as another mode is
// chosen.
void GameScenario::SetLevel(std::string_view aValue)
{
    if (InCareer())
        mCarrierModeLevel = aValue;
    else
        PlayerData::Instance().SetLastLevel(aValue);
}

GameScenario::EWayType GameScenario::WayType() const
{
    // Zero can mark "no override" because the enum's values start at 1; the time of day works the
    // same way.
    if (InCareer() && mCarrierModeWayType != 0)
        return static_cast<EWayType>(mCarrierModeWayType);
    return static_cast<EWayType>(PlayerData::Instance().LastWayType());
}

void GameScenario::SetWayType(EWayType aValue)
{
    if (InCareer())
        mCarrierModeWayType = static_cast<int>(aValue);
    else
        PlayerData::Instance().SetLastWayType(static_cast<int>(aValue));
}

GameScenario::ETimeOfDayType GameScenario::TimeOfDayType() const
{
    if (InCareer() && mCarrierTimeOfDayType != 0)
        return static_cast<ETimeOfDayType>(mCarrierTimeOfDayType);
    return static_cast<ETimeOfDayType>(PlayerData::Instance().LastTimeOfDay());
}

void GameScenario::SetTimeOfDayType(ETimeOfDayType aValue)
{
    if (InCareer())
        mCarrierTimeOfDayType = static_cast<int>(aValue);
    else
        PlayerData::Instance().SetLastTimeOfDay(static_cast<int>(aValue));
}

GameScenario::EMultiRaceType GameScenario::MultiRaceType() const
{
    return static_cast<EMultiRaceType>(PlayerData::Instance().LastMultiRaceType());
}

void GameScenario::SetMultiRaceType(EMultiRaceType aValue)
{
    PlayerData::Instance().SetLastMultiRaceType(static_cast<int>(aValue));
}

// Free mode reads the stored density; the other modes read the member, which starts at 10.
float GameScenario::TrafficDensity() const
{
    return InFree() ? PlayerData::Instance().TrafficDensity() : mTrafficDensity;
}

void GameScenario::SetTrafficDensity(float aValue)
{
    // The member is set in every mode, the stored value only in free mode. Setting 25 in free mode
    // therefore also holds after a change of mode, while 25 set elsewhere leaves the stored
    // density as it was.
    mTrafficDensity = aValue;
    if (InFree())
        PlayerData::Instance().SetTrafficDensity(aValue);
}

bool GameScenario::AutomaticTransmission() const
{
    return PlayerData::Instance().AutomaticTransmission();
}

void GameScenario::SetAutomaticTransmission(bool aValue)
{
    PlayerData::Instance().SetAutomaticTransmission(aValue);
}

// Vehicle() answers from the member and the next start reads the stored name, so both are written.
// The opponent's car does not follow.
void GameScenario::SetVehicle(std::string_view aValue)
{
    mVehicle = aValue;
    PlayerData::Instance().SetSelectedVehicleName(aValue);
}

bool GameScenario::OnlineCreditEnabled() const
{
    return PlayerData::Instance().FirstPlayedVersion() > ONLINE_CREDIT_VERSION;
}

int GameScenario::GetLevelIndex(std::string_view aName) const
{
    return IndexOf(mLevelList, aName);
}

int GameScenario::GetVehicleIndex(std::string_view aName) const
{
    return IndexOf(mVehicleList, aName);
}

// The lookup goes by the name built in CreateCarrierModeDatabase, so the "LEVEL " prefix must be
// the same in both places.
PlayerData::CarrierInfo* GameScenario::SelectedCarrierInfo() const
{
    const std::string name = PlayerData::Instance().SelectedCarrierStage();
    if (PlayerData::CarrierInfo* selected = PlayerData::CarrierInfo::FindCarrierInfo(name))
        return selected;
    Log::Warning("GameScenario: the selected career mission " + Log::Quote(name) +
                 " has no record; the first one is used");
    return PlayerData::CarrierInfo::FindCarrierInfo("LEVEL 1");
}

void GameScenario::CreateVehicleDatabase(bool /*aFirstRunOnDevice*/)
{
    // Emptied first so that a repeated call does not list each car twice.
    mVehicleList.clear();
    for (const VehicleCatalogueEntry& car : VEHICLE_CATALOGUE)
    {
        mVehicleList.emplace_back(car.Key);
        PlayerData::VehicleInfo* record =
            PlayerData::VehicleInfo::CreateVehicleInfoInstance(car.Key, car.StorageIndex);
        // Price and upgrade cost are written on every start, so a changed catalogue also reaches
        // existing players.
        record->SetPrice(car.Price);
        record->SetUpgradeCost(car.UpgradeCost);
        // The catalogue paint is applied only while both body coordinates are unset, so a colour
        // already chosen stays. The rim has no test of its own and follows the body's.
        const Vector2 body = record->BodyColorThumbPos();
        if (body.x == PlayerData::VehicleInfo::THUMB_NOT_SET &&
            body.y == PlayerData::VehicleInfo::THUMB_NOT_SET)
        {
            record->SetBodyColorThumbPos(car.BodyPaint);
            record->SetRimColorThumbPos(car.RimPaint);
        }
        // The first car of the catalogue and those with a negative price belong to the player from
        // the start. Ownership is only ever granted here, so bought cars keep theirs.
        if (car.Key == VEHICLE_CATALOGUE.front().Key || car.Price < 0)
            record->SetOwned(true);
    }
}

void GameScenario::CreateCarrierModeDatabase(bool /*aFirstRunOnDevice*/)
{
    // The price set follows the version first played, not the one running, so a player keeps the
    // same set across updates.
    const bool oldPrices = PlayerData::Instance().FirstPlayedVersion() < CARRIER_OLD_PRICE_VERSION;
    const bool onlineCredit = OnlineCreditEnabled();
    PlayerData::CarrierInfo* previous = nullptr;
    for (const CarrierCatalogueEntry& mission : CARRIER_CATALOGUE)
    {
        const std::string name = "LEVEL " + std::to_string(mission.Number);
        PlayerData::CarrierInfo* record = PlayerData::CarrierInfo::CreateCarrierInfoInstance(
            mission.Type, mission.Time, mission.Count, mission.Distance, mission.LevelType,
            mission.TimeOfDayType, mission.WayType, name, mission.Number, mission.StorageIndex);
        // Three missions in a row share a price: 1 to 3 use entry 0, 4 to 6 entry 1. Numbers must
        // start at 1, and the table needs an entry for each group of three.
        const CarrierPrice& price = CARRIER_PRICES[static_cast<std::size_t>((mission.Number - 1) / 3)];
        // Picks the first range whose LastNumber reaches the mission, so the ranges must be in
        // rising order. The result is used without a test for the end, so the last range must
        // cover the highest mission number.
        const auto bonus =
            std::find_if(CARRIER_BONUSES.begin(), CARRIER_BONUSES.end(),
                         [&](const CarrierBonus& aRange) { return mission.Number <= aRange.LastNumber; });
        // The last argument is true only for even missions with online credit: mission 4 for a
        // player who began at version 126, but not mission 3, nor any mission for one who began at
        // 125.
        record->SetPrices(oldPrices ? price.Old : price.Current, bonus->Bonus, bonus->BonusTime,
                          mission.Number % 2 == 0 && onlineCredit);
        // Links each mission to the one before it in catalogue order; the first gets no link.
        // Reordering the catalogue therefore changes the chain.
        if (previous != nullptr)
            record->SetPrev(*previous);
        record->PerformanceRating = mission.PerformanceRating;
        previous = record;
    }
}

} // namespace vel
