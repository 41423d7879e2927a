#pragma once

#include "engine/net/NetHost.h"
#include "game/multiplayer/RoomProtocol.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vel
{

// The room server: clients say hello with their game version, publish a nickname and an
// avatar, and join-or-create a two-player room by exact variant and friend code. Rooms
// relay event payloads between their players. Single-threaded, so two searches that
// arrive together are served one after the other and always meet.
// No one host can fill it: a connection that has not said hello within HelloTimeoutMs is
// dropped, an address holds at most MaxClientsPerAddress connections of which at most
// MaxSilentPerAddress silent ones (newcomers replace the oldest silent ones once those have
// had HELLO_GRACE_MS to speak, so players who say hello at once always get in), and a connection that
// searches faster than SearchesPerMinute (after a burst of SEARCH_BURST) is dropped. Refusals are counted and
// logged as counts every REPORT_PERIOD_MS; only the first few malformed senders of a period get a line each.
class RoomServer
{
public:
    static constexpr std::size_t MAX_PLAYERS_PER_ROOM = 2;
    static constexpr double SEARCH_BURST = 10.0;
    static constexpr std::uint64_t REPORT_PERIOD_MS = 10000;
    static constexpr int LINES_PER_PERIOD = 20;
    static constexpr std::size_t EVENTS_PER_BATCH = 4096;
    static constexpr std::uint64_t HELLO_GRACE_MS = 150;
    // An address may hold this many times its silent share while they are within their grace.
    static constexpr std::size_t YOUNG_SILENT_FACTOR = 8;

    enum class ERefusal
    {
        eClientLimit,    // the server was full
        eAddressLimit,   // the address held its share
        eSilentReplaced, // a silent connection made room for a newcomer of its address
        eSilentTimedOut, // no hello within the deadline
        eSearchFlood,    // searched faster than allowed
        eMalformed,      // broke the protocol
        eCount
    };

    struct Options
    {
        std::string BindAddress = "127.0.0.1";
        std::uint16_t Port = 0;
        std::uint32_t TimeoutMs = 5000;
        std::size_t MaxRooms = 5000;
        std::size_t MaxClients = 4000;
        std::size_t MaxPayload = 1024;
        std::uint32_t HelloTimeoutMs = 2000;
        std::size_t MaxClientsPerAddress = 64;
        std::size_t MaxSilentPerAddress = 8;
        std::uint32_t SearchesPerMinute = 30;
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
    // Refusals of each kind since the start.
    std::uint64_t Refusals(ERefusal aKind) const { return mTotals[static_cast<std::size_t>(aKind)]; }
    // The server's clock in milliseconds (a steady clock unless a test sets one).
    void SetClock(std::function<std::uint64_t()> aClock) { mClock = std::move(aClock); }

private:
    struct Client
    {
        std::string Address;
        std::uint64_t ConnectedMs = 0;
        double SearchTokens = SEARCH_BURST;
        std::uint64_t TokensMs = 0;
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
    void Accept(std::uint32_t aPeer);
    // Ends a connection at once, without a word to it, and counts why.
    void Drop(std::uint32_t aPeer, ERefusal aKind);
    void Forget(std::uint32_t aPeer);
    bool TakeSearchToken(Client& aClient);
    void ExpireSilent();
    void ShareOut();
    std::size_t SilentRoom(const std::string& aAddress) const;
    void Count(ERefusal aKind);
    void Report(bool aFinal);
    std::uint64_t NowMs() const;
    // A room event line, or only a count once a period has had its share.
    void Say(const std::string& aText);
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
    // Connections of each address, and its silent ones, oldest first.
    std::unordered_map<std::string, std::size_t> mPerAddress;
    std::unordered_map<std::string, std::deque<std::uint32_t>> mSilentByAddress;
    // Every silent connection with its deadline, in the order they came (some may have spoken
    // or gone since).
    std::deque<std::pair<std::uint64_t, std::uint32_t>> mSilent;
    // Addresses holding more silent connections than their share.
    std::unordered_set<std::string> mCrowded;
    std::function<std::uint64_t()> mClock;
    std::array<std::uint64_t, static_cast<std::size_t>(ERefusal::eCount)> mTotals{};
    std::array<std::uint64_t, static_cast<std::size_t>(ERefusal::eCount)> mPeriod{};
    std::uint64_t mPeriodStartMs = 0;
    int mPeriodLines = 0;
    int mRoomLines = 0;
    std::uint64_t mRoomLinesHeld = 0;
};

} // namespace vel
