#pragma once

#include "game/data/CarrierInfo.h"
#include "game/shell/singletons/ZQVSingletone.h"

#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The next race's settings, the car and career catalogues and the first-run bookkeeping.
// Most settings are views over the stored last choices; a career race overrides level, way and
// time of day in memory only.
class GameScenario : public ZQVSingletone<GameScenario>
{
public:
    enum class EModeType
    {
        eCARRIER = 1,
        eINFINITE = 2,
        eTIME = 3,
        eFREE = 4,
        eMULTIPLAYER = 5
    };

    enum class EWayType
    {
        eONE_WAY = 1,
        eTWO_WAY = 2
    };

    enum class ETimeOfDayType
    {
        eMORNING = 1,
        eEVENING = 2,
        eMIDNIGHT = 3
    };

    enum class EMultiRaceType
    {
        eRANDOM = 1,
        eFRIEND = 2
    };

    GameScenario();

    // Clears the career overrides; the first call also records the first-run marks and builds
    // both catalogues.
    void Init();

    EModeType ModeType() const;
    void SetModeType(EModeType aValue);
    std::string Level() const;
    void SetLevel(std::string_view aValue);
    EWayType WayType() const;
    void SetWayType(EWayType aValue);
    ETimeOfDayType TimeOfDayType() const;
    void SetTimeOfDayType(ETimeOfDayType aValue);
    EMultiRaceType MultiRaceType() const;
    void SetMultiRaceType(EMultiRaceType aValue);
    float TrafficDensity() const;
    void SetTrafficDensity(float aValue);
    bool AutomaticTransmission() const;
    void SetAutomaticTransmission(bool aValue);
    const std::string& Vehicle() const { return mVehicle; }
    void SetVehicle(std::string_view aValue);
    const std::string& OpponentVehicle() const { return mOpponentVehicle; }
    void SetOpponentVehicle(std::string_view aValue) { mOpponentVehicle = aValue; }
    // True when the first-played version is above 125.
    bool OnlineCreditEnabled() const;

    // Highway 0, Desert 1, City 2; -1 for any other text.
    int GetLevelIndex(std::string_view aName) const;
    // The car's position in garage order; -1 for a key not in the catalogue.
    int GetVehicleIndex(std::string_view aName) const;
    const std::vector<std::string>& GetVehicleList() const { return mVehicleList; }
    // The record of PlayerData's selected career mission; when it names no mission, one log
    // line and the first mission ("LEVEL 1"). Null only while the career catalogue is empty.
    PlayerData::CarrierInfo* SelectedCarrierInfo() const;

    void CreateVehicleDatabase(bool aFirstRunOnDevice);
    void CreateCarrierModeDatabase(bool aFirstRunOnDevice);

    int TodayDate = 2015010100;
    bool ShowWhatIsNew = false;
    bool UseNitro = false;

private:
    bool InCareer() const { return ModeType() == EModeType::eCARRIER; }
    bool InFree() const { return ModeType() == EModeType::eFREE; }

    float mTrafficDensity = 10.0f;
    std::string mVehicle;
    std::string mOpponentVehicle;
    std::vector<std::string> mVehicleList;
    std::vector<std::string> mLevelList;
    bool mInitiated = false;
    std::string mCarrierModeLevel;
    int mCarrierModeWayType = 0;
    int mCarrierTimeOfDayType = 0;
};

} // namespace vel
