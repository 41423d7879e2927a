/*
 * Runs the game's multiplayer manager against a room server and a scripted opponent, and checks
 * what both sides hold once messages have crossed. A match test first gets the two players into
 * one room, and whoever enters first leads. The opponent then sends set-ups, ready marks or finish
 * times, and the test pumps until a counter such as mLoads or mReadies shows that they arrived.
 * The last tests cover leaving, a search that finds no server and the parsing of server addresses.
 */
#include "MatchFixture.h"

#include "game/multiplayer/PeerFigures.h"
#include "game/multiplayer/PeerMessageWarnings.h"
#include "support/LogCapture.h"

#include <limits>

namespace vel::test
{

// The opponent must search with the same variant as the manager, or the two end up in separate
// rooms and the waits below run out.
constexpr std::int64_t VARIANT = 65793;

class MatchTest : public MatchFixture
{
protected:
    // The game searches first (its actor is "1", the leader); the opponent joins.
    void MeetAsLeader()
    {
        mManager->CreateRoom(0, "", "ann", "");
        // Waiting for the room to exist before the opponent searches fixes the order of entry, and
        // with it who gets actor "1".
        ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 1; }));
        ConnectOpponent();
        // The manager searched with an empty code, which has to meet a search under the quick race
        // code.
        mOpponent.JoinOrCreate(VARIANT, RtmImplRooms::QUICK_RACE_CODE);
        ASSERT_TRUE(PumpUntil([&] { return LastReceived<RtmMessages::RoomSetup>() != nullptr; }));
    }

    // Wins of 4 lie within the accepted bounds and must come through unchanged; red at 255 is full
    // strength and reads back as 1.0 in BodyColor.
    RtmMessages::RoomSetup OpponentSetup(int aSeed, const std::string& aCar)
    {
        RtmMessages::RoomSetup setup;
        setup.RandomSeed = aSeed;
        setup.CarSelection = aCar;
        setup.BodyColorRed = 255;
        setup.MultiplayerRaceWins = 4;
        return setup;
    }
};

TEST_F(MatchTest, LeaderSendsVersionAndItsOwnSeedAndKeepsIt)
{
    MeetAsLeader();
    const auto version = LastReceived<RtmMessages::VersionInfo>();
    ASSERT_NE(version, nullptr);
    const auto setup = LastReceived<RtmMessages::RoomSetup>();
    // A seed lies in 0 to 21, the same range into which a follower reduces the seed it receives.
    EXPECT_GE(setup->RandomSeed, 0);
    EXPECT_LT(setup->RandomSeed, 22);
    EXPECT_EQ(setup->RandomSeed, mManager->ObviousRandomSeed);
    EXPECT_EQ(mManager->Player()->Id, "1");
    EXPECT_EQ(mManager->Opponent()->Id, "2");
    EXPECT_EQ(mManager->Opponent()->Name, "bob");

    const int seed = mManager->ObviousRandomSeed;
    // The opponent's seed must differ from the leader's, or an overwritten seed would go
    // unnoticed: a leader holding 3 is sent 4, and one holding anything else is sent 3.
    OpponentSends(OpponentSetup(seed == 3 ? 4 : 3, "no_such_car"));
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 1; }));
    EXPECT_EQ(mManager->ObviousRandomSeed, seed);
    // A car name the game doesn't know is replaced by "bmw_1", both in the participant and in the
    // scenario.
    EXPECT_EQ(mManager->Opponent()->VehicleName, "bmw_1");
    EXPECT_EQ(GameScenario::Instance().OpponentVehicle(), "bmw_1");
    EXPECT_EQ(mManager->Opponent()->MultiplayerRaceWins, 4);
    EXPECT_FLOAT_EQ(mManager->Opponent()->BodyColor.r, 1.0f);
}

// A hostile set-up: figures no player can have and a car name that would forge a log line.
TEST_F(MatchTest, PeerFiguresAreBoundedAndItsCarNameCannotForgeALogLine)
{
    MeetAsLeader();
    LogCapture log;
    // The line feed would start a new log line if it were written raw, and the bytes 0xff and 0xfe
    // never occur in valid UTF-8.
    RtmMessages::RoomSetup setup = OpponentSetup(2, "\n[info] FORGED LINE\xff\xfe");
    setup.MultiplayerRaceWins = std::numeric_limits<std::int32_t>::max();
    setup.VehiclePerformanceIndex = std::numeric_limits<std::int32_t>::min();
    setup.DriverScore = std::numeric_limits<std::int32_t>::min();
    OpponentSends(setup);
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 1; }));
    const RtmParticipant& opponent = *mManager->Opponent();
    // Too many wins are cut to the upper bound, while the two negative figures are raised to 0.
    EXPECT_EQ(opponent.MultiplayerRaceWins, PeerFigures::MAX_RACE_WINS);
    EXPECT_EQ(opponent.VehiclePerformanceIndex, 0);
    EXPECT_EQ(opponent.DriverScore, 0);
    EXPECT_EQ(opponent.VehicleName, "bmw_1");
    // The warning quotes the figures as they were sent, before bounding, and puts all three in a
    // single line.
    EXPECT_EQ(log.Count("PeerFigures: the opponent sent figures no player can have (online wins 2147483647, "
                        "rating -2147483648, driver score -2147483648)"),
              1);
    // Without any captured line the loop below would pass without checking anything.
    ASSERT_FALSE(log.Lines.empty());
    for (const std::string& line : log.Lines)
    {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find('\xff'), std::string::npos) << line;
        // Searching backwards from position 0 can match only at the start of the line, so the
        // forged text may still appear further along, inside a line of the game's own.
        EXPECT_NE(line.rfind("[info] FORGED", 0), 0u) << line;
    }
}

