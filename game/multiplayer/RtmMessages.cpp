/*
 * Converts the multiplayer records to and from their wire bytes. A record's public Write or Read
 * goes through WriteRecord or ReadRecord, which wraps the byte stream in a FieldWriter or
 * FieldReader and passes it to the Fields overload selected by the record's type. Both directions
 * walk the same list, so field order and widths cannot drift apart. Reading applies no range
 * checks: a caller that needs a believable car state calls IsPlausible on the result.
 */
#include "game/multiplayer/RtmMessages.h"

#include "game/multiplayer/ByteReader.h"
#include "game/multiplayer/ByteWriter.h"

#include <cmath>
#include <concepts>
#include <type_traits>

namespace vel::RtmMessages
{

namespace
{

bool Within(float aValue, float aLimit)
{
    // The limit itself passes, while NaN and both infinities fail.
    return std::isfinite(aValue) && std::fabs(aValue) <= aLimit;
}

// Each record's fields are listed once, in wire order (Fields below); these two walk the
// list to write a record or to read it back.
class FieldWriter
{
public:
    explicit FieldWriter(ByteWriter& aWriter) : mWriter(aWriter) {}
    void operator()(float aValue) { mWriter.F32(aValue); }
    void operator()(std::int32_t aValue) { mWriter.I32(aValue); }
    void operator()(std::uint8_t aValue) { mWriter.U8(aValue); }
    void Pad(std::size_t aCount) { mWriter.Zeros(aCount); }
    // A fixed field of aCapacity bytes: the text cut to aCapacity - 1, then NULs.
    void Text(const std::string& aText, std::size_t aCapacity)
    {
        // aCapacity has to be at least 1, because the unsigned subtraction would wrap at 0. With a
        // capacity of 25, a 30-character text is cut to 24 bytes plus one NUL, and a 5-character
        // text gets 20 NULs.
        const std::size_t size = aText.size() < aCapacity - 1 ? aText.size() : aCapacity - 1;
        mWriter.Bytes(aText.data(), size);
        mWriter.Zeros(aCapacity - size);
    }

private:
    ByteWriter& mWriter;
};

class FieldReader
{
public:
    explicit FieldReader(ByteReader& aReader) : mReader(aReader) {}
    void operator()(float& aValue) { aValue = mReader.F32(); }
    void operator()(std::int32_t& aValue) { aValue = mReader.I32(); }
    void operator()(std::uint8_t& aValue) { aValue = mReader.U8(); }
    void Pad(std::size_t aCount) { mReader.Skip(aCount); }
    // The text up to its first NUL; the rest of the field is read and dropped.
    void Text(std::string& aText, std::size_t aCapacity)
    {
        bool ended = false;
        // Runs through the whole field even after the NUL, so that the reader stands at the start
        // of the next field afterwards.
        for (std::size_t i = 0; i < aCapacity; ++i)
        {
            const std::uint8_t c = mReader.U8();
            ended = ended || c == 0;
            // Appends without clearing, so aText must arrive empty, as it does in the fresh record
            // of ReadRecord. A field with no NUL at all yields aCapacity characters, one more than
            // FieldWriter::Text ever puts in.
            if (!ended)
                aText += static_cast<char>(c);
        }
    }

private:
    ByteReader& mReader;
};

// Ignores const, because WriteRecord passes a const record and ReadRecord a mutable one. That lets
// one Fields template serve both directions.
template <class TRecord, class TAs>
concept Is = std::same_as<std::remove_const_t<TRecord>, TAs>;

// The order of these lines is the wire format: moving, adding or removing one changes what the
// other peer reads.
template <class TIo, Is<RoomSetup> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.MultiplayerRaceWins);
    aIo(aRecord.VehiclePerformanceIndex);
    aIo(aRecord.DriverScore);
    aIo(aRecord.RandomSeed);
    aIo(aRecord.BodyColorRed);
    aIo(aRecord.BodyColorGreen);
    aIo(aRecord.BodyColorBlue);
    aIo(aRecord.RimColorRed);
    aIo(aRecord.RimColorGreen);
    aIo(aRecord.RimColorBlue);
    aIo.Text(aRecord.CarSelection, RoomSetup::MAX_CAR_NAME + 1);
    // Fills the record to its declared 48 bytes: four 4-byte integers, six colour bytes, 25 bytes
    // of name and this one.
    aIo.Pad(1);
}

