/*
 * Links the menu and the race to the match protocol. Awake forwards events of the transport and of
 * NetworkUtils to the manager's own events, and the Send calls carry local progress the other way.
 * After a room connects both sides exchange set-ups, and the race loads once the peer's has
 * arrived and ours has gone out, in whichever order. With multiplayer switched off Awake
 * subscribes to nothing, and ready, start, finish and race-again are written straight to the local
 * participant.
 */
#include "game/multiplayer/MultiplayerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/GameUtils.h"
#include "game/data/PlayerData.h"
#include "game/data/VehicleInfo.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmInterface.h"
#include "game/vehicle/look/CarPaint.h"

namespace vel
{

namespace
{

// The returned call unsubscribes; aOwner keeps the event's owner alive until then.
template <class TEvent, class THandler>
std::function<void()> Subscribe(TEvent& aEvent, THandler aHandler, std::shared_ptr<void> aOwner = nullptr)
{
    const auto id = aEvent.Add(std::move(aHandler));
    // The event is held by reference. Those of NetworkUtils are passed without an owner because
    // they sit in a function-local static, not in the transport.
    return [&aEvent, id, aOwner] { aEvent.Remove(id); };
}

} // namespace

void MultiplayerManager::Awake()
{
    // Both participants exist before any room does, so SendReady and its like have an object to
    // write to with multiplayer off.
    mPlayer = std::make_shared<RtmParticipant>("");
    mOpponent = std::make_shared<RtmParticipant>("");
    ObviousRandomSeed = 1;
    if (Config::Game::Multiplayer::MultiplayerEnabled)
    {
        // Must come before SharedRtm, whose result is dereferenced for the subscriptions below.
        NetworkUtils::Initialize();
        const std::shared_ptr<RtmInterface> rtm = NetworkUtils::SharedRtm();
        mUnsubscribe.push_back(Subscribe(
            rtm->LeftRoomEvent,
            [this]
            {
                mInRoom = false;
                OnLeftRoomEvent.Invoke();
            },
            rtm));
        mUnsubscribe.push_back(Subscribe(
            rtm->RoomConnectedEvent, [this](bool aSuccess) { OnRoomConnected(aSuccess); }, rtm));
        mUnsubscribe.push_back(Subscribe(
            rtm->PeersDisconnectedEvent,
            [this](const RtmInterface::IdList&) { OnPeerDisconntectedEvent.Invoke(); }, rtm));
        mUnsubscribe.push_back(Subscribe(
            rtm->OnInvitationReceivedEvent,
            [this](const std::string& aName, bool aAutoAccept)
            { OnInvitationReceivedEvent.Invoke(aName, aAutoAccept); },
            rtm));
        mUnsubscribe.push_back(
            Subscribe(NetworkUtils::RoomSetupArrived(), [this](int aSeed) { OnRoomSetupArrived(aSeed); }));
        // NetworkUtils has already updated the sending participant when this and the next two
        // events fire, so listeners can read the new state from it.
        mUnsubscribe.push_back(
            Subscribe(NetworkUtils::OpponentReady(), [this] { OnOppenentReadyEvent.Invoke(); }));
        mUnsubscribe.push_back(
            Subscribe(NetworkUtils::OpponentRaceAgain(), [this] { OnOppenentRaceAgainEvent.Invoke(); }));
        mUnsubscribe.push_back(Subscribe(NetworkUtils::FinishInfoArrived(),
                                         [this](float) { OnOppenentFinishedEvent.Invoke(); }));
        // NetworkUtils passes the version on without storing it in a participant, so it is stored
        // here.
        mUnsubscribe.push_back(Subscribe(NetworkUtils::VersionInfoArrived(),
                                         [this](int aVersion)
                                         {
                                             if (mOpponent)
                                                 mOpponent->GameVersion = aVersion;
                                         }));
        mMultiplayerIsEnabled = true;
    }
    Object::DontDestroyOnLoad(GetGameObject());
}

void MultiplayerManager::Update()
{
    if (RtmInterface* rtm = NetworkUtils::Rtm())
        rtm->Pump();
}

void MultiplayerManager::OnDestroy()
{
    // The handlers captured this object's raw pointer and must be gone before it is. Clearing the
    // list also releases the hold on the transport.
    for (const auto& unsubscribe : mUnsubscribe)
        unsubscribe();
    mUnsubscribe.clear();
}

void MultiplayerManager::CreateRoom(int aType, const std::string& aFriendVariant,
                                    const std::string& aPlayerName, const std::string& aAvatarURL)
{
    RtmInterface* rtm = NetworkUtils::Rtm();
    if (!mMultiplayerIsEnabled || rtm == nullptr || (aType != 0 && aType != 1))
        return;
    // The variant is set first because GameVariant is read on the next line and goes into either
    // match request.
    Config::Game::Multiplayer::SetGameVariant(Config::EMapType::eONE, 1);
    const std::uint32_t variant = Config::Game::Multiplayer::GameVariant();
    Config::Game::Multiplayer::IsFriendRace = aType == 1;
    // Stays false until OnRoomConnected reports success; the request alone does not put us in a
    // room.
    mInRoom = false;
    if (aType == 1)
        rtm->SpecificMatch1v1(aFriendVariant, variant, aPlayerName, aAvatarURL);
    else
        rtm->QuickMatch1v1(variant, aPlayerName, aAvatarURL);
}

void MultiplayerManager::LeaveRoom()
{
    mInRoom = false;
    // Without the cancels a version or set-up scheduled by SendRoomSetup could still go out after
    // we left.
    mVersionSend.Cancel();
    mSetupSend.Cancel();
    if (mMultiplayerIsEnabled && NetworkUtils::Rtm() != nullptr)
        NetworkUtils::Rtm()->LeaveRoom();
}

void MultiplayerManager::AcceptInvitation()
{
    if (mMultiplayerIsEnabled && NetworkUtils::Rtm() != nullptr)
        NetworkUtils::Rtm()->AcceptInvitation();
}

void MultiplayerManager::OnRoomConnected(bool aSuccess)
{
    if (!aSuccess)
    {
        LeaveRoom();
        return;
    }
    RtmInterface* rtm = NetworkUtils::Rtm();
    mInRoom = true;
    // From here mPlayer is the transport's own participant object. The flags NetworkUtils sets on
    // ParticipantSelf therefore show in Player(), and the leader checks can compare pointers.
    mPlayer = rtm->ParticipantSelf();
    // The first participant that is not local becomes the opponent; the match is one against one.
    for (const std::string& id : rtm->GetSortedParticipantIdList())
    {
        const auto participant = rtm->GetParticipant(id);
        if (participant && !participant->IsLocal)
        {
            mOpponent = participant;
            break;
        }
    }
    SendRoomSetup();
}

// Fills the local participant, draws the seed if we lead, opens the gate for the peer's set-up and
// schedules our own messages. The version goes out after 0.2 seconds and the set-up after 0.4.
void MultiplayerManager::SendRoomSetup()
{
    if (!mPlayer)
        return;
    PlayerData& data = PlayerData::Instance();
    const int driverScore = Config::GameUtils::DrivePoint::CalculatePlayerDriverPoint().Total;
    const std::string vehicle = data.SelectedVehicleName();
    mPlayer->Reset();
    mPlayer->VehicleName = vehicle;
    mPlayer->MultiplayerRaceWins = data.MultiplayerRaceWins();
    mPlayer->VehiclePerformanceIndex = Config::Game::PlayerVehiclePerformancedata
                                           ? Config::Game::PlayerVehiclePerformancedata->PerformanceRating
                                           : 0;
    mPlayer->DriverScore = driverScore;
    if (const PlayerData::VehicleInfo* record = PlayerData::VehicleInfo::GetVehicleInfoByName(vehicle))
    {
        // The paint the opponent draws is the one our garage shows, bought or from the factory.
        mPlayer->BodyColor = CarPaint::ShownPaint(record->Name(), record->BodyColor);
        mPlayer->RimColor = record->RimColor;
    }
    // The leader draws at once, before any set-up of the peer can ask it to load.
    RtmInterface* rtm = NetworkUtils::Rtm();
    // A player who does not lead keeps the old seed here; OnRoomSetupArrived replaces it with the
    // leader's.
    if (rtm != nullptr && rtm->ParticipantLeader() == mPlayer)
        ObviousRandomSeed = Random::Shared().Range(0, NetworkUtils::SEED_COUNT);
    // Both flags start afresh for this exchange. If the peer's set-up arrives after 0.1 seconds,
    // mLoadWaiting becomes true, and SendOwnRoomSetup starts the load at 0.4 seconds.
    mOwnSetupSent = false;
    mLoadWaiting = false;
    // Lets NetworkUtils accept one set-up from the peer; otherwise it drops one that does not
    // belong to an agreed rematch.
    NetworkUtils::ExpectRoomSetup();
    mVersionSend.InvokeLater(*this, 0.2f,
                             [] { NetworkUtils::SendVersionInfo(PlayerData::Instance().SoftwareVersion()); });
    mSetupSend.InvokeLater(*this, 0.4f, [this] { SendOwnRoomSetup(); });
}

// Sends our half of the exchange, then starts the load if the peer's half was already waiting for
// it.
void MultiplayerManager::SendOwnRoomSetup()
{
    NetworkUtils::SendRoomSetup(mPlayer, ObviousRandomSeed);
    mOwnSetupSent = true;
    if (!mLoadWaiting)
        return;
    mLoadWaiting = false;
    if (!OnLoadGameEvent.Empty())
    {
        // Handlers added before the load must not hear of a departure during the race. Whoever
        // needs these events afterwards has to subscribe again, no earlier than in
        // OnLoadGameEvent.
        OnLeftRoomEvent.Clear();
        OnPeerDisconntectedEvent.Clear();
        OnLoadGameEvent.Invoke();
    }
}

// Runs after NetworkUtils has copied the set-up into the sender, so the opponent's car can be read
// from mOpponent. aSeed is already reduced to 0 to 21.
void MultiplayerManager::OnRoomSetupArrived(int aSeed)
{
    if (!mOpponent)
        return;
    if (PlayerData::VehicleInfo::GetVehicleInfoByName(mOpponent->VehicleName) == nullptr)
    {
        Log::Warning("MultiplayerManager: the opponent's car is not in the catalogue; it drives bmw_1");
        mOpponent->VehicleName = "bmw_1";
    }
    GameScenario::Instance().SetOpponentVehicle(mOpponent->VehicleName);
    RtmInterface* rtm = NetworkUtils::Rtm();
    // The leader ignores the peer's seed and keeps its own, so both sides end up with the
    // leader's.
    if (rtm != nullptr && rtm->ParticipantLeader() != mPlayer)
        ObviousRandomSeed = aSeed;
    // The opponent's car is already recorded, so SendOwnRoomSetup has nothing left to do but raise
    // the load event.
    if (!mOwnSetupSent)
    {
        mLoadWaiting = true;
        return;
    }
    if (!OnLoadGameEvent.Empty())
    {
        OnLeftRoomEvent.Clear();
        OnPeerDisconntectedEvent.Clear();
        OnLoadGameEvent.Invoke();
    }
}

bool MultiplayerManager::IsLeader() const
{
    const RtmInterface* rtm = NetworkUtils::Rtm();
    // Compares object identity, not ids: it holds only while mPlayer is the object the transport
    // calls its leader.
    return rtm != nullptr && mPlayer && rtm->ParticipantLeader() == mPlayer;
}

bool MultiplayerManager::OwnFinishDelivered() const
{
    if (!mPlayer || mPlayer->FinishTime >= RtmParticipant::NOT_FINISHED)
        return false;
    const RtmInterface* rtm = NetworkUtils::Rtm();
    // With multiplayer off there is nothing to deliver, so a finished race counts as delivered.
    // Online, a transport that is gone counts as not delivered.
    return !mMultiplayerIsEnabled || (rtm != nullptr && rtm->ReliableSendsDelivered());
}

void MultiplayerManager::SendReady()
{
    // Online, NetworkUtils sets the flag on the transport's own participant and sends the message;
    // offline the flag is set here. The three methods below split the same way.
    if (mMultiplayerIsEnabled)
        NetworkUtils::SendReady();
    else
        mPlayer->IsReady = true;
}

void MultiplayerManager::SendStartInfo()
{
    if (mMultiplayerIsEnabled)
        NetworkUtils::SendStartInfo();
    else
        mPlayer->StartedToRace = true;
}

void MultiplayerManager::SendFinishInfo(float aTime)
{
    if (mMultiplayerIsEnabled)
        NetworkUtils::SendFinishInfo(aTime);
    else
        mPlayer->FinishTime = aTime;
}

void MultiplayerManager::SendRaceAgain()
{
    if (mMultiplayerIsEnabled)
        NetworkUtils::SendRaceAgain();
    else
        mPlayer->RaceAgain = true;
}

} // namespace vel
