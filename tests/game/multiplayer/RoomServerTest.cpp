/*
 * Checks the room server through real clients and, where a client would be too well behaved,
 * through bare network connections. Players who search with the same version, variant and code are
 * paired in rooms of two, and the server passes events between them and reports who leaves. The
 * later tests press on its limits for rooms, silent connections, searches and connections per
 * address, and check that other players still get through. Server time is replaced by a variable
 * where a deadline matters, so those tests step over it instead of waiting.
 */
#include "RoomFixture.h"

#include "engine/net/NetHost.h"
#include "support/LogCapture.h"

#include <set>

namespace vel::test
{

namespace
{
// Players need only agree on this value to meet; VARIANT + 1 serves as one that doesn't match.
constexpr std::int64_t VARIANT = 65793;
} // namespace

class RoomServerTest : public RoomFixture
{
};

TEST_F(RoomServerTest, QuickRaceMeetsWithActorsNicknamesAndAvatars)
{
    StartServer();
    Peer& first = AddPeer("1.0.0", "ann", std::string("http://a/1.png"));
    Peer& second = AddPeer("1.0.0", "bob", std::nullopt);
    first.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    // The first player must be in before the second searches, or it would be open which of them
    // creates the room.
    ASSERT_TRUE(PumpUntil([&] { return first.Joined == 1; }));
    second.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    // The second player's own join and the notice to the first arrive separately, so both are
    // waited for.
    ASSERT_TRUE(PumpUntil([&] { return second.Joined == 1 && first.Entered.size() == 1; }));

    EXPECT_TRUE(first.Created);
    EXPECT_FALSE(second.Created);
    EXPECT_EQ(first.Client.LocalActor(), 1);
    EXPECT_EQ(second.Client.LocalActor(), 2);
    EXPECT_EQ(first.Entered[0].Nickname, "bob");
    // A player without an avatar is reported as having none, which the flag tells apart from an
    // empty address.
    EXPECT_FALSE(first.Entered[0].HasAvatar);
    // The list includes the local player, so a full room shows two entries to both sides.
    ASSERT_EQ(second.Client.Players().size(), 2u);
    EXPECT_EQ(second.Client.Players()[0].Nickname, "ann");
    EXPECT_TRUE(second.Client.Players()[0].HasAvatar);
    EXPECT_EQ(second.Client.Players()[0].Avatar, "http://a/1.png");
    EXPECT_EQ(mServer->RoomCount(), 1u);
}

TEST_F(RoomServerTest, PlayersMeetOnlyOnTheSameVersionVariantAndCode)
{
    struct Case
    {
        const char* VersionA;
        std::int64_t VariantA;
        const char* CodeA;
        const char* VersionB;
        std::int64_t VariantB;
        const char* CodeB;
        bool Meet;
    };
    // Each pair that must not meet differs in exactly one of version, variant and code, so a
    // failure points at the field that was ignored.
    const Case cases[] = {
        {"1.0.0", VARIANT, "rnd/AllP", "1.0.0", VARIANT, "rnd/AllP", true},
        {"1.0.0", VARIANT, "4711", "1.0.0", VARIANT, "4711", true},
        {"1.0.0", VARIANT, "4711", "1.0.0", VARIANT, "4712", false},
        {"1.0.0", VARIANT, "rnd/AllP", "1.0.0", VARIANT, "4711", false},
        {"1.0.0", VARIANT, "rnd/AllP", "1.0.1", VARIANT, "rnd/AllP", false},
        {"1.0.0", VARIANT, "rnd/AllP", "1.0.0", VARIANT + 1, "rnd/AllP", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.CodeA) + " / " + c.CodeB + " " + c.VersionB);
        // The clients of the round before go first, then StartServer replaces their server, so
        // rooms don't add up over the cases.
        mPeers.clear();
        StartServer();
        Peer& a = AddPeer(c.VersionA);
        Peer& b = AddPeer(c.VersionB);
        a.Client.JoinOrCreate(c.VariantA, c.CodeA);
        ASSERT_TRUE(PumpUntil([&] { return a.Joined == 1; }));
        b.Client.JoinOrCreate(c.VariantB, c.CodeB);
        ASSERT_TRUE(PumpUntil([&] { return b.Joined == 1; }));
        // The first player is already waiting, so the second creates a room only if it didn't
        // match.
        EXPECT_EQ(!b.Created, c.Meet);
        EXPECT_EQ(mServer->RoomCount(), c.Meet ? 1u : 2u);
    }
}

