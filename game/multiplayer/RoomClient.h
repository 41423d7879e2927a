#pragma once

#include "engine/net/NetHost.h"
#include "game/multiplayer/RoomProtocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vel
{

// One connection to the room server. Nothing happens between calls: Pump, once a frame on
// the caller's thread, delivers every callback.
class RoomClient
{
public:
    std::function<void()> OnConnected;
    std::function<void()> OnDisconnected;
    std::function<void(bool aCreated)> OnJoined;
    std::function<void(RoomProtocol::EJoinFailure)> OnJoinFailed;
    std::function<void(const RoomProtocol::Player&)> OnPlayerEntered;
    std::function<void(const RoomProtocol::Player&)> OnPlayerLeft;
    std::function<void()> OnLeft;
    std::function<void(std::int32_t aSender, std::uint8_t aCode, std::span<const std::uint8_t> aPayload,
                       bool aReliable)>
        OnEvent;

    RoomClient();
    ~RoomClient();

    // Starts connecting and says hello with the version once the link is up.
    bool Connect(const std::string& aHost, std::uint16_t aPort, const std::string& aVersion,
                 std::uint32_t aTimeoutMs = 5000);
    bool IsConnected() const { return mWelcomed; }
    bool IsConnecting() const { return mPeer != 0 && !mWelcomed; }
    void SetPlayer(const std::string& aNickname, const std::optional<std::string>& aAvatar);
    void JoinOrCreate(std::int64_t aVariant, const std::string& aFriendCode);
    void Leave();
    void Close();
    bool Raise(std::uint8_t aCode, std::span<const std::uint8_t> aPayload, bool aReliable);
    // Whether the server has acknowledged every reliable event raised so far, as last seen by
    // Pump; it stays as it was when the link is lost, a new reliable raise clears it, and one
    // that could not go out at all clears it until the next connection.
    bool ReliableRaisesDelivered() const { return mRaisesDelivered; }
    void Disconnect();
    // Test aid: the link goes dead without a word, as when the process is killed.
    void Abandon();
    void Pump();

    bool InRoom() const { return mInRoom; }
    std::int32_t LocalActor() const { return mLocalActor; }
    const std::vector<RoomProtocol::Player>& Players() const { return mPlayers; }
    // Test aid: the link goes silent both ways and is lost at the time-out, as when the
    // network between us and the server is cut.
    void CutLink();
    // Test aid: see NetHost::SetUnreliableImpairment.
    void SetUnreliableImpairment(float aDropRate, std::uint32_t aDelayMs, std::uint32_t aSeed);

private:
    void Send(const std::vector<std::uint8_t>& aData);
    void Handle(const HostEvent& aEvent);
    void HandleMessage(const RoomProtocol::Message& aMessage, bool aReliable);
    void Lost();
    void LoseRaise();

    std::unique_ptr<NetHost> mHost;
    std::uint32_t mPeer = 0;
    std::string mVersion;
    std::string mServer;
    std::uint32_t mTimeoutMs = 0;
    bool mClosing = false;
    bool mWelcomed = false;
    bool mInRoom = false;
    std::int32_t mLocalActor = 0;
    std::vector<RoomProtocol::Player> mPlayers;
    float mDropRate = 0.0f;
    std::uint32_t mDelayMs = 0;
    std::uint32_t mSeed = 1;
    std::uint16_t mLastReliableRaise = 0;
    bool mRaisesDelivered = true;
    bool mRaiseLost = false;
};

} // namespace vel
