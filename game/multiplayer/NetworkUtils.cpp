/*
 * Keeps the match protocol's state for the whole process and translates both ways between messages
 * and participants. Sending marks the local participant first and then passes a reliable message
 * to the transport. Receiving runs through OnMessage, which updates the sender's participant
 * before it raises the matching event, so listeners find the new values in place. SetRtm moves the
 * message subscription from one transport to the next, while the events stay put and keep their
 * subscribers.
 */
#include "game/multiplayer/NetworkUtils.h"

#include "game/data/RemoteConfig.h"
#include "game/multiplayer/PeerFigures.h"
#include "game/multiplayer/PeerMessageWarnings.h"
#include "game/multiplayer/RtmImplRooms.h"

#include <cmath>

namespace vel
{

namespace
{

// The one transport, its message subscription and the events that game code listens to.
struct State
{
    std::shared_ptr<RtmInterface> Rtm;
    // Belongs to the event of the current Rtm and means nothing for another transport.
    Event<>::HandlerId Subscription = 0;
    // Set by ExpectRoomSetup and cleared by the next set-up accepted, or by a change of transport.
    bool ExpectingRoomSetup = false;
    Event<int> RoomSetupArrived;
    Event<> OpponentReady;
    Event<> OpponentRaceAgain;
    Event<float> FinishInfoArrived;
    Event<> StartInfoArrived;
    Event<int> VersionInfoArrived;
};

State& Protocol()
{
    // Built on first use, so the events can be subscribed to before a transport exists.
    static State state;
    return state;
}

void Drop(const std::string& aWhat, const std::string& aSenderId)
{
    PeerMessageWarnings::Warn("NetworkUtils", aWhat, aSenderId);
}

// One car can be switched off for online races by the remote configuration; other names pass.
bool CarMayRaceOnline(const std::string& aName)
{
    return aName != "ToyotaGT86" || RemoteConfig::Instance().ToyotaGT86EnabledInMultiplayer();
}

} // namespace

Event<int>& NetworkUtils::RoomSetupArrived()
{
    return Protocol().RoomSetupArrived;
}
Event<>& NetworkUtils::OpponentReady()
{
    return Protocol().OpponentReady;
}
Event<>& NetworkUtils::OpponentRaceAgain()
{
    return Protocol().OpponentRaceAgain;
}
Event<float>& NetworkUtils::FinishInfoArrived()
{
    return Protocol().FinishInfoArrived;
}
Event<>& NetworkUtils::StartInfoArrived()
{
    return Protocol().StartInfoArrived;
}
Event<int>& NetworkUtils::VersionInfoArrived()
{
    return Protocol().VersionInfoArrived;
}

void NetworkUtils::Initialize()
{
    // A transport put in place earlier through SetRtm is kept as well.
    if (Protocol().Rtm)
        return;
    auto rtm = std::make_shared<RtmImplRooms>();
    rtm->Initialize();
    SetRtm(rtm);
}

void NetworkUtils::SetRtm(std::shared_ptr<RtmInterface> aRtm)
{
    State& state = Protocol();
    // The counts gathered under the old transport are logged and forgotten, so its participant ids
    // do not mix with those of the next.
    PeerMessageWarnings::Flush();
    // The handler must be removed while state.Rtm still points to the transport that issued the
    // id.
    if (state.Rtm)
        state.Rtm->NoViewMessageReceivedEvent.Remove(state.Subscription);
    state.Rtm = std::move(aRtm);
    state.ExpectingRoomSetup = false;
    if (state.Rtm)
        state.Subscription = state.Rtm->NoViewMessageReceivedEvent.Add(&NetworkUtils::OnMessage);
}

std::shared_ptr<RtmInterface> NetworkUtils::SharedRtm()
{
    return Protocol().Rtm;
}

// The plain pointer does not keep the transport alive; fetch it anew for each use, or take
// SharedRtm to hold on to it.
RtmInterface* NetworkUtils::Rtm()
{
    return Protocol().Rtm.get();
}

int NetworkUtils::ReduceSeed(int aSeed)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 21, then 21, while 45 gives 1, then 23, then 1. Reducing before adding also keeps large
    // seeds from overflowing.
    return ((aSeed % SEED_COUNT) + SEED_COUNT) % SEED_COUNT;
}