template <class TIo, Is<PlayerState> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.PositionX);
    aIo(aRecord.LateralPositionY);
    aIo(aRecord.PositionZ);
    aIo(aRecord.LongitudalRotationX);
    aIo(aRecord.SteeringRotationY);
    aIo(aRecord.LateralRotationZ);
    aIo(aRecord.SpeedMs);
    aIo(aRecord.LateralSpeedMs);
    aIo(aRecord._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode);
    aIo(aRecord.ReserverdByt);
    // Eight floats, two single bytes and this padding make the declared 36 bytes.
    aIo.Pad(2);
}

template <class TIo, Is<ReadyInfo> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.Ready);
}

template <class TIo, Is<FinishInfo> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.Time);
}

template <class TIo, Is<CheckPointTimeInfo> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.Time);
    aIo(aRecord.CheckPointNum);
}

// The start and the rematch carry one byte that means nothing.
template <class TIo, class TRecord>
requires Is<TRecord, StartInfo> || Is<TRecord, RaceAgain>
void Fields(TIo& aIo, TRecord&)
{
    aIo.Pad(1);
}

template <class TIo, Is<VersionInfo> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.Version);
}

template <class TIo, Is<QueryInt> TRecord> void Fields(TIo& aIo, TRecord& aRecord)
{
    aIo(aRecord.QueryId);
    aIo(aRecord.Data1);
}

// Needs a Fields overload for TRecord, and the bytes that overload lists should add up to the
// record's RECORD_SIZE; nothing here compares the two.
template <class TRecord> void WriteRecord(const TRecord& aRecord, ByteWriter& aWriter)
{
    FieldWriter io(aWriter);
    Fields(io, aRecord);
}

template <class TRecord> TRecord ReadRecord(ByteReader& aReader)
{
    // Starts from the member defaults, so anything Fields does not list keeps its default and
    // texts start out empty.
    TRecord record;
    FieldReader io(aReader);
    Fields(io, record);
    return record;
}

} // namespace

std::uint8_t RoomSetup::ChannelToByte(float aChannel)
{
    // The range tests come before the cast because converting an out-of-range float to a byte is
    // undefined. NaN and both infinities give 0, so positive infinity does not count as full
    // brightness. In between, 0.5 becomes 127.5 and is cut to 127.
    if (!std::isfinite(aChannel) || aChannel <= 0.0f)
        return 0;
    if (aChannel >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(aChannel * 255.0f);
}

bool PlayerState::IsPlausible() const
{
    // One bad float rejects the whole state. The rotation limit of 720 leaves room for two full
    // turns either way; the flag byte and the reserved byte are not looked at.
    return Within(PositionX, 100.0f) && Within(LateralPositionY, 50.0f) && Within(PositionZ, 1.0e6f) &&
           Within(LongitudalRotationX, 720.0f) && Within(SteeringRotationY, 720.0f) &&
           Within(LateralRotationZ, 720.0f) && Within(SpeedMs, 200.0f) && Within(LateralSpeedMs, 200.0f);
}

// clang-format off
void RoomSetup::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
RoomSetup RoomSetup::Read(ByteReader& aReader) { return ReadRecord<RoomSetup>(aReader); }
void PlayerState::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
PlayerState PlayerState::Read(ByteReader& aReader) { return ReadRecord<PlayerState>(aReader); }
void ReadyInfo::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
ReadyInfo ReadyInfo::Read(ByteReader& aReader) { return ReadRecord<ReadyInfo>(aReader); }
void FinishInfo::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
FinishInfo FinishInfo::Read(ByteReader& aReader) { return ReadRecord<FinishInfo>(aReader); }
void CheckPointTimeInfo::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
CheckPointTimeInfo CheckPointTimeInfo::Read(ByteReader& aReader) { return ReadRecord<CheckPointTimeInfo>(aReader); }
void StartInfo::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
StartInfo StartInfo::Read(ByteReader& aReader) { return ReadRecord<StartInfo>(aReader); }
void RaceAgain::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
RaceAgain RaceAgain::Read(ByteReader& aReader) { return ReadRecord<RaceAgain>(aReader); }
void VersionInfo::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
VersionInfo VersionInfo::Read(ByteReader& aReader) { return ReadRecord<VersionInfo>(aReader); }
void QueryInt::Write(ByteWriter& aWriter) const { WriteRecord(*this, aWriter); }
QueryInt QueryInt::Read(ByteReader& aReader) { return ReadRecord<QueryInt>(aReader); }
// clang-format on

} // namespace vel::RtmMessages
