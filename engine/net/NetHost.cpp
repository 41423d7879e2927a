/*
 * Wraps an ENet host so that callers deal in integer peer ids and byte buffers. Listen and Client
 * create the host; Adopt then gives each peer an id, kept both in mPeers and in the ENet peer's
 * data pointer, so calls can find the peer and events can find the id. Send queues packets, which
 * leave during a later Service or Flush, while Service also turns ENet events into HostEvents.
 * Packets held back by the impairment settings wait in mDelayed until one of those two calls
 * releases them. The host's state has no lock, so callers must not use one host from several
 * threads at once.
 */
#include "engine/net/NetHost.h"

#include "engine/core/Log.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace vel
{

namespace
{

// Starts ENet once per process, however many hosts are made. A failure is remembered too: later
// calls return false without trying again.
bool InitialiseEnet()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once,
                   []
                   {
                       ok = enet_initialize() == 0;
                       if (ok)
                           std::atexit(enet_deinitialize);
                       else
                           Log::Error("NetHost: ENet failed to start");
                   });
    return ok;
}

// A steady clock keeps due times right when the system time is changed.
std::uint64_t NowMs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Null data reads as id 0, which stands for no peer; the first id handed out is 1.
std::uint32_t PeerId(const ENetPeer* aPeer)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(aPeer->data));
}

// A reliable command on aChannel numbered aSequence or earlier still waits in aList.
bool HoldsReliable(ENetList& aList, std::uint8_t aChannel, std::uint16_t aSequence)
{
    // The unsigned 16-bit difference orders numbers across the wrap. For aSequence 2, a command
    // numbered 65535 differs by 3 and counts as earlier, while one numbered 5 differs by 65533 and
    // counts as later.
    for (ENetListIterator it = enet_list_begin(&aList); it != enet_list_end(&aList); it = enet_list_next(it))
    {
        // The list node is the first member of ENetOutgoingCommand, so a pointer to the node is
        // also a pointer to the command.
        const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(it);
        if (command->command.header.channelID != aChannel ||
            (command->command.header.command & ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE) == 0)
            continue;
        // Sequence numbers wrap at 16 bits.
        if (static_cast<std::uint16_t>(aSequence - command->reliableSequenceNumber) < 0x8000)
            return true;
    }
    return false;
}

// Every datagram that arrives is dropped unread.
int ENET_CALLBACK DropEverything(ENetHost*, ENetEvent*)
{
    // A result of 1 tells ENet that the datagram has been dealt with, so it does no processing of
    // its own.
    return 1;
}

} // namespace

NetHost::~NetHost()
{
    // Destroying the host sends no disconnects; remote sides notice only by their time-out unless
    // Disconnect was called and serviced first.
    if (mHost != nullptr)
        enet_host_destroy(mHost);
}

std::unique_ptr<NetHost> NetHost::Listen(const Options& aOptions)
{
    if (!InitialiseEnet())
        return nullptr;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, aOptions.BindAddress.c_str()) != 0)
    {
        Log::Error("NetHost: bad bind address " + aOptions.BindAddress);
        return nullptr;
    }
    address.port = aOptions.Port;
    ENetHost* host = enet_host_create(&address, aOptions.MaxPeers, aOptions.Channels, 0, 0);
    if (host == nullptr)
    {
        Log::Error("NetHost: cannot bind " + aOptions.BindAddress + ":" + std::to_string(aOptions.Port));
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<NetHost> result(new NetHost());
    result->mHost = host;
    result->mTimeoutMs = aOptions.TimeoutMs;
    ENetAddress bound{};
    // With port 0 the system picks a free port, so the real number has to be read back from the
    // socket.
    result->mPort = enet_socket_get_address(host->socket, &bound) == 0 ? bound.port : aOptions.Port;
    return result;
}

std::unique_ptr<NetHost> NetHost::Client(std::size_t aMaxPeers, std::size_t aChannels,
                                         std::uint32_t aTimeoutMs)
{
    if (!InitialiseEnet())
        return nullptr;
    ENetHost* host = enet_host_create(nullptr, aMaxPeers, aChannels, 0, 0);
    if (host == nullptr)
    {
        Log::Error("NetHost: cannot open a client socket");
        return nullptr;
    }
    std::unique_ptr<NetHost> result(new NetHost());
    result->mHost = host;
    result->mTimeoutMs = aTimeoutMs;
    return result;
}

