#pragma once

#include "game/shell/ZQVSingletone.h"

namespace vel
{

// The settings of the next race: mode, way and time of day.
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

    EModeType ModeType() const { return mModeType; }
    void SetModeType(EModeType aMode) { mModeType = aMode; }
    EWayType WayType() const { return mWayType; }
    void SetWayType(EWayType aWay) { mWayType = aWay; }
    ETimeOfDayType TimeOfDayType() const { return mTimeOfDay; }
    void SetTimeOfDayType(ETimeOfDayType aTime) { mTimeOfDay = aTime; }

private:
    EModeType mModeType = EModeType::eINFINITE;
    EWayType mWayType = EWayType::eONE_WAY;
    ETimeOfDayType mTimeOfDay = ETimeOfDayType::eMORNING;
};

} // namespace vel
