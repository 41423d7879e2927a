/*
 * Declares the messages as one class per record over a common base. Message gives code that holds
 * only a MessagePtr the id, the size and Write, while Record fills in the first two from its
 * template arguments. Reading has no virtual counterpart: the receiver must know the type first,
 * normally from the id, and then call that class's static Read. Pointers are to const, so one
 * message can be shared between holders without any of them changing it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vel
{

class ByteReader;
class ByteWriter;

// The fixed-layout records two peers exchange, little-endian, each after a message-id byte
// and a target-view byte (RtmDataManipulator frames them).
namespace RtmMessages
{

// MessageId is what makes a downcast from this base possible: compare it with a class's MESSAGEID
// before casting to that class.
class Message
{
public:
    virtual ~Message() = default;
    virtual std::uint8_t MessageId() const = 0;
    virtual std::size_t RecordSize() const = 0;
    virtual void Write(ByteWriter& aWriter) const = 0;
};

using MessagePtr = std::shared_ptr<const Message>;

// T is not used in the body; it ties each base to its own record class. The id and size exist
// twice, as constants for code that knows the type and as virtual calls for code that holds a
// Message. SIZE is given by hand and has to match the bytes written by the record's Fields list,
// padding included.
template <class T, std::uint8_t ID, std::size_t SIZE> class Record : public Message
{
public:
    static constexpr std::uint8_t MESSAGEID = ID;
    static constexpr std::size_t RECORD_SIZE = SIZE;
    std::uint8_t MessageId() const override { return ID; }
    std::size_t RecordSize() const override { return SIZE; }
};

class RoomSetup : public Record<RoomSetup, 1, 48>
{
public:
    // Counts characters without the terminating NUL, so the field takes 25 bytes on the wire.
    static constexpr std::size_t MAX_CAR_NAME = 24;

    std::int32_t MultiplayerRaceWins = 0;
    std::int32_t VehiclePerformanceIndex = 0;
    std::int32_t DriverScore = 0;
    std::int32_t RandomSeed = 0;
    std::uint8_t BodyColorRed = 0;
    std::uint8_t BodyColorGreen = 0;
    std::uint8_t BodyColorBlue = 0;
    std::uint8_t RimColorRed = 0;
    std::uint8_t RimColorGreen = 0;
    std::uint8_t RimColorBlue = 0;
    std::string CarSelection;

    void Write(ByteWriter& aWriter) const override;
    static RoomSetup Read(ByteReader& aReader);
    // A colour channel 0..1 as it travels: truncated toward zero, so 0.999 gives 254.
    static std::uint8_t ChannelToByte(float aChannel);
};

class PlayerState : public Record<PlayerState, 2, 36>
{
public:
    // One bit each in the flag byte, whose name lists them from the highest bit down with the top
    // two at 0. Brake and exhaust together give 0x20 + 0x04 = 0x24.
    static constexpr std::uint8_t EXPLODE = 0x01;
    static constexpr std::uint8_t HORN = 0x02;
    static constexpr std::uint8_t EXHAUST = 0x04;
    static constexpr std::uint8_t USE_NITRO = 0x08;
    static constexpr std::uint8_t HAS_NITRO = 0x10;
    static constexpr std::uint8_t BRAKE = 0x20;

    float PositionX = 0.0f;
    float LateralPositionY = 0.0f;
    float PositionZ = 0.0f;
    float LongitudalRotationX = 0.0f;
    float SteeringRotationY = 0.0f;
    float LateralRotationZ = 0.0f;
    float SpeedMs = 0.0f;
    float LateralSpeedMs = 0.0f;
    std::uint8_t _0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = 0;
    // Travels with the state, but Sample leaves it at 0 and SameState does not compare it.
    std::uint8_t ReserverdByt = 0;

    void Write(ByteWriter& aWriter) const override;
    static PlayerState Read(ByteReader& aReader);
    // Every float finite and within what a car on the road can show.
    bool IsPlausible() const;
};

class ReadyInfo : public Record<ReadyInfo, 3, 1>
{
public:
    // A default-made message already says ready; a different value has to be set explicitly.
    std::uint8_t Ready = 1;
    void Write(ByteWriter& aWriter) const override;
    static ReadyInfo Read(ByteReader& aReader);
};

class FinishInfo : public Record<FinishInfo, 4, 4>
{
public:
    float Time = 0.0f;
    void Write(ByteWriter& aWriter) const override;
    static FinishInfo Read(ByteReader& aReader);
};

class CheckPointTimeInfo : public Record<CheckPointTimeInfo, 5, 8>
{
public:
    float Time = 0.0f;
    std::int32_t CheckPointNum = 0;
    void Write(ByteWriter& aWriter) const override;
    static CheckPointTimeInfo Read(ByteReader& aReader);
};

// Has no fields of its own: the message id alone carries the meaning, and the same goes for
// RaceAgain.
class StartInfo : public Record<StartInfo, 6, 1>
{
public:
    void Write(ByteWriter& aWriter) const override;
    static StartInfo Read(ByteReader& aReader);
};

class RaceAgain : public Record<RaceAgain, 7, 1>
{
public:
    void Write(ByteWriter& aWriter) const override;
    static RaceAgain Read(ByteReader& aReader);
};

class VersionInfo : public Record<VersionInfo, 8, 4>
{
public:
    std::int32_t Version = 0;
    void Write(ByteWriter& aWriter) const override;
    static VersionInfo Read(ByteReader& aReader);
};

class QueryInt : public Record<QueryInt, 9, 8>
{
public:
    static constexpr std::int32_t GameVariant_Response = 900;
    static constexpr std::int32_t GameVariant_Query = 901;
    std::int32_t QueryId = 0;
    std::int32_t Data1 = 0;
    void Write(ByteWriter& aWriter) const override;
    static QueryInt Read(ByteReader& aReader);
};

} // namespace RtmMessages

} // namespace vel