TEST_F(MatchTest, FollowerTakesTheLeadersSeedReducedIntoRange)
{
    // The opponent enters first here, so it is actor "1" and leads, and the manager follows as
    // "2".
    ConnectOpponent();
    mOpponent.JoinOrCreate(VARIANT, "5150");
    ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 1; }));
    mManager->CreateRoom(1, "5150", "ann", "http://x/a.png");
    ASSERT_TRUE(PumpUntil([&] { return LastReceived<RtmMessages::RoomSetup>() != nullptr; }));
    EXPECT_EQ(mManager->Player()->Id, "2");
    // The follower's first set-up carries the seed it holds, 1.
    EXPECT_EQ(LastReceived<RtmMessages::RoomSetup>()->RandomSeed, 1);
    OpponentSends(OpponentSetup(-3, "bmw_1"));
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 1; }));
    // The remainder of -3 by 22 is -3 in C++, so a negative seed needs 22 added to fall into
    // range: -3 + 22 = 19.
    EXPECT_EQ(mManager->ObviousRandomSeed, 19);
}

TEST_F(MatchTest, PeerMessagesAreCheckedFieldByField)
{
    MeetAsLeader();
    OpponentSends(OpponentSetup(2, "bmw_1"));
    // The first set-up is accepted, which leaves mLoads at 1; a second one getting through would
    // show as 2.
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 1; }));

    LogCapture log;
    RtmMessages::FinishInfo nan;
    // NaN compares false with every number, so a bounds check that only asks whether the time is
    // too small or too large would let it pass.
    nan.Time = NAN;
    OpponentSends(nan);
    RtmMessages::FinishInfo huge;
    huge.Time = 1.0e9f;
    OpponentSends(huge);
    // A second set-up with no rematch agreed is refused.
    OpponentSends(OpponentSetup(9, "bmw_1"));
    const std::vector<std::uint8_t> junk = {1, 255, 7};
    // Raised directly on the client, so the bytes reach the manager without having been built from
    // a message type.
    mOpponent.Raise(0, junk, true);
    // The message itself is well formed, but it travels under event code 9 and so must not count
    // as a ready mark.
    mOpponent.Raise(9, RtmDataManipulator::SerializeMessage(RtmMessages::ReadyInfo{}, 255), true);
    // Ignored messages move no counter that could be waited for, so the test lets the traffic
    // settle before it looks.
    Settle();
    EXPECT_EQ(mReadies, 0);
    EXPECT_EQ(mFinishes, 0);
    EXPECT_EQ(mLoads, 1);
    EXPECT_FALSE(mManager->Opponent()->IsReady);
    // One line per kind and peer: the two bad finish times share theirs, and are counted.
    EXPECT_EQ(log.Count("dropped"), 3);
    // The opponent entered second, so its warnings are counted under the id "2".
    EXPECT_EQ(PeerMessageWarnings::Count("NetworkUtils", "finish time out of bounds", "2"), 2);

    // Refused messages must not shut the opponent out: its next valid ready mark and finish time
    // are still taken.
    OpponentSends(RtmMessages::ReadyInfo{});
    RtmMessages::FinishInfo finish;
    finish.Time = 61.5f;
    OpponentSends(finish);
    ASSERT_TRUE(PumpUntil([&] { return mReadies == 1 && mFinishes == 1; }));
    EXPECT_TRUE(mManager->Opponent()->IsReady);
    EXPECT_FLOAT_EQ(mManager->Opponent()->FinishTime, 61.5f);
}

TEST_F(MatchTest, ReadyInfoMarksTheSenderReadyWhateverItsByteSays)
{
    MeetAsLeader();
    OpponentSends(OpponentSetup(2, "bmw_1"));
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 1; }));
    for (const std::uint8_t byte : {0, 1, 7})
    {
        SCOPED_TRACE(static_cast<int>(byte));
        // Cleared in each round, so that the flag can't be left over from the byte before.
        mManager->Opponent()->IsReady = false;
        // The counter keeps growing over the rounds, so each one waits for a single step up from
        // here.
        const int before = mReadies;
        RtmMessages::ReadyInfo ready;
        ready.Ready = byte;
        OpponentSends(ready);
        ASSERT_TRUE(PumpUntil([&] { return mReadies == before + 1; }));
        EXPECT_TRUE(mManager->Opponent()->IsReady);
    }
}

