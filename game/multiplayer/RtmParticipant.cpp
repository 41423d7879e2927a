/*
 * Builds a room participant and restores its per-race fields; the constructor runs Reset too, so
 * both share one list of starting values.
 */
#include "game/multiplayer/RtmParticipant.h"

#include <utility>

namespace vel
{

RtmParticipant::RtmParticipant(std::string aId) : Id(std::move(aId))
{
    Reset();
}

void RtmParticipant::Reset()
{
    IsReady = false;
    RaceAgain = false;
    VehicleName.clear();
    BodyColor = Color::White();
    RimColor = Color::White();
    StartedToRace = false;
    FinishTime = NOT_FINISHED;
    MultiplayerRaceWins = 0;
    VehiclePerformanceIndex = 0;
    DriverScore = 0;
}

} // namespace vel