void NetHost::Adopt(ENetPeer* aPeer)
{
    const std::uint32_t id = ++mNextPeerId;
    aPeer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    mPeers[id] = aPeer;
    // A silent peer is dropped after about the time-out, whatever its round-trip time.
    enet_peer_timeout(aPeer, 1, mTimeoutMs, mTimeoutMs);
    // ENet detects a dead peer by unanswered reliable commands, so pings must go out well within
    // the time-out. A time-out of 1000 gives 251 ms and 5000 gives the 500 ms cap; the + 1 avoids
    // 0, which ENet takes as a request for its default.
    enet_peer_ping_interval(aPeer, mTimeoutMs / 4 < 500 ? mTimeoutMs / 4 + 1 : 500);
}

std::uint32_t NetHost::Connect(const std::string& aHost, std::uint16_t aPort)
{
    ENetAddress address{};
    if (enet_address_set_host(&address, aHost.c_str()) != 0)
    {
        Log::Warning("NetHost: cannot resolve " + aHost);
        return 0;
    }
    address.port = aPort;
    ENetPeer* peer = enet_host_connect(mHost, &address, mHost->channelLimit, 0);
    if (peer == nullptr)
        return 0;
    // Adopting now lets the caller have the id before the connection is up; Service later sees the
    // data already set and keeps the same id.
    Adopt(peer);
    return PeerId(peer);
}

bool NetHost::Service(std::uint32_t aTimeoutMs, HostEvent& aEvent)
{
    // Runs before the wait, so packets already due leave in this call; those falling due during
    // the wait stay until the next one.
    ReleaseDelayed();
    ENetEvent event{};
    const int result = enet_host_service(mHost, &event, aTimeoutMs);
    if (result <= 0)
        return false;
    aEvent.Data.clear();
    aEvent.Channel = event.channelID;
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        // Null data marks an incoming connection, as outgoing peers were adopted in Connect.
        if (event.peer->data == nullptr)
            Adopt(event.peer);
        // Car states are small and replaced ten times a second: a jittery round trip must
        // not make ENet throw them away before they are sent.
        enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
        aEvent.Type = EHostEventType::eConnected;
        aEvent.Peer = PeerId(event.peer);
        return true;
    case ENET_EVENT_TYPE_DISCONNECT:
        aEvent.Type = EHostEventType::eDisconnected;
        aEvent.Peer = PeerId(event.peer);
        // The id has to be read before the data is cleared. ENet reuses the peer slot, and a
        // leftover value would make the next connection there pass for an adopted one.
        mPeers.erase(aEvent.Peer);
        event.peer->data = nullptr;
        return true;
    case ENET_EVENT_TYPE_RECEIVE:
        aEvent.Type = EHostEventType::eReceived;
        aEvent.Peer = PeerId(event.peer);
        // ENet hands the received packet over to the receiver, so the bytes are copied out before
        // it is destroyed.
        aEvent.Data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        return true;
    default:
        return false;
    }
}

