#pragma once

#include "engine/core/Event.h"
#include "game/multiplayer/RtmInterface.h"

#include <memory>

namespace vel
{

// The match protocol: owns the run's one transport, sends the match messages (everything
// but car states) and turns the ones received into updates of the sender and events.
// Every message from the peer is checked field by field; a bad one is dropped with one
// log line.
class NetworkUtils
{
public:
    static Event<int>& RoomSetupArrived();
    static Event<>& OpponentReady();
    static Event<>& OpponentRaceAgain();
    static Event<float>& FinishInfoArrived();
    static Event<>& StartInfoArrived();
    static Event<int>& VersionInfoArrived();

    // Creates the room-server backend once; later calls do nothing.
    static void Initialize();
    // Tests put their own transport in place (or none).
    static void SetRtm(std::shared_ptr<RtmInterface> aRtm);
    static RtmInterface* Rtm();
    static std::shared_ptr<RtmInterface> SharedRtm();

    static void SendRoomSetup(const std::shared_ptr<RtmParticipant>& aParticipant, int aRandomSeed);
    static void SendReady();
    static void SendRaceAgain();
    static void SendFinishInfo(float aTime);
    static void SendStartInfo();
    static void SendVersionInfo(int aVersion);

    // A race set-up from the peer is taken only while one is expected: after a room is
    // complete or a rematch was agreed, once.
    static void ExpectRoomSetup();

    // Finish times and seeds as they are accepted.
    static constexpr float MAX_FINISH_TIME = 3600.0f;
    static constexpr int SEED_COUNT = 22;
    static int ReduceSeed(int aSeed);

private:
    static void OnMessage(bool aReliable, const std::string& aSenderId,
                          const RtmMessages::MessagePtr& aMessage);
    static void Send(const RtmMessages::Message& aMessage);
};

} // namespace vel