TEST_F(RoomServerTest, TwentySearchesAtOnceMakeTenFullRooms)
{
    StartServer();
    for (int i = 0; i < 20; ++i)
        AddPeer("1.0.0", "p" + std::to_string(i));
    // All searches are issued before anything is pumped again, so the server gets them as a burst
    // and must not put a third player into a room.
    for (auto& peer : mPeers)
        peer->Client.JoinOrCreate(VARIANT, "rnd/AllP");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (auto& peer : mPeers)
                if (peer->Client.Players().size() != 2)
                    return false;
            return true;
        }));
    EXPECT_EQ(mServer->RoomCount(), 10u);
    std::set<std::int32_t> actors;
    for (auto& peer : mPeers)
        actors.insert(peer->Client.LocalActor());
    // Actor numbers start again at 1 in each room, so ten rooms of two yield just the numbers 1
    // and 2.
    EXPECT_EQ(actors, (std::set<std::int32_t>{1, 2}));
}

// Starts with two players, A as actor 1 and B as actor 2, in an open room under the code "77".
class RoomPairTest : public RoomFixture
{
protected:
    void SetUp() override
    {
        RoomServer::Options options;
        // Short time-outs on the server and on both clients keep the tests of a lost connection
        // quick.
        options.TimeoutMs = 600;
        StartServer(options);
        // The pointer stays valid when more peers are added, because the fixture allocates each
        // one separately.
        mA = &AddPeer("1.0.0", "ann", std::nullopt, 600);
        mB = &AddPeer("1.0.0", "bob", std::nullopt, 600);
        mA->Client.JoinOrCreate(VARIANT, "77");
        ASSERT_TRUE(PumpUntil([&] { return mA->Joined == 1; }));
        mB->Client.JoinOrCreate(VARIANT, "77");
        ASSERT_TRUE(PumpUntil([&] { return mB->Joined == 1 && mA->Entered.size() == 1; }));
    }

    Peer* mA = nullptr;
    Peer* mB = nullptr;
};

TEST_F(RoomPairTest, RelaysEventsToTheOtherPlayerOnTheirOwnChannel)
{
    const std::vector<std::uint8_t> reliable = {3, 255, 1};
    const std::vector<std::uint8_t> unreliable(38, 0x42);
    ASSERT_TRUE(mA->Client.Raise(0, reliable, true));
    ASSERT_TRUE(mA->Client.Raise(0, unreliable, false));
    ASSERT_TRUE(PumpUntil([&] { return mB->Events.size() == 2; }));
    // The condition never holds, so this just pumps 20 more rounds, time enough for an echo to the
    // sender to show up.
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(mA->Events.empty());
    EXPECT_EQ(mB->Events[0], reliable);
    EXPECT_TRUE(mB->Reliable[0]);
    EXPECT_EQ(mB->Events[1], unreliable);
    EXPECT_FALSE(mB->Reliable[1]);
    EXPECT_EQ(mB->Senders[0], 1);
}

TEST_F(RoomPairTest, LeaveCloseAndActorNumbersThatAreNeverReused)
{
    mA->Client.Close();
    // Closing a room that is already closed must do no harm.
    mA->Client.Close();
    mB->Client.Leave();
    ASSERT_TRUE(PumpUntil([&] { return mA->LeftActors.size() == 1; }));
    EXPECT_EQ(mA->LeftActors[0], 2);
    // A closed room takes nobody: the next searcher opens a room of its own.
    Peer& c = AddPeer();
    c.Client.JoinOrCreate(VARIANT, "77");
    ASSERT_TRUE(PumpUntil([&] { return c.Joined == 1; }));
    EXPECT_TRUE(c.Created);
    // A still sits alone in its closed room, and the newcomer has the second one.
    EXPECT_EQ(mServer->RoomCount(), 2u);
    // In an open room a newcomer after a leaver gets the next number.
    mB->Client.JoinOrCreate(VARIANT, "77");
    // The counter still holds B's first join from the set-up, so the second brings it to 2.
    ASSERT_TRUE(PumpUntil([&] { return mB->Joined == 2; }));
    mB->Client.Leave();
    ASSERT_TRUE(PumpUntil([&] { return c.LeftActors.size() == 1; }));
    Peer& d = AddPeer();
    d.Client.JoinOrCreate(VARIANT, "77");
    ASSERT_TRUE(PumpUntil([&] { return d.Joined == 1; }));
    // The newcomer's room gave out 1 to c and 2 to B. B's number isn't handed out again after it
    // leaves, so d gets 3.
    EXPECT_EQ(d.Client.LocalActor(), 3);
}

