#pragma once

#include "engine/net/NetHost.h"
#include "game/multiplayer/RoomProtocol.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vel
{

// The room server: clients say hello with their game version, publish a nickname and an
// avatar, and join-or-create a two-player room by exact variant and friend code. Rooms
// relay event payloads between their players. Single-threaded, so two searches that
// arrive together are served one after the other and always meet.
class RoomServer
{
public:
    static constexpr std::size_t MAX_PLAYERS_PER_ROOM = 2;

    struct Options
    {
        std::string BindAddress = "127.0.0.1";
        std::uint16_t Port = 0;
        std::uint32_t TimeoutMs = 5000;
        std::size_t MaxRooms = 5000;
        std::size_t MaxClients = 4000;
        std::size_t MaxPayload = 1024;
    };

    // A listening server, or none (with one log line) when the address cannot be bound.
    static std::unique_ptr<RoomServer> Start(const Options& aOptions);
    ~RoomServer();

    std::uint16_t Port() const { return mHost->Port(); }
    // Handles every pending packet, waiting up to aWaitMs for the first one.
    void Poll(std::uint32_t aWaitMs);
    // Polls until aStop turns true, then shuts down.
    void Run(const std::atomic<bool>& aStop);
    // Says goodbye to every client; later polls do nothing.
    void Shutdown();

    std::size_t RoomCount() const { return mRooms.size(); }
    std::size_t ClientCount() const { return mClients.size(); }

private:
    struct Client
    {
        bool Welcomed = false;
        std::string Version;
        RoomProtocol::Player Player;
        std::uint32_t Room = 0;
    };

    struct Room
    {
        std::string Key;
        bool Open = true;
        std::int32_t NextActor = 1;
        std::vector<std::uint32_t> Members;
    };

    explicit RoomServer(const Options& aOptions) : mOptions(aOptions) {}
    void Handle(const HostEvent& aEvent);
    void HandleMessage(std::uint32_t aPeer, std::uint8_t aChannel, const RoomProtocol::Message& aMessage);
    void Reject(std::uint32_t aPeer, const std::string& aWhy);
    void JoinOrCreate(std::uint32_t aPeer, Client& aClient, const RoomProtocol::Message& aMessage);
    void LeaveRoom(std::uint32_t aPeer, Client& aClient, const char* aHow);
    void CloseRoom(std::uint32_t aRoomId, Room& aRoom);
    void Relay(std::uint32_t aPeer, const Client& aClient, std::uint8_t aChannel,
               const RoomProtocol::Message& aMessage);
    void Send(std::uint32_t aPeer, const std::vector<std::uint8_t>& aData);
    void DropOpen(const std::string& aKey, std::uint32_t aRoomId);

    Options mOptions;
    std::unique_ptr<NetHost> mHost;
    bool mStopped = false;
    std::uint32_t mNextRoomId = 0;
    std::unordered_map<std::uint32_t, Client> mClients;
    std::unordered_map<std::uint32_t, Room> mRooms;
    // Rooms waiting for a player, oldest first, by version, variant and friend code.
    std::unordered_map<std::string, std::vector<std::uint32_t>> mOpenRooms;
};

} // namespace vel
