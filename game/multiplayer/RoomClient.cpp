/*
 * Speaks the room protocol with the server over one network link and keeps the local picture of
 * the room: whether we are in it, our actor number and the players. Connect only starts the link;
 * Pump must then run regularly, for it takes in events, sends what is queued and checks
 * acknowledgements. The link coming up triggers a hello, the server's welcome raises OnConnected,
 * and a join reply opens the way for Raise. Callbacks run inside Pump, after the state they report
 * has been updated.
 */
#include "game/multiplayer/RoomClient.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace vel
{

namespace
{
constexpr std::size_t MAX_PAYLOAD = 1024;
} // namespace

RoomClient::RoomClient() = default;

RoomClient::~RoomClient()
{
    // The flush pushes the goodbye out now, as no Pump will follow.
    if (mHost && mPeer != 0)
    {
        mHost->Disconnect(mPeer);
        mHost->Flush();
    }
}

bool RoomClient::Connect(const std::string& aHost, std::uint16_t aPort, const std::string& aVersion,
                         std::uint32_t aTimeoutMs)
{
    // With a link already open or under way, the new address, version and timeout are ignored.
    if (mPeer != 0)
        return true;
    mHost = NetHost::Client(1, RoomProtocol::CHANNEL_COUNT, aTimeoutMs);
    if (!mHost)
        return false;
    // The stored values are applied to each new host, so they may be set before connecting.
    mHost->SetUnreliableImpairment(mDropRate, mDelayMs, mSeed);
    mVersion = aVersion;
    // With nothing raised yet, nothing is outstanding.
    mRaisesDelivered = true;
    mRaiseLost = false;
    mServer = aHost + ":" + std::to_string(aPort);
    mClosing = false;
    mTimeoutMs = aTimeoutMs;
    mPeer = mHost->Connect(aHost, aPort);
    if (mPeer == 0)
    {
        Log::Warning("RoomClient: cannot reach " + Log::Quote(mServer));
        mHost.reset();
        return false;
    }
    // True means the attempt has begun; success shows later through OnConnected, failure through
    // OnDisconnected.
    return true;
}

void RoomClient::SetPlayer(const std::string& aNickname, const std::optional<std::string>& aAvatar)
{
    // A nickname that is too long is cut, whereas an avatar that is too long is left out whole.
    Send(RoomProtocol::SetPlayer(aNickname.substr(0, RoomProtocol::MAX_NICKNAME),
                                 aAvatar && aAvatar->size() > RoomProtocol::MAX_AVATAR ? std::nullopt
                                                                                       : aAvatar));
}

void RoomClient::JoinOrCreate(std::int64_t aVariant, const std::string& aFriendCode)
{
    Send(RoomProtocol::JoinOrCreate(aVariant, aFriendCode.substr(0, RoomProtocol::MAX_FRIEND_CODE)));
}

void RoomClient::Leave()
{
    Send(RoomProtocol::Leave());
}

void RoomClient::Close()
{
    Send(RoomProtocol::Close());
}

bool RoomClient::Raise(std::uint8_t aCode, std::span<const std::uint8_t> aPayload, bool aReliable)
{
    // Events can be raised only inside a room. A reliable one refused here counts as lost, since
    // nothing will send it later.
    if (!mWelcomed || !mInRoom)
    {
        if (aReliable)
            LoseRaise();
        return false;
    }
    const auto packet = RoomProtocol::Raise(aCode, aPayload);
    const bool sent =
        mHost->Send(mPeer, aReliable ? RoomProtocol::RELIABLE_CHANNEL : RoomProtocol::UNRELIABLE_CHANNEL,
                    packet, aReliable ? ESendMode::eReliable : ESendMode::eUnreliableSequenced);
    if (sent && aReliable)
    {
        // Read straight after the send, because requests made through Send use the same channel
        // and would move the number on. Pump compares acknowledgements with it.
        mLastReliableRaise = mHost->LastReliableSequence(mPeer, RoomProtocol::RELIABLE_CHANNEL);
        mRaisesDelivered = false;
    }
    else if (aReliable)
    {
        LoseRaise();
    }
    return sent;
}

// A lost reliable event keeps mRaisesDelivered false until Connect opens a new link; Pump stops
// checking once mRaiseLost is set.
void RoomClient::LoseRaise()
{
    mRaiseLost = true;
    mRaisesDelivered = false;
}

void RoomClient::Disconnect()
{
    if (!mHost || mPeer == 0)
        return;
    // Tells Lost that this end was intended. The host and the peer stay until the disconnect event
    // comes through Pump, which then clears them.
    mClosing = true;
    mHost->Disconnect(mPeer);
    mHost->Flush();
}

void RoomClient::CutLink()
{
    if (mHost)
        mHost->CutLinks();
}

// Drops the link at once, without calling Disconnect on the host and without raising
// OnDisconnected.
void RoomClient::Abandon()
{
    mHost.reset();
    mPeer = 0;
    mWelcomed = false;
    mInRoom = false;
}

void RoomClient::Send(const std::vector<std::uint8_t>& aData)
{
    // Without a link the request is dropped silently.
    if (mHost && mPeer != 0)
        mHost->Send(mPeer, RoomProtocol::RELIABLE_CHANNEL, aData, ESendMode::eReliable);
}

void RoomClient::Pump()
{
    if (!mHost)
        return;
    HostEvent event;
    // mHost is tested on each pass because handling an event can reset it, through Lost or through
    // a callback that calls Abandon.
    while (mHost && mHost->Service(0, event))
        Handle(event);
    if (!mHost)
        return;
    // Sends what the handlers have just queued, such as the hello, without waiting for the next
    // call.
    mHost->Flush();
    if (!mRaisesDelivered && !mRaiseLost && mPeer != 0)
        mRaisesDelivered = mHost->Acknowledged(mPeer, RoomProtocol::RELIABLE_CHANNEL, mLastReliableRaise);
}

void RoomClient::Handle(const HostEvent& aEvent)
{
    switch (aEvent.Type)
    {
    case EHostEventType::eConnected:
        // The link alone does not allow raising events: mWelcomed is set only when the server
        // answers this hello.
        Send(RoomProtocol::Hello(mVersion));
        return;
    case EHostEventType::eDisconnected:
        Lost();
        return;
    case EHostEventType::eReceived:
    {
        const auto message = RoomProtocol::Parse(aEvent.Data, MAX_PAYLOAD);
        if (!message)
        {
            Log::Warning("RoomClient: unreadable packet of " + std::to_string(aEvent.Data.size()) +
                         " bytes from the server; dropped");
            return;
        }
        // The channel a packet came in on tells whether it was sent reliably.
        HandleMessage(*message, aEvent.Channel == RoomProtocol::RELIABLE_CHANNEL);
        return;
    }
    }
}

void RoomClient::Lost()
{
    // The warning is for a server that never welcomed us; a later loss or our own Disconnect goes
    // without it.
    if (!mWelcomed && !mClosing)
        Log::Warning("RoomClient: the room server at " + Log::Quote(mServer) + " did not answer within " +
                     std::to_string(mTimeoutMs) + " ms");
    mPeer = 0;
    mWelcomed = false;
    mInRoom = false;
    mLocalActor = 0;
    mPlayers.clear();
    // Everything is cleared before the callback, so OnDisconnected may call Connect again at once.
    mHost.reset();
    if (OnDisconnected)
        OnDisconnected();
}

void RoomClient::HandleMessage(const RoomProtocol::Message& aMessage, bool aReliable)
{
    using RoomProtocol::EType;
    switch (aMessage.Type)
    {
    case EType::eWelcome:
        mWelcomed = true;
        if (OnConnected)
            OnConnected();
        return;
    case EType::eJoined:
        mInRoom = true;
        mLocalActor = aMessage.Actor;
        // The server's list replaces ours; later arrivals and departures then change it one player
        // at a time.
        mPlayers = aMessage.Players;
        if (OnJoined)
            OnJoined(aMessage.Created);
        return;
    case EType::eJoinFailed:
        if (OnJoinFailed)
            OnJoinFailed(static_cast<RoomProtocol::EJoinFailure>(aMessage.Reason));
        return;
    case EType::ePlayerEntered:
        mPlayers.push_back(aMessage.Entered);
        if (OnPlayerEntered)
            OnPlayerEntered(aMessage.Entered);
        return;
    case EType::ePlayerLeft:
    {
        const auto it = std::find_if(mPlayers.begin(), mPlayers.end(),
                                     [&](const RoomProtocol::Player& aPlayer)
                                     { return aPlayer.Actor == aMessage.Actor; });
        if (it == mPlayers.end())
            return;
        // Copied because erasing invalidates the iterator; the callback gets the player who left
        // while the list no longer holds them.
        const RoomProtocol::Player left = *it;
        mPlayers.erase(it);
        if (OnPlayerLeft)
            OnPlayerLeft(left);
        return;
    }
    case EType::eLeft:
        // The link and the welcome remain, so another JoinOrCreate can follow without connecting
        // again.
        mInRoom = false;
        mLocalActor = 0;
        mPlayers.clear();
        if (OnLeft)
            OnLeft();
        return;
    case EType::eEvent:
        // An event that comes while we are outside a room is ignored.
        if (mInRoom && OnEvent)
            OnEvent(aMessage.Actor, aMessage.Code, aMessage.Payload, aReliable);
        return;
    case EType::eRejected:
        Log::Warning("RoomClient: the server refused this client");
        return;
    default:
        Log::Warning("RoomClient: unexpected message type " +
                     std::to_string(static_cast<int>(aMessage.Type)));
        return;
    }
}

void RoomClient::SetUnreliableImpairment(float aDropRate, std::uint32_t aDelayMs, std::uint32_t aSeed)
{
    // Kept for the next Connect as well as applied to a host that is already running.
    mDropRate = aDropRate;
    mDelayMs = aDelayMs;
    mSeed = aSeed;
    if (mHost)
        mHost->SetUnreliableImpairment(aDropRate, aDelayMs, aSeed);
}

} // namespace vel
