#pragma once

#include "game/data/CarrierInfo.h"
#include "game/data/GameScenario.h"
#include "game/multiplayer/MultiplayerResult.h"

#include <memory>
#include <string>

namespace vel
{

class UIAtlas;
struct UIImage;

class IVehicleControlInterface;

// What one race did, read from the car, the race controller and the mode managers at its end.
// The results record, the winnings and the statistics are computed from it alone.
struct RaceFigures
{
    GameScenario::EModeType Mode = GameScenario::EModeType::eTIME;
    GameScenario::EWayType Way = GameScenario::EWayType::eONE_WAY;
    GameScenario::ETimeOfDayType TimeOfDay = GameScenario::ETimeOfDayType::eMORNING;
    bool AutomaticTransmission = true;

    // The car (its race counters).
    int DistanceMeters = 0;
    float HighSpeedSeconds = 0.0f;
    int Overtakes = 0;
    float ReverseLineSeconds = 0.0f;
    float MaxReachedSpeed = 0.0f;
    bool NitroUsed = false;

    // The race controller.
    float RaceTime = 0.0f;
    float Score = 0.0f;
    int MaxOvertakeCombo = 0;
    int NumOfCrash = 0;

    // Career: the selected mission (null outside a career race) and its tracker's flags.
    PlayerData::CarrierInfo* Mission = nullptr;
    bool MissionCompleted = false;
    bool MissionCompletedWithBonus = false;

    // Online race: the room's two participants.
    bool LocalInRoom = true;
    bool OpponentInRoom = false;
    float LocalFinishTime = 99999.0f;
    // Our finish time reached the room server, so the opponent judges by it too.
    bool LocalFinishDelivered = false;
    // The result the race decided while it ran; pending when it ended otherwise (a quit).
    MultiplayerResult::EOutcome Outcome = MultiplayerResult::EOutcome::ePending;
    float OpponentFinishTime = 99999.0f;
    bool FriendRace = false;
    // A tie goes to the room's leader, on both screens alike.
    bool LocalIsLeader = false;
    std::string PlayerName;
    std::string OpponentName;
    std::string PlayerVehicleName;
    std::string OpponentVehicleName;
    std::shared_ptr<UIImage> PlayerAvatar;
    std::shared_ptr<UIImage> OpponentAvatar;
    std::shared_ptr<UIAtlas> VehiclePictures;

    // The car's race counters and the race settings of GameScenario.
    static RaceFigures FromRace(const IVehicleControlInterface& aVehicle);
};

} // namespace vel
