#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/multiplayer/RtmMessages.h"
#include "game/multiplayer/RtmParticipant.h"
#include "game/multiplayer/RtmView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

// The real-time transport: the room's participants, its leader, the car views, and the
// delivery of every incoming message to a view or to the match protocol. A backend
// talks to the room service and raises the events.
class RtmInterface
{
public:
    using ParticipantPtr = std::shared_ptr<RtmParticipant>;
    using IdList = std::vector<std::string>;

    Event<> LeftRoomEvent;
    Event<bool> RoomConnectedEvent;
    Event<const IdList&> PeersDisconnectedEvent;
    Event<float> RoomSetupProgressEvent;
    Event<const IdList&> PeersConnectedEvent;
    Event<ParticipantPtr> ParticipantDisconnectedEvent;
    Event<bool, const std::string&, RtmMessages::MessagePtr> NoViewMessageReceivedEvent;
    Event<const std::string&, bool> OnInvitationReceivedEvent;

    virtual ~RtmInterface() = default;

    virtual void OnInitialize() = 0;
    virtual void InviteFriends1v1(std::uint32_t aVariant) = 0;
    virtual void SpecificMatch1v1(const std::string& aRoomName, std::uint32_t aVariant,
                                  const std::string& aPlayerName, const std::string& aAvatarURL) = 0;
    virtual void QuickMatch1v1(std::uint32_t aVariant) = 0;
    virtual void QuickMatch1v1(std::uint32_t aVariant, const std::string& aPlayerName,
                               const std::string& aAvatarURL) = 0;
    virtual void LeaveRoom() = 0;
    virtual void AcceptInvitation() = 0;
    virtual void SendToAll(bool aReliable, const RtmMessages::Message& aMessage,
                           std::uint8_t aTargetViewId) = 0;
    virtual void SendToParticipant(bool aReliable, const std::string& aParticipantId,
                                   const RtmMessages::Message& aMessage, std::uint8_t aTargetViewId) = 0;
    virtual bool IsConnected() const = 0;
    // Whether everything sent reliably has reached the room service, so the opponent has it or
    // will; a transport that hands messages over at once always has.
    virtual bool ReliableSendsDelivered() const { return true; }
    // Delivers what the service sent since the last call; once a frame on the main thread.
    virtual void Pump() = 0;

    void Initialize();
    bool Initialized() const { return mInitialized; }
    void Reset();
    void AddParticipant(ParticipantPtr aParticipant);
    void RemoveParticipant(const std::string& aId);
    ParticipantPtr GetParticipant(const std::string& aId) const;
    ParticipantPtr FindParticipant(const std::string& aParticipantId) const
    {
        return GetParticipant(aParticipantId);
    }
    const std::vector<ParticipantPtr>& Participants() const { return mParticipantList; }
    IdList GetSortedParticipantIdList() const;
    void SortParticipantIdList();
    void AssignLeader();
    void DistributeMessageToViews(std::uint8_t aTargetViewId, bool aIsReliable, const std::string& aSenderId,
                                  const RtmMessages::MessagePtr& aMessage);
    void UpdateViewDictionary(RtmView& aView);
    // The live view under the id; none when it was never registered or its car is gone.
    RtmView* FindView(std::uint8_t aViewId) const;

    const ParticipantPtr& ParticipantSelf() const { return mParticipantSelf; }
    void SetParticipantSelf(ParticipantPtr aParticipant) { mParticipantSelf = std::move(aParticipant); }
    const ParticipantPtr& ParticipantLeader() const { return mParticipantLeader; }
    void SetParticipantLeader(ParticipantPtr aParticipant) { mParticipantLeader = std::move(aParticipant); }
    void ClearLeftRoomEvent() { LeftRoomEvent.Clear(); }

private:
    bool mInitialized = false;
    ParticipantPtr mParticipantSelf;
    ParticipantPtr mParticipantLeader;
    std::map<std::string, ParticipantPtr> mParticipants;
    std::vector<ParticipantPtr> mParticipantList;
    std::map<std::uint8_t, Ref<RtmView>> mViews;
};

} // namespace vel