TEST_F(RoomPairTest, DisconnectAndSilenceBothGivePlayerLeftAndEmptyRoomsGo)
{
    mB->Client.Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return mA->LeftActors.size() == 1; }));
    // A peer that goes silent is noticed after the time-out.
    Peer& c = AddPeer("1.0.0", "cy", std::nullopt, 600);
    // Another code keeps this pair out of A's room, which is open again with a free place.
    c.Client.JoinOrCreate(VARIANT, "88");
    Peer& d = AddPeer("1.0.0", "di", std::nullopt, 600);
    ASSERT_TRUE(PumpUntil([&] { return c.Joined == 1; }));
    d.Client.JoinOrCreate(VARIANT, "88");
    ASSERT_TRUE(PumpUntil([&] { return d.Joined == 1; }));
    // d's link goes dead without a word: the server only learns by the time-out.
    d.Client.Abandon();
    // The time-out of 600 ms passes well within the ten seconds or so that PumpUntil allows.
    ASSERT_TRUE(PumpUntil([&] { return c.LeftActors.size() == 1; }));
    mA->Client.Leave();
    c.Client.Leave();
    // A and c were the last in their rooms, so both rooms must go with them.
    ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 0; }));
}

TEST_F(RoomServerTest, RoomLimitRefusesNewRooms)
{
    RoomServer::Options options;
    options.MaxRooms = 1;
    StartServer(options);
    Peer& a = AddPeer();
    Peer& b = AddPeer();
    a.Client.JoinOrCreate(VARIANT, "1");
    // A different code means that b needs a room of its own, and the single one allowed is already
    // taken by a.
    b.Client.JoinOrCreate(VARIANT, "2");
    ASSERT_TRUE(PumpUntil([&] { return a.Joined == 1 && b.Failed == 1; }));
    EXPECT_EQ(mServer->RoomCount(), 1u);
}