void NetworkUtils::ExpectRoomSetup()
{
    Protocol().ExpectingRoomSetup = true;
}

void NetworkUtils::Send(const RtmMessages::Message& aMessage)
{
    // Match messages go out reliably and under the id for no view. Without a transport the message
    // is silently not sent.
    if (RtmInterface* rtm = Rtm())
        rtm->SendToAll(true, aMessage, static_cast<std::uint8_t>(RtmView::EnViewId::NoViews));
}

void NetworkUtils::SendRoomSetup(const std::shared_ptr<RtmParticipant>& aParticipant, int aRandomSeed)
{
    RtmInterface* rtm = Rtm();
    if (rtm == nullptr || !rtm->ParticipantSelf() || !aParticipant)
        return;
    // The participant handed in becomes the transport's own, so later calls such as SendReady mark
    // the same object.
    rtm->SetParticipantSelf(aParticipant);
    RtmMessages::RoomSetup setup;
    setup.MultiplayerRaceWins = aParticipant->MultiplayerRaceWins;
    setup.VehiclePerformanceIndex = aParticipant->VehiclePerformanceIndex;
    setup.DriverScore = aParticipant->DriverScore;
    setup.RandomSeed = aRandomSeed;
    // Colours travel as one byte a channel; the receiver divides by 255, so a byte of 51 comes
    // back as 0.2.
    setup.BodyColorRed = RtmMessages::RoomSetup::ChannelToByte(aParticipant->BodyColor.r);
    setup.BodyColorGreen = RtmMessages::RoomSetup::ChannelToByte(aParticipant->BodyColor.g);
    setup.BodyColorBlue = RtmMessages::RoomSetup::ChannelToByte(aParticipant->BodyColor.b);
    setup.RimColorRed = RtmMessages::RoomSetup::ChannelToByte(aParticipant->RimColor.r);
    setup.RimColorGreen = RtmMessages::RoomSetup::ChannelToByte(aParticipant->RimColor.g);
    setup.RimColorBlue = RtmMessages::RoomSetup::ChannelToByte(aParticipant->RimColor.b);
    // The substitute goes into the message alone. The local participant keeps its car, so with the
    // Toyota switched off the opponent is told bmw_1.
    setup.CarSelection = CarMayRaceOnline(aParticipant->VehicleName) ? aParticipant->VehicleName : "bmw_1";
    Send(setup);
}

void NetworkUtils::SendReady()
{
    RtmInterface* rtm = Rtm();
    if (rtm == nullptr || !rtm->ParticipantSelf())
        return;
    rtm->ParticipantSelf()->IsReady = true;
    Send(RtmMessages::ReadyInfo{});
}

void NetworkUtils::SendRaceAgain()
{
    RtmInterface* rtm = Rtm();
    if (rtm == nullptr || !rtm->ParticipantSelf())
        return;
    rtm->ParticipantSelf()->RaceAgain = true;
    Send(RtmMessages::RaceAgain{});
}

void NetworkUtils::SendFinishInfo(float aTime)
{
    RtmInterface* rtm = Rtm();
    if (rtm == nullptr || !rtm->ParticipantSelf())
        return;
    // The time is stored as given; the limits on finish times are applied by the receiver in
    // OnMessage.
    rtm->ParticipantSelf()->FinishTime = aTime;
    RtmMessages::FinishInfo finish;
    finish.Time = aTime;
    Send(finish);
}

void NetworkUtils::SendStartInfo()
{
    RtmInterface* rtm = Rtm();
    if (rtm == nullptr || !rtm->ParticipantSelf())
        return;
    rtm->ParticipantSelf()->StartedToRace = true;
    Send(RtmMessages::StartInfo{});
}

// Unlike the other sends this one changes nothing on the local participant, but it still needs one
// to exist.
void NetworkUtils::SendVersionInfo(int aVersion)
{
    RtmInterface* rtm = Rtm();
    if (rtm == nullptr || !rtm->ParticipantSelf())
        return;
    RtmMessages::VersionInfo version;
    version.Version = aVersion;
    Send(version);
}

