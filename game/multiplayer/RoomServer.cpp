/*
 * Runs the room server: it takes connections, groups clients into rooms by version, variant and
 * friend code, and relays events between the members of a room. Start opens the host, then Poll or
 * Run drives everything on the caller's thread: host events go through Handle to Accept or
 * HandleMessage, and after each batch the limits on silent connections are enforced. The client
 * table, the per-address counts and the lists of silent peers describe the same connections and
 * must change together, as must the rooms and the lists of open ones. Shutdown ends it for good.
 */
#include "game/multiplayer/RoomServer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace vel
{

namespace
{

// Indexed by ERefusal, and each text is worded to follow a number in Report. The assert below
// catches a missing entry, but not one in the wrong order.
constexpr const char* REFUSAL_TEXT[] = {
    "connections over the client limit",
    "connections over their address's share",
    "silent connections replaced by a newcomer of their address",
    "connections silent past the hello deadline",
    "connections that searched too fast",
    "connections that broke the protocol",
};
static_assert(std::size(REFUSAL_TEXT) == static_cast<std::size_t>(RoomServer::ERefusal::eCount));

// A room event line more than this in one report period is only counted.
constexpr int ROOM_LINES_PER_PERIOD = 2000;

} // namespace

void RoomServer::Say(const std::string& aText)
{
    if (mRoomLines >= ROOM_LINES_PER_PERIOD)
    {
        ++mRoomLinesHeld;
        return;
    }
    ++mRoomLines;
    Log::Info("velocitra-rooms: " + aText);
}

// Listens before it builds the server, so a failed bind returns null with nothing to undo. The
// host's peer count is capped at 4095, so a MaxClients above 4079 leaves fewer than 16 spare
// slots.
std::unique_ptr<RoomServer> RoomServer::Start(const Options& aOptions)
{
    NetHost::Options host;
    host.BindAddress = aOptions.BindAddress;
    host.Port = aOptions.Port;
    // A few spare slots, so a client over the limit is told so instead of timing out.
    host.MaxPeers = std::min<std::size_t>(aOptions.MaxClients + 16, 4095);
    host.Channels = RoomProtocol::CHANNEL_COUNT;
    host.TimeoutMs = aOptions.TimeoutMs;
    auto netHost = NetHost::Listen(host);
    if (!netHost)
        return nullptr;
    std::unique_ptr<RoomServer> server(new RoomServer(aOptions));
    server->mHost = std::move(netHost);
    server->mPeriodStartMs = server->NowMs();
    server->Say("listening on " + aOptions.BindAddress + ":" + std::to_string(server->Port()));
    return server;
}

RoomServer::~RoomServer()
{
    Shutdown();
}

// mClock, when set, replaces the steady clock. Such a clock may step back, which is why the users
// of this value clamp their differences before subtracting unsigned numbers.
std::uint64_t RoomServer::NowMs() const
{
    if (mClock)
        return mClock();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

void RoomServer::Poll(std::uint32_t aWaitMs)
{
    if (mStopped)
        return;
    // Run before the batch so that overdue connections free their places for newcomers, and again
    // after it because the wait may have carried others past their deadline.
    ExpireSilent();
    HostEvent event;
    std::uint32_t wait = aWaitMs;
    // A bounded batch: a flood of packets cannot keep the deadlines and shares from their turn.
    for (std::size_t handled = 0; handled < EVENTS_PER_BATCH && mHost->Service(wait, event); ++handled)
    {
        Handle(event);
        // Only the first call may wait; the rest just drain what has already arrived.
        wait = 0;
    }
    // Comes after the batch so that a hello received in it has already taken its connection off
    // the silent list.
    ShareOut();
    ExpireSilent();
    Report(false);
    mHost->Flush();
}

// The flag is read between polls, so a stop takes effect once the current Poll returns, after a
// wait of up to 20 ms and its work.
void RoomServer::Run(const std::atomic<bool>& aStop)
{
    while (!aStop.load())
        Poll(20);
    Shutdown();
}

// Does nothing the second time, so the destructor may follow Run. The closing line needs the room
// and client counts, so the tables are cleared after it. Members get no PlayerLeft here, only the
// disconnect.
void RoomServer::Shutdown()
{
    if (mStopped || !mHost)
        return;
    mStopped = true;
    for (const auto& [peer, client] : mClients)
        mHost->Disconnect(peer);
    mHost->Flush();
    Report(true);
    mRoomLines = 0;
    Say("stopped with " + std::to_string(mRooms.size()) + " rooms and " + std::to_string(mClients.size()) +
        " clients");
    mClients.clear();
    mRooms.clear();
    mOpenRooms.clear();
    mPerAddress.clear();
    mSilentByAddress.clear();
    mSilent.clear();
    mCrowded.clear();
}

void RoomServer::Handle(const HostEvent& aEvent)
{
    switch (aEvent.Type)
    {
    case EHostEventType::eConnected:
        Accept(aEvent.Peer);
        return;
    case EHostEventType::eDisconnected:
    {
        const auto it = mClients.find(aEvent.Peer);
        if (it == mClients.end())
            return;
        // LeaveRoom works on the client record that Forget erases, so it has to come first.
        LeaveRoom(aEvent.Peer, it->second, "disconnected");
        Forget(aEvent.Peer);
        return;
    }
    case EHostEventType::eReceived:
    {
        // A refused or dropped peer has no record any more, and whatever still arrives from it is
        // ignored.
        if (mClients.count(aEvent.Peer) == 0)
            return;
        const auto message = RoomProtocol::Parse(aEvent.Data, mOptions.MaxPayload);
        if (!message)
        {
            Reject(aEvent.Peer, "malformed message of " + std::to_string(aEvent.Data.size()) + " bytes");
            return;
        }
        HandleMessage(aEvent.Peer, aEvent.Channel, *message);
        return;
    }
    }
}

void RoomServer::Accept(std::uint32_t aPeer)
{
    const std::string address = mHost->PeerHost(aPeer);
    const auto refuse = [this, aPeer](ERefusal aKind)
    {
        // Told why, so a player over a limit is not left waiting for a time-out.
        Count(aKind);
        Send(aPeer, RoomProtocol::Rejected(1));
        mHost->Disconnect(aPeer);
    };
    // The address's silent share is settled after the batch (ShareOut), and a connection is
    // only taken for a silent one past HELLO_GRACE_MS: a player's hello follows its connection
    // at once, an attacker's never.
    const auto held = mPerAddress.find(address);
    const auto silent = mSilentByAddress.find(address);
    const std::size_t silentCount = silent == mSilentByAddress.end() ? 0 : silent->second.size();
    // Only connections that have said hello count towards this limit. With a limit of 8, an
    // address holding 10 connections of which 3 are silent counts as 7 and may add another. The
    // silent ones are part of the held ones, so the subtraction can't go below zero.
    if (held != mPerAddress.end() && held->second - silentCount >= mOptions.MaxClientsPerAddress)
    {
        refuse(ERefusal::eAddressLimit);
        return;
    }
    if (mClients.size() >= mOptions.MaxClients)
    {
        // A silent connection anywhere makes room before a player is turned away.
        while (!mSilent.empty())
        {
            const std::uint32_t oldest = mSilent.front().second;
            mSilent.pop_front();
            // Entries are not removed from mSilent when a peer says hello or goes, so each one is
            // checked against the client table and stale ones are skipped.
            const auto it = mClients.find(oldest);
            if (it != mClients.end() && !it->second.Welcomed)
            {
                Drop(oldest, ERefusal::eSilentReplaced);
                break;
            }
        }
        // Checked again because the queue may have held no connection that was still silent.
        if (mClients.size() >= mOptions.MaxClients)
        {
            refuse(ERefusal::eClientLimit);
            return;
        }
    }
    const std::uint64_t now = NowMs();
    Client& client = mClients[aPeer];
    client = Client{};
    client.Address = address;
    client.ConnectedMs = now;
    client.TokensMs = now;
    ++mPerAddress[address];
    std::deque<std::uint32_t>& silentOfAddress = mSilentByAddress[address];
    silentOfAddress.push_back(aPeer);
    // Every entry gets the same time-out, so with a clock that moves forward the queue stays
    // sorted by deadline and ExpireSilent need only look at its front.
    mSilent.emplace_back(now + mOptions.HelloTimeoutMs, aPeer);
    // Only marks the address. The newcomer is already counted as silent here, and ShareOut decides
    // after the batch who has to go.
    if (silentOfAddress.size() > SilentRoom(address))
        mCrowded.insert(address);
}

// Goes through the marked addresses and drops their oldest silent connections until the rest fit.
// An address whose surplus is still within its grace stays marked and is looked at again on the
// next Poll.
void RoomServer::ShareOut()
{
    const std::uint64_t now = NowMs();
    for (auto it = mCrowded.begin(); it != mCrowded.end();)
    {
        const auto silent = mSilentByAddress.find(*it);
        if (silent == mSilentByAddress.end())
        {
            it = mCrowded.erase(it);
            continue;
        }
        // Worked out once for the whole loop: dropping a silent connection lowers the held and the
        // silent count alike, so the number of speaking ones, and with it the room, stays the
        // same.
        const std::size_t room = SilentRoom(*it);
        // The oldest silent ones past their grace make room for the newest.
        bool settled = true;
        while (silent->second.size() > room)
        {
            const std::uint32_t oldest = silent->second.front();
            const auto client = mClients.find(oldest);
            const bool young =
                client != mClients.end() && now - std::min(now, client->second.ConnectedMs) < HELLO_GRACE_MS;
            // Within its grace unless the address has far too many young ones too.
            if (young && silent->second.size() <= std::max<std::size_t>(room, 1) * YOUNG_SILENT_FACTOR)
            {
                settled = false;
                break;
            }
            // Dropping the last one makes Forget erase the address's list, after which the
            // iterator is no longer valid. This has to be known before the drop, so the loop can
            // end without reading it.
            const bool last = silent->second.size() == 1;
            Drop(oldest, ERefusal::eSilentReplaced);
            if (last)
                break;
        }
        it = settled ? mCrowded.erase(it) : std::next(it);
    }
}

// How many silent connections an address may keep: its silent limit, or what its speaking
// connections leave of the client limit if that is less. With limits of 4 silent and 10 clients, 8
// speaking leave min(4, 2) = 2, and 10 or more leave none.
std::size_t RoomServer::SilentRoom(const std::string& aAddress) const
{
    const auto held = mPerAddress.find(aAddress);
    const auto silent = mSilentByAddress.find(aAddress);
    const std::size_t silentCount = silent == mSilentByAddress.end() ? 0 : silent->second.size();
    const std::size_t speaking = (held == mPerAddress.end() ? 0 : held->second) - silentCount;
    return std::min(mOptions.MaxSilentPerAddress,
                    mOptions.MaxClientsPerAddress > speaking ? mOptions.MaxClientsPerAddress - speaking : 0);
}

// Takes a client out of the table and the per-address books; the caller must have it leave its
// room first. Entries in mSilent and mCrowded stay behind, and their readers skip or remove them.
void RoomServer::Forget(std::uint32_t aPeer)
{
    const auto it = mClients.find(aPeer);
    if (it == mClients.end())
        return;
    const std::string& address = it->second.Address;
    if (const auto count = mPerAddress.find(address); count != mPerAddress.end() && --count->second == 0)
        mPerAddress.erase(count);
    if (const auto silent = mSilentByAddress.find(address); silent != mSilentByAddress.end())
    {
        std::erase(silent->second, aPeer);
        if (silent->second.empty())
            mSilentByAddress.erase(silent);
    }
    // Last, because the address used above is a reference into this record.
    mClients.erase(it);
}

// Unlike Reject, sends no Rejected message. The client's record is gone afterwards, so a caller
// must not touch a Client reference it still holds.
void RoomServer::Drop(std::uint32_t aPeer, ERefusal aKind)
{
    Count(aKind);
    if (const auto it = mClients.find(aPeer); it != mClients.end())
    {
        LeaveRoom(aPeer, it->second, "dropped");
        Forget(aPeer);
    }
    // At once: its slot is free for the next connection.
    mHost->DisconnectNow(aPeer);
}

// A connection made at 1000 with a hello time-out of 5000 is dropped by the first pass at 6000 or
// later, unless it has been welcomed.
void RoomServer::ExpireSilent()
{
    const std::uint64_t now = NowMs();
    while (!mSilent.empty() && mSilent.front().first <= now)
    {
        const std::uint32_t peer = mSilent.front().second;
        mSilent.pop_front();
        const auto it = mClients.find(peer);
        if (it != mClients.end() && !it->second.Welcomed)
            Drop(peer, ERefusal::eSilentTimedOut);
    }
}

// A token bucket: tokens grow with time up to SEARCH_BURST and each search costs one. At 30
// searches per minute, 2000 ms earn 2000 * 30 / 60000 = 1 token.
bool RoomServer::TakeSearchToken(Client& aClient)
{
    const std::uint64_t now = NowMs();
    const double earned = static_cast<double>(now - std::min(now, aClient.TokensMs)) *
                          static_cast<double>(mOptions.SearchesPerMinute) / 60000.0;
    aClient.SearchTokens = std::min(SEARCH_BURST, aClient.SearchTokens + earned);
    // Moved on even when the search is refused, since the time up to now has already been turned
    // into tokens; otherwise it would be paid out twice.
    aClient.TokensMs = now;
    if (aClient.SearchTokens < 1.0)
        return false;
    aClient.SearchTokens -= 1.0;
    return true;
}

// Keeps two tallies, of which Report clears only the one for the period.
void RoomServer::Count(ERefusal aKind)
{
    ++mTotals[static_cast<std::size_t>(aKind)];
    ++mPeriod[static_cast<std::size_t>(aKind)];
}

void RoomServer::Report(bool aFinal)
{
    const std::uint64_t now = NowMs();
    // If the clock has stepped back, the period starts anew; the unsigned difference below would
    // otherwise wrap to a huge value and report at once.
    if (now < mPeriodStartMs)
        mPeriodStartMs = now;
    if (!aFinal && now - mPeriodStartMs < REPORT_PERIOD_MS)
        return;
    // Kinds with no refusals are left out, which gives for example "3 connections over the client
    // limit, 1 connections that broke the protocol". With none at all, no warning is written.
    std::string counts;
    for (std::size_t kind = 0; kind < mPeriod.size(); ++kind)
        if (mPeriod[kind] != 0)
            counts += std::string(counts.empty() ? "" : ", ") + std::to_string(mPeriod[kind]) + " " +
                      REFUSAL_TEXT[kind];
    if (!counts.empty())
        Log::Warning("velocitra-rooms: refused in the last " + std::to_string((now - mPeriodStartMs) / 1000) +
                     " s: " + counts);
    if (mRoomLinesHeld != 0)
        Log::Info("velocitra-rooms: " + std::to_string(mRoomLinesHeld) +
                  " room events in the last period were not logged one by one");
    mPeriod.fill(0);
    mPeriodLines = 0;
    mRoomLines = 0;
    mRoomLinesHeld = 0;
    mPeriodStartMs = now;
}

// For a peer that broke the protocol. The count is exact, but only the first LINES_PER_PERIOD
// cases of a period get their own log line.
void RoomServer::Reject(std::uint32_t aPeer, const std::string& aWhy)
{
    Count(ERefusal::eMalformed);
    if (mPeriodLines < LINES_PER_PERIOD)
    {
        ++mPeriodLines;
        Log::Warning("velocitra-rooms: peer " + std::to_string(aPeer) + " " + mHost->PeerAddress(aPeer) +
                     " dropped: " + aWhy);
    }
    const auto it = mClients.find(aPeer);
    if (it != mClients.end())
    {
        LeaveRoom(aPeer, it->second, "dropped");
        // Forgotten before the goodbye, so any further packets from this peer are ignored by
        // Handle. The sends below need only the peer id.
        Forget(aPeer);
    }
    Send(aPeer, RoomProtocol::Rejected(1));
    mHost->Disconnect(aPeer);
}

void RoomServer::HandleMessage(std::uint32_t aPeer, std::uint8_t aChannel,
                               const RoomProtocol::Message& aMessage)
{
    using RoomProtocol::EType;
    // Handle has checked that the peer is known, so this lookup adds no record. After a Reject or
    // Drop below the reference is dead, hence the immediate returns.
    Client& client = mClients[aPeer];
    if (aChannel == RoomProtocol::UNRELIABLE_CHANNEL && aMessage.Type != EType::eRaise)
    {
        Reject(aPeer, "control message on the unreliable channel");
        return;
    }
    switch (aMessage.Type)
    {
    case EType::eHello:
        if (aMessage.Version.empty())
        {
            Reject(aPeer, "empty version");
            return;
        }
        // Only the first hello takes the peer off its address's silent list. A later one just
        // replaces the version, which counts from the next search on.
        if (!client.Welcomed)
            if (const auto silent = mSilentByAddress.find(client.Address); silent != mSilentByAddress.end())
            {
                std::erase(silent->second, aPeer);
                if (silent->second.empty())
                    mSilentByAddress.erase(silent);
            }
        client.Welcomed = true;
        client.Version = aMessage.Version;
        Send(aPeer, RoomProtocol::Welcome());
        return;
    case EType::eSetPlayer:
        // Set field by field so that the actor number survives. Members of the current room are
        // not told; the new name and avatar go out with the next join.
        client.Player.Nickname = aMessage.Nickname;
        client.Player.HasAvatar = aMessage.HasAvatar;
        client.Player.Avatar = aMessage.HasAvatar ? aMessage.Avatar : std::string();
        return;
    case EType::eJoinOrCreate:
        // Taken before JoinOrCreate checks for a hello, so searches that fail there cost a token
        // too.
        if (!TakeSearchToken(client))
        {
            Drop(aPeer, ERefusal::eSearchFlood);
            return;
        }
        JoinOrCreate(aPeer, client, aMessage);
        return;
    case EType::eLeave:
        LeaveRoom(aPeer, client, "left");
        // Answered even when the client was in no room.
        Send(aPeer, RoomProtocol::Left());
        return;
    case EType::eClose:
        if (client.Room != 0)
            CloseRoom(client.Room, mRooms[client.Room]);
        return;
    case EType::eRaise:
        Relay(aPeer, client, aChannel, aMessage);
        return;
    default:
        Reject(aPeer, "server message from a client");
        return;
    }
}

void RoomServer::JoinOrCreate(std::uint32_t aPeer, Client& aClient, const RoomProtocol::Message& aMessage)
{
    if (!aClient.Welcomed)
    {
        Send(aPeer, RoomProtocol::JoinFailed(RoomProtocol::EJoinFailure::eNotWelcomed));
        return;
    }
    // A search from inside a room leaves it first.
    LeaveRoom(aPeer, aClient, "left for a new search");
    // Clients meet only if all three parts match. The separator keeps the parts apart: version "1"
    // with variant 23 and version "12" with variant 3 would otherwise both begin with "123".
    const std::string key =
        aClient.Version + '\x1f' + std::to_string(aMessage.Variant) + '\x1f' + aMessage.FriendCode;
    auto& open = mOpenRooms[key];
    if (!open.empty())
    {
        // The room longest on the list fills first. It can be the one the client has just left, if
        // others remain in it; the client then gets a new actor number.
        const std::uint32_t roomId = open.front();
        Room& room = mRooms[roomId];
        aClient.Room = roomId;
        aClient.Player.Actor = room.NextActor++;
        std::vector<RoomProtocol::Player> players;
        // The newcomer joins Members only after this loop, so it gets no PlayerEntered about
        // itself. Its own Joined lists the earlier members first and itself last.
        for (const std::uint32_t member : room.Members)
        {
            players.push_back(mClients[member].Player);
            Send(member, RoomProtocol::PlayerEntered(aClient.Player));
        }
        room.Members.push_back(aPeer);
        players.push_back(aClient.Player);
        // A full room leaves the list but keeps its Open flag, so LeaveRoom can list it again.
        // DropOpen may erase the list, so open must not be used after this.
        if (room.Members.size() >= MAX_PLAYERS_PER_ROOM)
            DropOpen(key, roomId);
        Send(aPeer, RoomProtocol::Joined(false, roomId, aClient.Player.Actor, players));
        Say("room " + std::to_string(roomId) + " joined by actor " + std::to_string(aClient.Player.Actor) +
            " (peer " + std::to_string(aPeer) + ")");
        return;
    }
    // The lookup above added an empty list for an unknown key. Removing it keeps refused searches
    // from leaving entries behind; the list is looked up afresh once a room is made.
    if (open.empty())
        mOpenRooms.erase(key);
    if (mRooms.size() >= mOptions.MaxRooms)
    {
        Say("room limit reached; search of peer " + std::to_string(aPeer) + " refused");
        Send(aPeer, RoomProtocol::JoinFailed(RoomProtocol::EJoinFailure::eRoomLimit));
        return;
    }
    // Raised before use, since a client's Room of 0 means that it is in none.
    const std::uint32_t roomId = ++mNextRoomId;
    Room& room = mRooms[roomId];
    room.Key = key;
    room.Members.push_back(aPeer);
    aClient.Room = roomId;
    aClient.Player.Actor = room.NextActor++;
    mOpenRooms[key].push_back(roomId);
    Send(aPeer, RoomProtocol::Joined(true, roomId, aClient.Player.Actor, {aClient.Player}));
    // The text names actor 1 outright, which holds only as long as a new room's NextActor starts
    // at 1.
    Say("room " + std::to_string(roomId) + " created by actor 1 (peer " + std::to_string(aPeer) +
        ", variant " + std::to_string(aMessage.Variant) + ", friend code " + Log::Quote(aMessage.FriendCode) +
        ", version " + Log::Quote(aClient.Version) + ")");
}

void RoomServer::LeaveRoom(std::uint32_t aPeer, Client& aClient, const char* aHow)
{
    if (aClient.Room == 0)
        return;
    const std::uint32_t roomId = aClient.Room;
    const std::int32_t actor = aClient.Player.Actor;
    // Cleared before anything else, so a second call for the same client returns at once.
    aClient.Room = 0;
    aClient.Player.Actor = 0;
    const auto it = mRooms.find(roomId);
    if (it == mRooms.end())
        return;
    Room& room = it->second;
    // Done before the notices, so the one leaving isn't told of its own departure.
    std::erase(room.Members, aPeer);
    Say("room " + std::to_string(roomId) + " actor " + std::to_string(actor) + " " + aHow);
    for (const std::uint32_t member : room.Members)
        Send(member, RoomProtocol::PlayerLeft(actor));
    if (room.Members.empty())
    {
        // Must come before the erase, because the key passed here lives in the room.
        DropOpen(room.Key, roomId);
        mRooms.erase(it);
        Say("room " + std::to_string(roomId) + " destroyed");
        return;
    }
    auto& open = mOpenRooms[room.Key];
    // Puts a formerly full room back at the end of the list now that it has a free place. The
    // search avoids listing twice a room that wasn't full, and a closed room stays off.
    if (room.Open && std::find(open.begin(), open.end(), roomId) == open.end())
        open.push_back(roomId);
}

// Only stops new joins: the members stay and their events are still relayed. Closing again does
// nothing.
void RoomServer::CloseRoom(std::uint32_t aRoomId, Room& aRoom)
{
    if (!aRoom.Open)
        return;
    aRoom.Open = false;
    DropOpen(aRoom.Key, aRoomId);
    Say("room " + std::to_string(aRoomId) + " closed");
}

void RoomServer::Relay(std::uint32_t aPeer, const Client& aClient, std::uint8_t aChannel,
                       const RoomProtocol::Message& aMessage)
{
    if (aClient.Room == 0)
        return;
    const auto it = mRooms.find(aClient.Room);
    if (it == mRooms.end())
        return;
    // The sender's number comes from the server's record, so a client can't raise an event in
    // another's name. The packet is built once for all receivers.
    const auto packet = RoomProtocol::Event(aClient.Player.Actor, aMessage.Code, aMessage.Payload);
    const ESendMode mode =
        aChannel == RoomProtocol::UNRELIABLE_CHANNEL ? ESendMode::eUnreliableSequenced : ESendMode::eReliable;
    // The sender gets no echo, and the others get the event on the channel it came in on.
    for (const std::uint32_t member : it->second.Members)
        if (member != aPeer)
            mHost->Send(member, aChannel, packet, mode);
}

void RoomServer::Send(std::uint32_t aPeer, const std::vector<std::uint8_t>& aData)
{
    mHost->Send(aPeer, RoomProtocol::RELIABLE_CHANNEL, aData, ESendMode::eReliable);
}

void RoomServer::DropOpen(const std::string& aKey, std::uint32_t aRoomId)
{
    const auto it = mOpenRooms.find(aKey);
    if (it == mOpenRooms.end())
        return;
    std::erase(it->second, aRoomId);
    // Lists are erased once empty, so any reference to the list for this key may be dead after the
    // call.
    if (it->second.empty())
        mOpenRooms.erase(it);
}

} // namespace vel