bool NetHost::Send(std::uint32_t aPeer, std::uint8_t aChannel, std::span<const std::uint8_t> aData,
                   ESendMode aMode)
{
    const auto it = mPeers.find(aPeer);
    if (it == mPeers.end() || aChannel >= mHost->channelLimit)
        return false;
    if (aMode == ESendMode::eUnreliableSequenced && (mDropRate > 0.0f || mDelayMs > 0))
    {
        mRandom = mRandom * 1664525u + 1013904223u;
        // The top 24 bits of the generator fit a float exactly and give a value in [0, 1), so a
        // rate of 0 drops nothing and a rate of 1 drops everything. A dropped packet still reports
        // success, as real network loss would.
        if (static_cast<float>(mRandom >> 8) / static_cast<float>(1u << 24) < mDropRate)
            return true;
        if (mDelayMs > 0)
        {
            mDelayed.push_back({NowMs() + mDelayMs, aPeer, aChannel, {aData.begin(), aData.end()}});
            return true;
        }
    }
    const enet_uint32 flags = aMode == ESendMode::eReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(aData.data(), aData.size(), flags);
    if (packet == nullptr)
        return false;
    // ENet takes over the packet only when the call succeeds; after a failure it must be destroyed
    // here.
    if (enet_peer_send(it->second, aChannel, packet) != 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void NetHost::ReleaseDelayed()
{
    if (mDelayed.empty())
        return;
    // The list is compacted in place, keeping its order. It is scanned to the end because a
    // changed delay can leave due times unsorted: with times 10, 30, 20 and now 20, the first and
    // last are released and 30 moves to slot 0.
    const std::uint64_t now = NowMs();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mDelayed.size(); ++i)
    {
        Delayed& delayed = mDelayed[i];
        if (delayed.DueMs > now)
        {
            // Skips moving an element onto itself, which could lose its data.
            if (kept != i)
                mDelayed[kept] = std::move(delayed);
            ++kept;
            continue;
        }
        // The peer may have gone while the packet was held back; the packet is then discarded.
        const auto it = mPeers.find(delayed.Peer);
        if (it == mPeers.end())
            continue;
        ENetPacket* packet = enet_packet_create(delayed.Data.data(), delayed.Data.size(), 0);
        if (packet != nullptr && enet_peer_send(it->second, delayed.Channel, packet) != 0)
            enet_packet_destroy(packet);
    }
    mDelayed.resize(kept);
}

void NetHost::Flush()
{
    ReleaseDelayed();
    enet_host_flush(mHost);
}

void NetHost::Disconnect(std::uint32_t aPeer)
{
    const auto it = mPeers.find(aPeer);
    // The peer stays in mPeers until Service reports the disconnect. ENet discards packets still
    // queued to it, so wait for Acknowledged first if they matter.
    if (it != mPeers.end())
        enet_peer_disconnect(it->second, 0);
}

void NetHost::DisconnectNow(std::uint32_t aPeer)
{
    const auto it = mPeers.find(aPeer);
    if (it == mPeers.end())
        return;
    // ENet raises no event for this, so the slot is cleared here, ready for its next connection.
    it->second->data = nullptr;
    enet_peer_disconnect_now(it->second, 0);
    mPeers.erase(it);
}

std::string NetHost::PeerAddress(std::uint32_t aPeer) const
{
    const auto it = mPeers.find(aPeer);
    if (it == mPeers.end())
        return {};
    char text[64] = {};
    enet_address_get_host_ip(&it->second->address, text, sizeof(text));
    return std::string(text) + ":" + std::to_string(it->second->address.port);
}

std::string NetHost::PeerHost(std::uint32_t aPeer) const
{
    const auto it = mPeers.find(aPeer);
    if (it == mPeers.end())
        return {};
    char text[64] = {};
    enet_address_get_host_ip(&it->second->address, text, sizeof(text));
    return text;
}

std::uint64_t NetHost::SentBytes() const
{
    return mHost->totalSentData;
}

std::uint64_t NetHost::ReceivedBytes() const
{
    return mHost->totalReceivedData;
}

std::uint16_t NetHost::LastReliableSequence(std::uint32_t aPeer, std::uint8_t aChannel) const
{
    const auto it = mPeers.find(aPeer);
    if (it == mPeers.end() || aChannel >= it->second->channelCount)
        return 0;
    // Read this right after Send and pass it to Acknowledged. A packet split into fragments takes
    // several numbers, and this is the last of them.
    return it->second->channels[aChannel].outgoingReliableSequenceNumber;
}

bool NetHost::Acknowledged(std::uint32_t aPeer, std::uint8_t aChannel, std::uint16_t aSequence) const
{
    const auto it = mPeers.find(aPeer);
    if (it == mPeers.end())
        return false;
    ENetPeer* peer = it->second;
    // Looking only at commands in flight would report a packet that is still queued as
    // acknowledged.
    return !HoldsReliable(peer->sentReliableCommands, aChannel, aSequence) &&
           !HoldsReliable(peer->outgoingCommands, aChannel, aSequence);
}

void NetHost::CutLinks()
{
    mHost->intercept = DropEverything;
    // What we send goes back to our own socket, where it is dropped with the rest.
    ENetAddress self{};
    if (enet_socket_get_address(mHost->socket, &self) != 0)
        return;
    // The socket may be bound to the wildcard address, which is no destination; the port is kept.
    enet_address_set_host_ip(&self, "127.0.0.1");
    for (auto& [id, peer] : mPeers)
        peer->address = self;
}

void NetHost::SetUnreliableImpairment(float aDropRate, std::uint32_t aDelayMs, std::uint32_t aSeed)
{
    mDropRate = aDropRate;
    mDelayMs = aDelayMs;
    // The same seed and the same sends repeat the same losses.
    mRandom = aSeed == 0 ? 1 : aSeed;
}

} // namespace vel
