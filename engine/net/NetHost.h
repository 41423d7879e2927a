#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace vel
{

enum class EHostEventType
{
    eConnected,
    eDisconnected,
    eReceived
};

enum class ESendMode
{
    eReliable,
    eUnreliableSequenced
};

struct HostEvent
{
    EHostEventType Type = EHostEventType::eReceived;
    std::uint32_t Peer = 0;
    std::uint8_t Channel = 0;
    std::vector<std::uint8_t> Data;
};

// One UDP end point over ENet, for a server (bound, many peers) or a client (outgoing peers).
// Peers are named by ids that are never reused, so a stale id only finds nothing.
class NetHost
{
public:
    struct Options
    {
        std::string BindAddress = "127.0.0.1";
        std::uint16_t Port = 0;
        std::size_t MaxPeers = 64;
        std::size_t Channels = 2;
        std::uint32_t TimeoutMs = 5000;
    };

    ~NetHost();
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    // A bound host; none (with one log line) when the address is bad or taken.
    static std::unique_ptr<NetHost> Listen(const Options& aOptions);
    // An unbound host for outgoing connections.
    static std::unique_ptr<NetHost> Client(std::size_t aMaxPeers, std::size_t aChannels,
                                           std::uint32_t aTimeoutMs);

    // Starts connecting; the peer id, or 0 when the address cannot be resolved or no slot is free.
    std::uint32_t Connect(const std::string& aHost, std::uint16_t aPort);
    std::uint16_t Port() const { return mPort; }

    // Waits up to aTimeoutMs for one event; false when none came.
    bool Service(std::uint32_t aTimeoutMs, HostEvent& aEvent);
    bool Send(std::uint32_t aPeer, std::uint8_t aChannel, std::span<const std::uint8_t> aData,
              ESendMode aMode);
    void Flush();
    // Graceful: the peer gets a disconnect and this host a disconnected event later.
    void Disconnect(std::uint32_t aPeer);
    // At once, without an event on this side.
    void DisconnectNow(std::uint32_t aPeer);
    bool HasPeer(std::uint32_t aPeer) const { return mPeers.count(aPeer) != 0; }
    std::size_t PeerCount() const { return mPeers.size(); }
    std::string PeerAddress(std::uint32_t aPeer) const;
    // The peer's IP address alone ("" for an unknown peer).
    std::string PeerHost(std::uint32_t aPeer) const;
    // UDP payload bytes this host has sent and received, ENet's headers included.
    std::uint64_t SentBytes() const;
    std::uint64_t ReceivedBytes() const;

    // The sequence number ENet gave the last reliable packet queued to the peer on the channel.
    std::uint16_t LastReliableSequence(std::uint32_t aPeer, std::uint8_t aChannel) const;
    // Whether the peer acknowledged every reliable packet on the channel up to aSequence; false
    // once the peer is gone, since nothing can be known of it any more.
    bool Acknowledged(std::uint32_t aPeer, std::uint8_t aChannel, std::uint16_t aSequence) const;

    // Test aid: outgoing unreliable packets are dropped at this rate and the rest held back.
    void SetUnreliableImpairment(float aDropRate, std::uint32_t aDelayMs, std::uint32_t aSeed);
    // Test aid: every link goes silent both ways, as when the network cuts it; each side
    // notices only by its time-out.
    void CutLinks();

private:
    NetHost() = default;
    void Adopt(_ENetPeer* aPeer);
    void ReleaseDelayed();

    struct Delayed
    {
        std::uint64_t DueMs;
        std::uint32_t Peer;
        std::uint8_t Channel;
        std::vector<std::uint8_t> Data;
    };

    _ENetHost* mHost = nullptr;
    std::uint16_t mPort = 0;
    std::uint32_t mTimeoutMs = 5000;
    std::uint32_t mNextPeerId = 0;
    std::unordered_map<std::uint32_t, _ENetPeer*> mPeers;
    float mDropRate = 0.0f;
    std::uint32_t mDelayMs = 0;
    std::uint32_t mRandom = 1;
    std::vector<Delayed> mDelayed;
};

} // namespace vel
