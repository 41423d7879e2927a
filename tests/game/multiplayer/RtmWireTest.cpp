/*
 * Pins the byte layout of the multiplayer messages and how the reader treats payloads it cannot
 * accept. A table pairs sample records with hand-written bytes, and the tests push both through
 * RtmDataManipulator in both directions. In these bytes the message id comes first, the target
 * second, and the record follows with its numbers lowest byte first. Later tests bend the same
 * samples: names too long, payloads cut or extended, floats out of range. The last one checks the
 * warning counts, which live outside the tests and therefore have to be flushed around it.
 */
#include "game/multiplayer/PeerMessageWarnings.h"
#include "game/multiplayer/RtmDataManipulator.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace vel::test
{

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Values are picked so that a slip in layout shows: 0x01020304 has four different bytes and so
// reveals byte order, and -2 reveals sign handling. Colour channels left unset are expected as
// zero bytes.
RtmMessages::RoomSetup SampleSetup()
{
    RtmMessages::RoomSetup setup;
    setup.MultiplayerRaceWins = 3;
    setup.VehiclePerformanceIndex = -2;
    setup.DriverScore = 0x01020304;
    setup.RandomSeed = 5;
    setup.BodyColorRed = RtmMessages::RoomSetup::ChannelToByte(1.0f);
    setup.RimColorRed = setup.RimColorGreen = setup.RimColorBlue = 255;
    setup.CarSelection = "bmw_1";
    return setup;
}

// After id and target come four numbers of four bytes at offsets 2, 6, 10 and 14, then six colour
// bytes from 18 and the name from 24. The name field takes 25 bytes, so offset 49 is one more zero
// byte that still counts towards the size of 50.
Bytes SampleSetupBytes()
{
    Bytes bytes = {1, 255, 3, 0,    0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4,   3,   2,   1,  5,
                   0, 0,   0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 'b',  'm', 'w', '_', '1'};
    bytes.resize(50, 0);
    return bytes;
}

// The two flags combine to 0x30, the value expected at offset 34 of the bytes below.
RtmMessages::PlayerState SampleState()
{
    RtmMessages::PlayerState state;
    state.PositionX = 1.0f;
    state.LateralPositionY = -2.0f;
    state.PositionZ = 0.5f;
    state.LongitudalRotationX = 90.0f;
    state.SteeringRotationY = 0.0f;
    state.LateralRotationZ = 359.0f;
    state.SpeedMs = 30.0f;
    state.LateralSpeedMs = -1.0f;
    state._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode =
        RtmMessages::PlayerState::BRAKE | RtmMessages::PlayerState::HAS_NITRO;
    return state;
}

// Eight floats start at offset 2, four bytes apart, in the order SampleState sets them; 1.0f is
// 0x3F800000 and so appears as 0, 0, 0x80, 0x3F. The flags at offset 34 are followed by three zero
// bytes, giving 38 in all.
Bytes SampleStateBytes()
{
    return {2, 2, 0, 0, 0x80, 0x3F, 0,    0, 0, 0xC0, 0,    0, 0, 0x3F, 0,    0,    0xB4, 0x42, 0,
            0, 0, 0, 0, 0x80, 0xB3, 0x43, 0, 0, 0xF0, 0x41, 0, 0, 0x80, 0xBF, 0x30, 0,    0,    0};
}

// Make is a factory rather than a finished message, so each use of a row builds its own record.
struct Vector
{
    const char* Name;
    std::function<std::shared_ptr<RtmMessages::Message>()> Make;
    std::uint8_t Target;
    Bytes Expected;
};

// The player state is the row with a target other than 255, which shows that the target byte is
// carried through and not fixed.
std::vector<Vector> Vectors()
{
    using namespace RtmMessages;
    return {
        {"ready", [] { return std::make_shared<ReadyInfo>(); }, 255, {3, 255, 1}},
        {"start", [] { return std::make_shared<StartInfo>(); }, 255, {6, 255, 0}},
        {"race again", [] { return std::make_shared<RaceAgain>(); }, 255, {7, 255, 0}},
        {"version 100",
         []
         {
             auto m = std::make_shared<VersionInfo>();
             m->Version = 100;
             return m;
         },
         255,
         {8, 255, 0x64, 0, 0, 0}},
        {"finish 1.0",
         []
         {
             auto m = std::make_shared<FinishInfo>();
             m->Time = 1.0f;
             return m;
         },
         255,
         {4, 255, 0, 0, 0x80, 0x3F}},
        {"query",
         []
         {
             auto m = std::make_shared<QueryInt>();
             m->QueryId = QueryInt::GameVariant_Query;
             m->Data1 = -1;
             return m;
         },
         255,
         {9, 255, 0x85, 0x03, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"room setup", [] { return std::make_shared<RoomSetup>(SampleSetup()); }, 255, SampleSetupBytes()},
        {"player state", [] { return std::make_shared<PlayerState>(SampleState()); }, 2, SampleStateBytes()},
    };
}

} // namespace

TEST(RtmWireTest, RecordsBecomeTheirBytesAndBack)
{
    for (const Vector& vector : Vectors())
    {
        SCOPED_TRACE(vector.Name);
        const auto message = vector.Make();
        // Writing and reading are checked apart: the reader gets the expected bytes, not the ones
        // just written, so an error made the same way in both directions cannot cancel itself out.
        const Bytes written = RtmDataManipulator::SerializeMessage(*message, vector.Target);
        EXPECT_EQ(written, vector.Expected);
        std::uint8_t target = 0;
        const auto read = RtmDataManipulator::DeserializeMessage(vector.Expected, target);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(target, vector.Target);
        EXPECT_EQ(read->MessageId(), message->MessageId());
        // Writing the record again compares its fields without naming them: a field lost in
        // reading would change the bytes.
        EXPECT_EQ(RtmDataManipulator::SerializeMessage(*read, target), vector.Expected);
    }
}

TEST(RtmWireTest, FieldsSurviveTheTrip)
{
    std::uint8_t target = 0;
    // The cast is unchecked and relies on the id byte, 1 here and 2 below, to have produced the
    // matching type.
    const auto setup = std::static_pointer_cast<RtmMessages::RoomSetup>(
        RtmDataManipulator::DeserializeMessage(SampleSetupBytes(), target));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->CarSelection, "bmw_1");
    EXPECT_EQ(setup->VehiclePerformanceIndex, -2);
    EXPECT_EQ(setup->DriverScore, 0x01020304);
    EXPECT_EQ(setup->RandomSeed, 5);
    const auto state = std::static_pointer_cast<RtmMessages::PlayerState>(
        RtmDataManipulator::DeserializeMessage(SampleStateBytes(), target));
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->LateralRotationZ, 359.0f);
    EXPECT_FLOAT_EQ(state->LateralSpeedMs, -1.0f);
    EXPECT_EQ(state->_0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode, 0x30);
}

