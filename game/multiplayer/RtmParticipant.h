#pragma once

#include "engine/math/Color.h"

#include <string>

namespace vel
{

// One person in the online room: who it is, what it drives and how far its race has come.
// A plain record the transport owns and the match flow reads and writes.
class RtmParticipant
{
public:
    static constexpr float NOT_FINISHED = 99999.0f;

    explicit RtmParticipant(std::string aId);

    // Back to the state before a race set-up; the id, name, local flag, avatar and version stay.
    void Reset();

    bool InRoom = true;
    std::string Id;
    std::string Name;
    bool IsLocal = false;
    bool IsReady = false;
    bool RaceAgain = false;
    std::string VehicleName;
    Color BodyColor = Color::White();
    Color RimColor = Color::White();
    std::string AvatarURL;
    bool StartedToRace = false;
    float FinishTime = NOT_FINISHED;
    int GameVersion = 0;
    int MultiplayerRaceWins = 0;
    int VehiclePerformanceIndex = 0;
    int DriverScore = 0;
};

} // namespace vel
