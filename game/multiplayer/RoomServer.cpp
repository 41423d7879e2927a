#include "game/multiplayer/RoomServer.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace vel
{

namespace
{

// Texts from clients go into the log as printable ASCII only.
std::string Printable(const std::string& aText)
{
    std::string out;
    for (const char c : aText)
        out += (c >= 0x20 && c < 0x7f && c != '"') ? c : '?';
    return out;
}

void Say(const std::string& aText)
{
    Log::Info("velocitra-rooms: " + aText);
}

} // namespace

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
    Say("listening on " + aOptions.BindAddress + ":" + std::to_string(server->Port()));
    return server;
}

RoomServer::~RoomServer()
{
    Shutdown();
}

void RoomServer::Poll(std::uint32_t aWaitMs)
{
    if (mStopped)
        return;
    HostEvent event;
    std::uint32_t wait = aWaitMs;
    while (mHost->Service(wait, event))
    {
        Handle(event);
        wait = 0;
    }
    mHost->Flush();
}

void RoomServer::Run(const std::atomic<bool>& aStop)
{
    while (!aStop.load())
        Poll(20);
    Shutdown();
}

void RoomServer::Shutdown()
{
    if (mStopped || !mHost)
        return;
    mStopped = true;
    for (const auto& [peer, client] : mClients)
        mHost->Disconnect(peer);
    mHost->Flush();
    Say("stopped with " + std::to_string(mRooms.size()) + " rooms and " + std::to_string(mClients.size()) +
        " clients");
    mClients.clear();
    mRooms.clear();
    mOpenRooms.clear();
}

void RoomServer::Handle(const HostEvent& aEvent)
{
    switch (aEvent.Type)
    {
    case EHostEventType::eConnected:
        if (mClients.size() >= mOptions.MaxClients)
        {
            Reject(aEvent.Peer, "client limit reached");
            return;
        }
        mClients[aEvent.Peer] = Client{};
        return;
    case EHostEventType::eDisconnected:
    {
        const auto it = mClients.find(aEvent.Peer);
        if (it == mClients.end())
            return;
        LeaveRoom(aEvent.Peer, it->second, "disconnected");
        mClients.erase(it);
        return;
    }
    case EHostEventType::eReceived:
    {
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

void RoomServer::Reject(std::uint32_t aPeer, const std::string& aWhy)
{
    Log::Warning("velocitra-rooms: peer " + std::to_string(aPeer) + " " + mHost->PeerAddress(aPeer) +
                 " dropped: " + aWhy);
    const auto it = mClients.find(aPeer);
    if (it != mClients.end())
    {
        LeaveRoom(aPeer, it->second, "dropped");
        mClients.erase(it);
    }
    Send(aPeer, RoomProtocol::Rejected(1));
    mHost->Disconnect(aPeer);
}

void RoomServer::HandleMessage(std::uint32_t aPeer, std::uint8_t aChannel,
                               const RoomProtocol::Message& aMessage)
{
    using RoomProtocol::EType;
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
        client.Welcomed = true;
        client.Version = aMessage.Version;
        Send(aPeer, RoomProtocol::Welcome());
        return;
    case EType::eSetPlayer:
        client.Player.Nickname = aMessage.Nickname;
        client.Player.HasAvatar = aMessage.HasAvatar;
        client.Player.Avatar = aMessage.HasAvatar ? aMessage.Avatar : std::string();
        return;
    case EType::eJoinOrCreate:
        JoinOrCreate(aPeer, client, aMessage);
        return;
    case EType::eLeave:
        LeaveRoom(aPeer, client, "left");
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
    const std::string key =
        aClient.Version + '\x1f' + std::to_string(aMessage.Variant) + '\x1f' + aMessage.FriendCode;
    auto& open = mOpenRooms[key];
    if (!open.empty())
    {
        const std::uint32_t roomId = open.front();
        Room& room = mRooms[roomId];
        aClient.Room = roomId;
        aClient.Player.Actor = room.NextActor++;
        std::vector<RoomProtocol::Player> players;
        for (const std::uint32_t member : room.Members)
        {
            players.push_back(mClients[member].Player);
            Send(member, RoomProtocol::PlayerEntered(aClient.Player));
        }
        room.Members.push_back(aPeer);
        players.push_back(aClient.Player);
        if (room.Members.size() >= MAX_PLAYERS_PER_ROOM)
            DropOpen(key, roomId);
        Send(aPeer, RoomProtocol::Joined(false, roomId, aClient.Player.Actor, players));
        Say("room " + std::to_string(roomId) + " joined by actor " + std::to_string(aClient.Player.Actor) +
            " (peer " + std::to_string(aPeer) + ")");
        return;
    }
    if (open.empty())
        mOpenRooms.erase(key);
    if (mRooms.size() >= mOptions.MaxRooms)
    {
        Log::Warning("velocitra-rooms: room limit reached; search of peer " + std::to_string(aPeer) +
                     " refused");
        Send(aPeer, RoomProtocol::JoinFailed(RoomProtocol::EJoinFailure::eRoomLimit));
        return;
    }
    const std::uint32_t roomId = ++mNextRoomId;
    Room& room = mRooms[roomId];
    room.Key = key;
    room.Members.push_back(aPeer);
    aClient.Room = roomId;
    aClient.Player.Actor = room.NextActor++;
    mOpenRooms[key].push_back(roomId);
    Send(aPeer, RoomProtocol::Joined(true, roomId, aClient.Player.Actor, {aClient.Player}));
    Say("room " + std::to_string(roomId) + " created by actor 1 (peer " + std::to_string(aPeer) +
        ", variant " + std::to_string(aMessage.Variant) + ", friend code \"" +
        Printable(aMessage.FriendCode) + "\", version \"" + Printable(aClient.Version) + "\")");
}

void RoomServer::LeaveRoom(std::uint32_t aPeer, Client& aClient, const char* aHow)
{
    if (aClient.Room == 0)
        return;
    const std::uint32_t roomId = aClient.Room;
    const std::int32_t actor = aClient.Player.Actor;
    aClient.Room = 0;
    aClient.Player.Actor = 0;
    const auto it = mRooms.find(roomId);
    if (it == mRooms.end())
        return;
    Room& room = it->second;
    std::erase(room.Members, aPeer);
    Say("room " + std::to_string(roomId) + " actor " + std::to_string(actor) + " " + aHow);
    for (const std::uint32_t member : room.Members)
        Send(member, RoomProtocol::PlayerLeft(actor));
    if (room.Members.empty())
    {
        DropOpen(room.Key, roomId);
        mRooms.erase(it);
        Say("room " + std::to_string(roomId) + " destroyed");
        return;
    }
    auto& open = mOpenRooms[room.Key];
    if (room.Open && std::find(open.begin(), open.end(), roomId) == open.end())
        open.push_back(roomId);
}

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
    const auto packet = RoomProtocol::Event(aClient.Player.Actor, aMessage.Code, aMessage.Payload);
    const ESendMode mode =
        aChannel == RoomProtocol::UNRELIABLE_CHANNEL ? ESendMode::eUnreliableSequenced : ESendMode::eReliable;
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
    if (it->second.empty())
        mOpenRooms.erase(it);
}

} // namespace vel
