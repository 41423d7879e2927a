#pragma once

#include "engine/core/Event.h"
#include "game/multiplayer/RtmParticipant.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/DelayedInvoke.h"

#include <memory>
#include <string>
#include <vector>

namespace vel
{

struct UIImage;

// Runs one online match from the menu's search to the rematch: matchmaking, the version
// and race set-up exchange, the local and opponent participants and the shared seed. It
// lives across scene loads and pumps the transport once a frame.
class MultiplayerManager : public ZQVSingleManager<MultiplayerManager>
{
public:
    Event<> OnLoadGameEvent;
    Event<> OnOppenentReadyEvent;
    Event<> OnOppenentFinishedEvent;
    Event<> OnOppenentRaceAgainEvent;
    Event<> OnLeftRoomEvent;
    Event<> OnPeerDisconntectedEvent;
    Event<const std::string&, bool> OnInvitationReceivedEvent;

    // The picture of a player who is not signed in; the menu hands it over at every visit.
    std::shared_ptr<UIImage> AvatarGuestTexture;
    int ObviousRandomSeed = 1;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // aType 0 a quick race, 1 a friend race by code; anything else does nothing.
    void CreateRoom(int aType, const std::string& aFriendVariant, const std::string& aPlayerName,
                    const std::string& aAvatarURL);
    void LeaveRoom();
    void AcceptInvitation();
    void SendRoomSetup();
    void SendReady();
    void SendStartInfo();
    void SendFinishInfo(float aTime);
    void SendRaceAgain();

    const std::shared_ptr<RtmParticipant>& Player() const { return mPlayer; }
    const std::shared_ptr<RtmParticipant>& Opponent() const { return mOpponent; }
    // Whether our own link to the room stands.
    bool InRoom() const { return mInRoom; }
    // Whether the opponent is still in the room.
    bool OpponentInRoom() const { return mOpponent && mOpponent->InRoom && mInRoom; }
    bool IsLeader() const;
    // Our finish time has reached the room server: the opponent judges the race by it too.
    bool OwnFinishDelivered() const;

private:
    void OnRoomConnected(bool aSuccess);
    void OnRoomSetupArrived(int aSeed);

    void SendOwnRoomSetup();

    bool mMultiplayerIsEnabled = false;
    // A set-up from the peer that came before ours went out waits for ours, so the leader
    // never loads with the seed of the race before.
    bool mOwnSetupSent = false;
    bool mLoadWaiting = false;
    bool mInRoom = false;
    std::shared_ptr<RtmParticipant> mPlayer;
    std::shared_ptr<RtmParticipant> mOpponent;
    DelayedInvoke mVersionSend;
    DelayedInvoke mSetupSend;
    std::vector<std::function<void()>> mUnsubscribe;
};

} // namespace vel