// Connections from one host that never say hello: the host keeps a few at most, each newcomer
// replacing its oldest silent one, the rest go at the hello deadline, and two players from the
// same host still get in and meet. Every refusal is counted, none gets a line of its own.
TEST_F(RoomServerTest, SilentConnectionsNeverLockPlayersOut)
{
    RoomServer::Options options;
    options.HelloTimeoutMs = 500;
    // Fewer places than the 100 silent connections below, so they could fill the server if they
    // weren't limited per address.
    options.MaxClients = 80;
    StartServer(options);
    std::uint64_t now = 1000;
    // The server reads this variable as its time, so grace period, deadline and report come due
    // only when the test moves it on.
    mServer->SetClock([&now] { return now; });
    LogCapture log;

    constexpr int SILENT = 100;
    // A bare network host completes the connection but never sends a hello, which a RoomClient
    // would do.
    auto attacker = NetHost::Client(SILENT, RoomProtocol::CHANNEL_COUNT, 5000);
    for (int i = 0; i < SILENT; ++i)
        ASSERT_NE(attacker->Connect("127.0.0.1", mServer->Port()), 0u);
    HostEvent event;
    const auto pumpAttacker = [&]
    {
        // Servicing also drives the handshake, so this has to run in each round, and it repeats
        // until no event is left.
        while (attacker->Service(0, event))
        {
        }
    };
    const auto replaced = [&] { return mServer->Refusals(RoomServer::ERefusal::eSilentReplaced); };
    // Each gets a moment to speak, within a few times the address's share;
    // then the oldest make room.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            pumpAttacker();
            // A connection that got in is either still held or has been replaced, so the sum
            // reaches 100 once all of them have been dealt with.
            return mServer->ClientCount() + replaced() == SILENT;
        }));
    // The clock hasn't moved, so all of them still count as young and the wider allowance applies.
    EXPECT_EQ(mServer->ClientCount(), options.MaxSilentPerAddress * RoomServer::YOUNG_SILENT_FACTOR);
    // With the grace period over, the silent connections count as old and are cut down to the
    // plain share of the address.
    now += RoomServer::HELLO_GRACE_MS;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            pumpAttacker();
            return replaced() == SILENT - options.MaxSilentPerAddress;
        }));
    EXPECT_EQ(mServer->ClientCount(), options.MaxSilentPerAddress);

    Peer& first = AddPeer("1.0.0", "ann");
    Peer& second = AddPeer("1.0.0", "bob");
    first.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    second.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            pumpAttacker();
            return first.Client.Players().size() == 2 && second.Client.Players().size() == 2;
        }));

    // Past the deadline the silent rest goes; the players stay.
    const std::size_t silentLeft = mServer->ClientCount() - 2;
    // A player is itself silent until its hello arrives, so each of the two may have pushed out
    // one silent connection on its way in.
    EXPECT_GE(silentLeft, options.MaxSilentPerAddress - 2);
    // One millisecond past the deadline: with a time-out of 500 the clock moves on by 501.
    now += options.HelloTimeoutMs + 1;
    // A single round is enough, because the server looks for overdue connections while it polls.
    PumpOnce();
    EXPECT_EQ(mServer->Refusals(RoomServer::ERefusal::eSilentTimedOut), silentLeft);
    EXPECT_EQ(mServer->ClientCount(), 2u);
    EXPECT_TRUE(first.Client.InRoom());
    EXPECT_FALSE(first.Lost || second.Lost);

    // Refusals are only counted as they happen; the summary is written once the report period has
    // passed.
    now += RoomServer::REPORT_PERIOD_MS;
    PumpOnce();
    EXPECT_EQ(log.Count("refused in the last"), 1);
    // Read again here, so it includes connections that were replaced when the players came in.
    EXPECT_EQ(log.Count(std::to_string(replaced()) + " silent connections replaced"), 1);
    EXPECT_EQ(log.Count(std::to_string(silentLeft) + " connections silent past the hello deadline"), 1);
    EXPECT_EQ(log.Count("peer "), 2); // the room's creation and join, no line per connection
}

// One connection searching as fast as it can is dropped after its burst; a pair meets meanwhile,
// and an address over its share is told so.
TEST_F(RoomServerTest, ASearchFloodAndAnAddressOverItsShareAreRefused)
{
    RoomServer::Options options;
    // The flooder and the pair use up all three places of the address.
    options.MaxClientsPerAddress = 3;
    StartServer(options);
    std::uint64_t now = 1000;
    // The clock stands still, so all 10000 searches fall on the same moment of server time.
    mServer->SetClock([&now] { return now; });
    LogCapture log;

    Peer& flooder = AddPeer("1.0.0", "eve");
    // The codes run from "flood0" to "flood6" and start over, so successive searches never name
    // the same room.
    for (int i = 0; i < 10000; ++i)
        flooder.Client.JoinOrCreate(VARIANT, "flood" + std::to_string(i % 7));
    Peer& first = AddPeer("1.0.0", "ann");
    Peer& second = AddPeer("1.0.0", "bob");
    first.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    second.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    ASSERT_TRUE(PumpUntil(
        [&] {
            return flooder.Lost && first.Client.Players().size() == 2 && second.Client.Players().size() == 2;
        }));
    EXPECT_EQ(mServer->Refusals(RoomServer::ERefusal::eSearchFlood), 1u);
    // Ten thousand searches may leave no more than 60 lines, so a flood can't fill the log.
    EXPECT_LE(log.Lines.size(), 60u);

    // The flooder's place is free again; a fourth connection of the address is refused.
    Peer& third = AddPeer("1.0.0", "cid");
    // Not made with AddPeer, which expects the connection to stand. PumpOnce therefore doesn't
    // know this client, and the loop below has to pump it.
    RoomClient fourth;
    bool fourthLost = false;
    fourth.OnDisconnected = [&] { fourthLost = true; };
    // Connect succeeds because it only starts the attempt; the refusal comes later through
    // OnDisconnected.
    ASSERT_TRUE(fourth.Connect("127.0.0.1", mServer->Port(), "1.0.0", 2000));
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            fourth.Pump();
            return fourthLost;
        }));
    EXPECT_FALSE(fourth.IsConnected());
    EXPECT_EQ(mServer->Refusals(RoomServer::ERefusal::eAddressLimit), 1u);
    EXPECT_TRUE(third.Client.IsConnected());
}

