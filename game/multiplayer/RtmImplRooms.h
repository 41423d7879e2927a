#pragma once

#include "game/multiplayer/RoomClient.h"
#include "game/multiplayer/RtmInterface.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vel
{

// The transport over our own room server, velocitra-rooms: matchmaking by the room
// properties "var" and "frndVar", the room closed once both players are in, and every
// wire payload carried as one room event with code 0.
class RtmImplRooms : public RtmInterface
{
public:
    static constexpr const char* GAME_VERSION = "1.0.0";
    static constexpr const char* QUICK_RACE_CODE = "rnd/AllP";
    static constexpr std::uint8_t EVENT_CODE = 0;

    // "host:port" from --rooms, else [online] server in velocitra.ini, else the default.
    static void SetServerAddress(const std::string& aAddress);
    static std::string ServerAddress();
    // Splits "host:port"; false for an empty host or a port outside 1..65535.
    static bool ParseAddress(const std::string& aAddress, std::string& aHost, std::uint16_t& aPort);
    // How long a silent link lasts before it counts as lost.
    static void SetTimeoutMs(std::uint32_t aTimeoutMs);

    void OnInitialize() override;
    void InviteFriends1v1(std::uint32_t) override {}
    void SpecificMatch1v1(const std::string& aRoomName, std::uint32_t aVariant,
                          const std::string& aPlayerName, const std::string& aAvatarURL) override;
    void QuickMatch1v1(std::uint32_t aVariant) override;
    void QuickMatch1v1(std::uint32_t aVariant, const std::string& aPlayerName,
                       const std::string& aAvatarURL) override;
    void LeaveRoom() override;
    void AcceptInvitation() override {}
    void SendToAll(bool aReliable, const RtmMessages::Message& aMessage, std::uint8_t aTargetViewId) override;
    void SendToParticipant(bool, const std::string&, const RtmMessages::Message&, std::uint8_t) override {}
    bool IsConnected() const override { return mClient.IsConnected(); }
    bool ReliableSendsDelivered() const override { return mClient.ReliableRaisesDelivered(); }
    void Pump() override { mClient.Pump(); }

    RoomClient& Client() { return mClient; }

private:
    void Publish(const std::string& aPlayerName, const std::string& aAvatarURL);
    void Matchmake();
    void JoinRandom();
    void RoomComplete();
    void OnPlayerLeft(const RoomProtocol::Player& aPlayer);
    void OnEvent(std::int32_t aSender, std::uint8_t aCode, std::span<const std::uint8_t> aPayload);

    RoomClient mClient;
    bool mIsConnectingToMasterServer = false;
    bool mSearching = false;
    std::int64_t mVariant = 0;
    std::string mFriendCode;
    std::string mNickname;
    std::optional<std::string> mAvatar;
};

} // namespace vel