TEST(RtmWireTest, ColourChannelsTruncateAndNamesAreBounded)
{
    // The fraction is cut, not rounded: 0.5 * 255 is 127.5 and gives 127, 0.999 * 255 is about
    // 254.7 and gives 254. Finite values outside 0 to 1 end at the nearer limit, while NaN and
    // infinity both give 0.
    const std::pair<float, int> channels[] = {{1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {0.0f, 0},
                                              {-1.0f, 0},  {2.0f, 255}, {NAN, 0},      {INFINITY, 0}};
    for (const auto& [channel, expected] : channels)
        EXPECT_EQ(RtmMessages::RoomSetup::ChannelToByte(channel), expected) << channel;

    RtmMessages::RoomSetup longName;
    // Thirty characters for a field of 25 bytes: 24 are kept, up to 'x', and the last byte stays
    // free for the NUL.
    longName.CarSelection = "abcdefghijklmnopqrstuvwxyz0123";
    Bytes bytes = RtmDataManipulator::SerializeMessage(longName, 255);
    // Has to be fatal, because the loop further down writes up to index 49.
    ASSERT_EQ(bytes.size(), 50u);
    std::uint8_t target = 0;
    auto read = std::static_pointer_cast<RtmMessages::RoomSetup>(
        RtmDataManipulator::DeserializeMessage(bytes, target));
    EXPECT_EQ(read->CarSelection, "abcdefghijklmnopqrstuvwx");
    // A name field without its NUL is read as its 25 bytes, never beyond.
    for (std::size_t i = 24; i < 50; ++i)
        bytes[i] = 'A';
    read = std::static_pointer_cast<RtmMessages::RoomSetup>(
        RtmDataManipulator::DeserializeMessage(bytes, target));
    EXPECT_EQ(read->CarSelection, std::string(25, 'A'));
}

TEST(RtmWireTest, ShortLongAndHostilePayloads)
{
    // Each payload below differs from a readable one in a single respect, so the result can be put
    // down to that change.
    auto withTail = SampleSetupBytes();
    withTail.insert(withTail.end(), 100, 0xEE);
    auto shortSetup = SampleSetupBytes();
    shortSetup.pop_back();
    auto checkPoint = Bytes{5, 255};
    checkPoint.resize(10, 0);
    auto shortState = SampleStateBytes();
    // Cuts just the three zero bytes behind the flags. Every field value is still there, yet the
    // record must be refused for its size.
    shortState.resize(shortState.size() - 3);
    auto query = Bytes{9, 255};
    query.resize(10, 0);
    // Overwrites one float of a good player state. The offset counts from the start of the
    // payload, so 2 + 24 is the speed, 2 + 8 is PositionZ and 2 is PositionX. Shifting the bits
    // out puts the lowest byte first whatever the byte order of the machine.
    const auto withFloat = [](std::size_t aOffset, float aValue)
    {
        Bytes bytes = SampleStateBytes();
        std::uint32_t bits = 0;
        std::memcpy(&bits, &aValue, 4);
        for (int i = 0; i < 4; ++i)
            bytes[aOffset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        return bytes;
    };
    struct Case
    {
        const char* Name;
        Bytes Payload;
        bool Readable;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"one byte", {3}, false},
        {"header only", {3, 255}, false},
        {"unknown id 0", {0, 255, 0, 0}, false},
        {"check-point times are not registered", checkPoint, false},
        {"query is registered", query, true},
        {"id 200", {200, 255, 1}, false},
        {"setup one byte short", shortSetup, false},
        {"finish short", {4, 255, 0, 0, 0x80}, false},
        {"state short", shortState, false},
        {"bytes after the record are ignored", withTail, true},
        {"speed NaN", withFloat(2 + 24, NAN), false},
        {"position infinite", withFloat(2 + 8, INFINITY), false},
        {"speed of a rocket", withFloat(2 + 24, 5000.0f), false},
        {"across the road far off", withFloat(2, -1000.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // None of the payloads has 7 as its second byte, so a 7 left afterwards proves that target
        // was not written. With two bytes or more the target is reported even when the message
        // itself is refused.
        std::uint8_t target = 7;
        const auto message = RtmDataManipulator::DeserializeMessage(c.Payload, target);
        EXPECT_EQ(message != nullptr, c.Readable);
        if (c.Payload.size() >= 2)
            EXPECT_EQ(target, c.Payload[1]);
        else
            EXPECT_EQ(target, 7);
    }
}

TEST(RtmWireTest, AFloodOfBadMessagesLogsOneLinePerKindAndPeerThenItsCount)
{
    // Clears counts left by earlier tests in the same process. It runs before the capture starts,
    // so any summary lines it causes are not counted here.
    PeerMessageWarnings::Flush();
    LogCapture log;
    std::uint8_t target = 0;
    const Bytes unknown = {200, 255, 1};
    const Bytes tooShort = {4, 255, 0};
    for (int i = 0; i < 1000; ++i)
    {
        RtmDataManipulator::DeserializeMessage(unknown, target, "2");
        RtmDataManipulator::DeserializeMessage(tooShort, target, "2");
    }
    RtmDataManipulator::DeserializeMessage(unknown, target, "3");
    // A hostile id is not written out as it came.
    RtmDataManipulator::DeserializeMessage(unknown, target, "2\nFAKE LINE");
    // One line for each pair of kind and peer: unknown and short from "2", unknown from "3", and
    // unknown from the peer with the line break in its id. The other 1998 messages add none.
    EXPECT_EQ(log.Lines.size(), 4u);
    EXPECT_EQ(log.Count("unknown id 200 from participant 2 dropped"), 1);
    EXPECT_EQ(log.Count("short message 4 from participant 2 dropped"), 1);
    EXPECT_EQ(log.Count("unknown id 200 from participant 3 dropped"), 1);
    EXPECT_EQ(log.Count("FAKE"), 0);
    // Count includes the message that was logged, so 1000 here matches the "999 more" of the
    // summary. It also shows that the id with the line break is counted apart from "2".
    EXPECT_EQ(PeerMessageWarnings::Count("RtmDataManipulator", "message of unknown id 200", "2"), 1000);

    log.Lines.clear();
    PeerMessageWarnings::Flush();
    // The pairs seen once have nothing to add to their first line and get no summary.
    EXPECT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(log.Count("999 more message of unknown id 200 from participant 2"), 1);
    EXPECT_EQ(log.Count("999 more short message 4 from participant 2"), 1);
    // After the count the next one is news again.
    log.Lines.clear();
    RtmDataManipulator::DeserializeMessage(unknown, target, "2");
    EXPECT_EQ(log.Lines.size(), 1u);
    // Leaves no count behind for tests that run later in this process.
    PeerMessageWarnings::Flush();
}

} // namespace vel::test
