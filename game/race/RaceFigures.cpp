/*
 * Copies the car's race counters and the GameScenario settings into a fresh RaceFigures. Race
 * time, score, mission and most online fields keep their defaults here;
 * RaceFlowHost::CollectRaceFigures fills them afterwards.
 */
#include "game/race/RaceFigures.h"

#include "game/interfaces/IVehicleControlInterface.h"

namespace vel
{

RaceFigures RaceFigures::FromRace(const IVehicleControlInterface& aVehicle)
{
    const GameScenario& scenario = GameScenario::Instance();
    RaceFigures figures;
    figures.Mode = scenario.ModeType();
    figures.Way = scenario.WayType();
    figures.TimeOfDay = scenario.TimeOfDayType();
    figures.AutomaticTransmission = scenario.AutomaticTransmission();
    // For an online race CollectRaceFigures replaces this with the value from Config, as long as
    // the room manager exists.
    figures.FriendRace = scenario.MultiRaceType() == GameScenario::EMultiRaceType::eFRIEND;
    figures.DistanceMeters = aVehicle.GetDistanceMeters();
    figures.HighSpeedSeconds = aVehicle.GetTotalHighSpeedSeconds();
    figures.Overtakes = aVehicle.GetTotalOvertake();
    figures.ReverseLineSeconds = aVehicle.GetTotalReverseLineSeconds();
    figures.MaxReachedSpeed = aVehicle.GetMaxReachedSpeed();
    figures.NitroUsed = aVehicle.GetNitroUsed();
    return figures;
}

} // namespace vel
