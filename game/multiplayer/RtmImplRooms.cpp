/*
 * Runs two-player matchmaking and message transport on top of a room client. A search stores the
 * player and the room criteria, connects if needed, and joins or creates a room once the link is
 * up; the callbacks installed by OnInitialize carry it from there. When two players are present
 * the participants are rebuilt, a leader is chosen and the room is announced as connected.
 * mSearching marks a search in flight and decides whether leaving a room also ends the connection.
 * Incoming events are decoded and passed to a view or to the match protocol.
 */
#include "game/multiplayer/RtmImplRooms.h"

#include "engine/core/Log.h"
#include "game/data/SettingsFile.h"
#include "game/multiplayer/PeerMessageWarnings.h"
#include "game/multiplayer/RtmDataManipulator.h"

#include <charconv>

namespace vel
{

namespace
{

std::string& OverriddenAddress()
{
    static std::string address;
    return address;
}

std::uint32_t& TimeoutMs()
{
    static std::uint32_t timeout = 5000;
    return timeout;
}

} // namespace

void RtmImplRooms::SetServerAddress(const std::string& aAddress)
{
    OverriddenAddress() = aAddress;
}

std::string RtmImplRooms::ServerAddress()
{
    // An empty override counts as none, so setting an empty address goes back to the settings
    // file.
    if (!OverriddenAddress().empty())
        return OverriddenAddress();
    return SettingsFile::GetString("online", "server");
}

void RtmImplRooms::SetTimeoutMs(std::uint32_t aTimeoutMs)
{
    TimeoutMs() = aTimeoutMs;
}

bool RtmImplRooms::ParseAddress(const std::string& aAddress, std::string& aHost, std::uint16_t& aPort)
{
    // Splits at the last colon, so the host may contain colons itself: "::1:7000" gives host "::1"
    // and port 7000.
    const auto colon = aAddress.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    unsigned port = 0;
    const char* first = aAddress.data() + colon + 1;
    const char* last = aAddress.data() + aAddress.size();
    const auto [end, error] = std::from_chars(first, last, port);
    // Everything after the colon must be digits: "80x" stops early and fails, and an empty port is
    // a parse error. The outputs are written only after this check, so a failure leaves them as
    // they were.
    if (error != std::errc() || end != last || port == 0 || port > 65535)
        return false;
    aHost = aAddress.substr(0, colon);
    aPort = static_cast<std::uint16_t>(port);
    return true;
}

void RtmImplRooms::OnInitialize()
{
    mClient.OnConnected = [this]
    {
        mIsConnectingToMasterServer = false;
        if (mSearching)
            JoinRandom();
    };
    mClient.OnDisconnected = [this]
    {
        mIsConnectingToMasterServer = false;
        mSearching = false;
        LeftRoomEvent.Invoke();
    };
    // The first player to arrive gets no further than the size check in RoomComplete; the second
    // finds both players present.
    mClient.OnJoined = [this](bool)
    {
        mSearching = false;
        RoomComplete();
    };
    mClient.OnJoinFailed = [this](RoomProtocol::EJoinFailure)
    {
        Log::Warning("RtmImplRooms: the server could not open a room");
        mSearching = false;
        mClient.Disconnect();
    };
    mClient.OnPlayerEntered = [this](const RoomProtocol::Player& aPlayer)
    {
        // Raised before RoomComplete adds the newcomer as a participant, so listeners should rely
        // on the id alone.
        PeersConnectedEvent.Invoke(IdList{std::to_string(aPlayer.Actor)});
        RoomComplete();
    };
    mClient.OnPlayerLeft = [this](const RoomProtocol::Player& aPlayer) { OnPlayerLeft(aPlayer); };
    mClient.OnLeft = [this]
    {
        // Leaving ends the session, unless a new search is already on its way.
        if (!mSearching)
            mClient.Disconnect();
    };
    mClient.OnEvent = [this](std::int32_t aSender, std::uint8_t aCode, std::span<const std::uint8_t> aPayload,
                             bool) { OnEvent(aSender, aCode, aPayload); };
}

void RtmImplRooms::Publish(const std::string& aPlayerName, const std::string& aAvatarURL)
{
    mNickname = aPlayerName;
    mAvatar = aAvatarURL.empty() ? std::nullopt : std::optional<std::string>(aAvatarURL);
}

void RtmImplRooms::SpecificMatch1v1(const std::string& aRoomName, std::uint32_t aVariant,
                                    const std::string& aPlayerName, const std::string& aAvatarURL)
{
    Publish(aPlayerName, aAvatarURL);
    mVariant = aVariant;
    mFriendCode = aRoomName;
    Matchmake();
}

void RtmImplRooms::QuickMatch1v1(std::uint32_t aVariant, const std::string& aPlayerName,
                                 const std::string& aAvatarURL)
{
    Publish(aPlayerName, aAvatarURL);
    QuickMatch1v1(aVariant);
}

void RtmImplRooms::QuickMatch1v1(std::uint32_t aVariant)
{
    mVariant = aVariant;
    mFriendCode = QUICK_RACE_CODE;
    Matchmake();
}

void RtmImplRooms::Matchmake()
{
    // Set before the connection checks: while a connect is still under way the method just
    // returns, and OnConnected later sees the flag and joins with the variant and code stored
    // last.
    mSearching = true;
    if (mClient.IsConnected())
    {
        JoinRandom();
        return;
    }
    if (mClient.IsConnecting())
        return;
    std::string host;
    std::uint16_t port = 0;
    const std::string address = ServerAddress();
    if (!ParseAddress(address, host, port))
    {
        Log::Error("RtmImplRooms: bad room server address " + Log::Quote(address) + "; online races are off");
        mSearching = false;
        LeftRoomEvent.Invoke();
        return;
    }
    mIsConnectingToMasterServer = mClient.Connect(host, port, GAME_VERSION, TimeoutMs());
    if (!mIsConnectingToMasterServer)
    {
        mSearching = false;
        LeftRoomEvent.Invoke();
    }
}

void RtmImplRooms::JoinRandom()
{
    // A room left over from an earlier match goes first; the server leaves it for us too.
    if (mClient.InRoom())
        mClient.Leave();
    mClient.SetPlayer(mNickname, mAvatar);
    mClient.JoinOrCreate(mVariant, mFriendCode);
}

void RtmImplRooms::RoomComplete()
{
    if (!mClient.InRoom() || mClient.Players().size() != 2)
        return;
    // Clears the views as well as the participants, so car views must be registered after this
    // point.
    Reset();
    for (const RoomProtocol::Player& player : mClient.Players())
    {
        auto participant = std::make_shared<RtmParticipant>(std::to_string(player.Actor));
        participant->Name = player.Nickname;
        participant->IsLocal = player.Actor == mClient.LocalActor();
        participant->AvatarURL = player.HasAvatar ? player.Avatar : std::string();
        if (participant->IsLocal)
            SetParticipantSelf(participant);
        AddParticipant(participant);
    }
    mClient.Close();
    // Must follow the loop, since it picks from the participants, and precede the event, so that
    // listeners can read the leader. Actors 1 and 2 give the ids "1" and "2", and "1" leads on
    // both sides.
    AssignLeader();
    RoomConnectedEvent.Invoke(true);
}

// An id without a participant is ignored. ParticipantDisconnectedEvent comes before the removal,
// so its listeners can still look the player up; by the time of PeersDisconnectedEvent the id no
// longer finds anyone.
void RtmImplRooms::OnPlayerLeft(const RoomProtocol::Player& aPlayer)
{
    const std::string id = std::to_string(aPlayer.Actor);
    const ParticipantPtr participant = GetParticipant(id);
    if (!participant)
        return;
    PeerMessageWarnings::Flush();
    ParticipantDisconnectedEvent.Invoke(participant);
    RemoveParticipant(id);
    PeersDisconnectedEvent.Invoke(IdList{id});
}

void RtmImplRooms::OnEvent(std::int32_t aSender, std::uint8_t aCode, std::span<const std::uint8_t> aPayload)
{
    if (aCode != EVENT_CODE)
        return;
    std::uint8_t target = 0;
    const std::string sender = std::to_string(aSender);
    const RtmMessages::MessagePtr message = RtmDataManipulator::DeserializeMessage(aPayload, target, sender);
    if (!message)
        return;
    if (target == static_cast<std::uint8_t>(RtmView::EnViewId::NoViews))
        NoViewMessageReceivedEvent.Invoke(true, sender, message);
    else
        DistributeMessageToViews(target, true, sender, message);
}

void RtmImplRooms::LeaveRoom()
{
    if (!mClient.IsConnected() && !mClient.IsConnecting())
        return;
    // Cleared before leaving so that OnLeft disconnects. JoinRandom leaves an old room with the
    // flag still set, which keeps the link for the next join.
    mSearching = false;
    PeerMessageWarnings::Flush();
    if (const ParticipantPtr& self = ParticipantSelf())
        self->InRoom = false;
    if (mClient.InRoom())
        mClient.Leave();
    else
        mClient.Disconnect();
}

void RtmImplRooms::SendToAll(bool aReliable, const RtmMessages::Message& aMessage, std::uint8_t aTargetViewId)
{
    const auto payload = RtmDataManipulator::SerializeMessage(aMessage, aTargetViewId);
    mClient.Raise(EVENT_CODE, payload, aReliable);
}

} // namespace vel