// Nothing listens on the port: the search ends at the time-out with a line that says so.
TEST_F(RoomServerTest, AnUnreachableServerIsNamedWhenTheSearchEnds)
{
    StartServer();
    // Starting and then destroying a server yields a port on which nothing listens any more.
    const std::uint16_t port = mServer->Port();
    mServer.reset();
    LogCapture log;
    RoomClient client;
    bool lost = false;
    client.OnDisconnected = [&] { lost = true; };
    // The attempt can be started without anyone at the other end, so the failure shows only after
    // the 300 ms.
    ASSERT_TRUE(client.Connect("127.0.0.1", port, "1.0.0", 300));
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            client.Pump();
            return lost;
        }));
    EXPECT_EQ(log.Count("RoomClient: the room server at \"127.0.0.1:" + std::to_string(port) +
                        "\" did not answer within 300 ms"),
              1);
}

TEST_F(RoomServerTest, HostileBytesDropOnlyTheirSender)
{
    StartServer();
    Peer& good = AddPeer();
    // This player waits in a room through all the cases and must still be there at the end.
    good.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    ASSERT_TRUE(PumpUntil([&] { return good.Joined == 1; }));
    struct Case
    {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        std::uint8_t Channel;
    };
    std::vector<std::uint8_t> oversized = {6, 0};
    // Keeps the first two bytes and fills up to 2000 with 0xEE.
    oversized.resize(2000, 0xEE);
    // All rows but one are sent on channel 0; the one on channel 1 tests the channel itself.
    const Case cases[] = {
        {"empty", {}, 0},
        {"unknown type", {0x77, 1, 2}, 0},
        {"hello cut short", {1, 5, 'a'}, 0},
        {"version too long", {1, 40, 'a', 'a'}, 0},
        {"join cut short", {3, 1, 2, 3}, 0},
        {"trailing bytes", {4, 0}, 0},
        {"server message", {107, 0, 0, 0, 0, 0}, 0},
        {"control on the unreliable channel", {1, 1, 'x'}, 1},
        {"payload over the limit", oversized, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        // A fresh connection for each case, because the server drops the one before.
        auto raw = NetHost::Client(1, RoomProtocol::CHANNEL_COUNT, 2000);
        const std::uint32_t peer = raw->Connect("127.0.0.1", mServer->Port());
        bool up = false;
        bool down = false;
        HostEvent event;
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                while (raw->Service(0, event))
                    up = up || event.Type == EHostEventType::eConnected;
                return up;
            }));
        // The send mode follows the channel: reliable on 0, unreliable on the other.
        raw->Send(peer, c.Channel, c.Bytes,
                  c.Channel == 0 ? ESendMode::eReliable : ESendMode::eUnreliableSequenced);
        raw->Flush();
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                while (raw->Service(0, event))
                    down = down || event.Type == EHostEventType::eDisconnected;
                return down;
            }));
        // The capture starts anew with each case, so exactly one line must come from this sender.
        EXPECT_EQ(log.Count("dropped"), 1);
    }
    // The waiting player's room still works: a newcomer meets it there.
    Peer& other = AddPeer();
    other.Client.JoinOrCreate(VARIANT, "rnd/AllP");
    ASSERT_TRUE(PumpUntil([&] { return other.Joined == 1 && good.Entered.size() == 1; }));
}

} // namespace vel::test