void NetworkUtils::OnMessage(bool, const std::string& aSenderId, const RtmMessages::MessagePtr& aMessage)
{
    RtmInterface* rtm = Rtm();
    if (!aMessage || rtm == nullptr)
        return;
    State& state = Protocol();
    // The id decides which type the message is cast to, so a cast may only follow a match with
    // that type's MESSAGEID.
    const std::uint8_t id = aMessage->MessageId();
    if (id == RtmMessages::VersionInfo::MESSAGEID)
    {
        state.VersionInfoArrived.Invoke(static_cast<const RtmMessages::VersionInfo&>(*aMessage).Version);
        return;
    }
    const std::shared_ptr<RtmParticipant> sender = rtm->GetParticipant(aSenderId);
    // Only the opponent speaks for the opponent: an unknown sender or our own id is ignored.
    if (!sender || sender->IsLocal)
        return;
    switch (id)
    {
    case RtmMessages::RoomSetup::MESSAGEID:
    {
        const auto& setup = static_cast<const RtmMessages::RoomSetup&>(*aMessage);
        const auto& self = rtm->ParticipantSelf();
        // Once both sides have asked to race again, a set-up is taken even if our own
        // SendRoomSetup has not yet called ExpectRoomSetup.
        const bool rematch = self && self->RaceAgain && sender->RaceAgain;
        if (!state.ExpectingRoomSetup && !rematch)
        {
            Drop("race set-up outside the set-up", aSenderId);
            return;
        }
        state.ExpectingRoomSetup = false;
        // The reset comes before the fields are filled, so it cannot undo what this set-up brings.
        sender->Reset();
        sender->VehicleName = setup.CarSelection;
        // The peer's raw figures are not stored: a rating of 5000 is kept as 2000.
        const PeerFigures::Figures figures = PeerFigures::Bound(
            {setup.MultiplayerRaceWins, setup.VehiclePerformanceIndex, setup.DriverScore}, "the opponent");
        sender->MultiplayerRaceWins = figures.RaceWins;
        sender->VehiclePerformanceIndex = figures.PerformanceIndex;
        sender->DriverScore = figures.DriverScore;
        sender->BodyColor = Color(setup.BodyColorRed / 255.0f, setup.BodyColorGreen / 255.0f,
                                  setup.BodyColorBlue / 255.0f, 1.0f);
        sender->RimColor = Color(setup.RimColorRed / 255.0f, setup.RimColorGreen / 255.0f,
                                 setup.RimColorBlue / 255.0f, 1.0f);
        // Raised last, because the manager's handler reads the car name from the participant and
        // may start the load at once.
        state.RoomSetupArrived.Invoke(ReduceSeed(setup.RandomSeed));
        return;
    }
    case RtmMessages::ReadyInfo::MESSAGEID:
        // The message itself says ready: its byte is not read.
        sender->IsReady = true;
        state.OpponentReady.Invoke();
        return;
    case RtmMessages::RaceAgain::MESSAGEID:
        sender->RaceAgain = true;
        state.OpponentRaceAgain.Invoke();
        return;
    case RtmMessages::FinishInfo::MESSAGEID:
    {
        const float time = static_cast<const RtmMessages::FinishInfo&>(*aMessage).Time;
        // The finite check is needed for NaN, which would slip through both comparisons. Zero is
        // dropped, 3600 is accepted and 3600.5 is dropped.
        if (!std::isfinite(time) || time <= 0.0f || time > MAX_FINISH_TIME)
        {
            Drop("finish time out of bounds", aSenderId);
            return;
        }
        sender->FinishTime = time;
        state.FinishInfoArrived.Invoke(time);
        return;
    }
    case RtmMessages::StartInfo::MESSAGEID:
        sender->StartedToRace = true;
        state.StartInfoArrived.Invoke();
        return;
    // An unknown id is ignored without a warning or a count.
    default:
        return;
    }
}

} // namespace vel