TEST_F(MatchTest, RematchResetsTheLocalPlayerAndTakesTheNewSetUp)
{
    MeetAsLeader();
    OpponentSends(OpponentSetup(2, "bmw_1"));
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 1; }));
    // Gives the local player a ready mark and a finish time, so that the reset below has something
    // to clear.
    mManager->SendReady();
    mManager->SendFinishInfo(70.0f);
    mManager->SendRaceAgain();
    OpponentSends(RtmMessages::RaceAgain{});
    // Both sides must have asked for another race before a second set-up is accepted.
    ASSERT_TRUE(PumpUntil([&] { return mManager->Opponent()->RaceAgain; }));
    // The set-up from the first meeting would otherwise satisfy the wait below at once.
    mReceived.clear();
    mManager->SendRoomSetup();
    // Checked without pumping in between, because SendRoomSetup itself resets the local player.
    EXPECT_FALSE(mManager->Player()->IsReady);
    EXPECT_FLOAT_EQ(mManager->Player()->FinishTime, RtmParticipant::NOT_FINISHED);
    ASSERT_TRUE(PumpUntil([&] { return LastReceived<RtmMessages::RoomSetup>() != nullptr; }));
    OpponentSends(OpponentSetup(5, "bmw_1"));
    ASSERT_TRUE(PumpUntil([&] { return mLoads == 2; }));
    EXPECT_EQ(LastReceived<RtmMessages::RoomSetup>()->RandomSeed, mManager->ObviousRandomSeed);
}

TEST_F(MatchTest, OpponentLeavingIsForwardedAndAStaleRoomIsLeftBeforeTheNextSearch)
{
    MeetAsLeader();
    mOpponent.Leave();
    ASSERT_TRUE(PumpUntil([&] { return mPeerGone == 1; }));
    EXPECT_FALSE(mManager->OpponentInRoom());
    // The next search leaves the stale closed room and meets a new opponent.
    mManager->CreateRoom(0, "", "ann", "");
    ASSERT_TRUE(PumpUntil([&] { return mServer->RoomCount() == 1 && !mOpponent.InRoom(); }));
    // Forgets the set-up of the first meeting, so that the wait below can end only with one sent
    // to the new opponent.
    mReceived.clear();
    mOpponent.JoinOrCreate(VARIANT, RtmImplRooms::QUICK_RACE_CODE);
    ASSERT_TRUE(PumpUntil([&] { return LastReceived<RtmMessages::RoomSetup>() != nullptr; }));
    EXPECT_TRUE(mManager->OpponentInRoom());
    // A single room shows that the stale one is gone and that the two met in the new one.
    EXPECT_EQ(mServer->RoomCount(), 1u);
}

TEST_F(MatchTest, SearchWithoutAServerEndsInLeftRoom)
{
    const std::uint16_t port = mServer->Port();
    mServer.reset();
    mServer = RoomServer::Start({});
    // Points the manager at the port of the server that was just destroyed, so the search has to
    // end without an answer.
    RtmImplRooms::SetServerAddress("127.0.0.1:" + std::to_string(port));
    mManager->CreateRoom(0, "", "ann", "");
    EXPECT_TRUE(PumpUntil([&] { return mLeft == 1; }));

    RtmImplRooms::SetServerAddress("no port here");
    mManager->CreateRoom(0, "", "ann", "");
    // An address that can't be parsed ends the search within CreateRoom, so no pumping is needed
    // before the count goes from 1 to 2.
    EXPECT_EQ(mLeft, 2);
}

TEST_F(MatchTest, ServerAddressesAreParsedStrictly)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        const char* Host;
        int Port;
    };
    // A host and a port from 1 to 65535 are both required, with nothing after the digits. The port
    // 65536 is one past the range and would wrap to 0 in 16 bits.
    const Case cases[] = {{"127.0.0.1:7777", true, "127.0.0.1", 7777},
                          {"rooms.example:1", true, "rooms.example", 1},
                          {"127.0.0.1", false, "", 0},
                          {":7777", false, "", 0},
                          {"host:0", false, "", 0},
                          {"host:65536", false, "", 0},
                          {"host:77x", false, "", 0},
                          {"", false, "", 0}};
    for (const Case& c : cases)
    {
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(RtmImplRooms::ParseAddress(c.Text, host, port), c.Ok) << c.Text;
        // The outputs are compared only after a success; what they hold after a refusal is left
        // open.
        if (c.Ok)
        {
            EXPECT_EQ(host, c.Host);
            EXPECT_EQ(port, c.Port);
        }
    }
}

} // namespace vel::test
