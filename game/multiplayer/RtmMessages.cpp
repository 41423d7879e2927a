#include "game/multiplayer/RtmMessages.h"

#include "game/multiplayer/ByteReader.h"
#include "game/multiplayer/ByteWriter.h"

#include <cmath>

namespace vel::RtmMessages
{

namespace
{

bool Within(float aValue, float aLimit)
{
    return std::isfinite(aValue) && std::fabs(aValue) <= aLimit;
}

} // namespace

std::uint8_t RoomSetup::ChannelToByte(float aChannel)
{
    if (!std::isfinite(aChannel) || aChannel <= 0.0f)
        return 0;
    if (aChannel >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(aChannel * 255.0f);
}

void RoomSetup::Write(ByteWriter& aWriter) const
{
    aWriter.I32(MultiplayerRaceWins);
    aWriter.I32(VehiclePerformanceIndex);
    aWriter.I32(DriverScore);
    aWriter.I32(RandomSeed);
    aWriter.U8(BodyColorRed);
    aWriter.U8(BodyColorGreen);
    aWriter.U8(BodyColorBlue);
    aWriter.U8(RimColorRed);
    aWriter.U8(RimColorGreen);
    aWriter.U8(RimColorBlue);
    const std::size_t size = CarSelection.size() < MAX_CAR_NAME ? CarSelection.size() : MAX_CAR_NAME;
    aWriter.Bytes(CarSelection.data(), size);
    aWriter.Zeros(MAX_CAR_NAME + 1 - size + 1);
}

RoomSetup RoomSetup::Read(ByteReader& aReader)
{
    RoomSetup record;
    record.MultiplayerRaceWins = aReader.I32();
    record.VehiclePerformanceIndex = aReader.I32();
    record.DriverScore = aReader.I32();
    record.RandomSeed = aReader.I32();
    record.BodyColorRed = aReader.U8();
    record.BodyColorGreen = aReader.U8();
    record.BodyColorBlue = aReader.U8();
    record.RimColorRed = aReader.U8();
    record.RimColorGreen = aReader.U8();
    record.RimColorBlue = aReader.U8();
    bool ended = false;
    for (std::size_t i = 0; i < MAX_CAR_NAME + 1; ++i)
    {
        const std::uint8_t c = aReader.U8();
        ended = ended || c == 0;
        if (!ended)
            record.CarSelection += static_cast<char>(c);
    }
    aReader.Skip(1);
    return record;
}

void PlayerState::Write(ByteWriter& aWriter) const
{
    aWriter.F32(PositionX);
    aWriter.F32(LateralPositionY);
    aWriter.F32(PositionZ);
    aWriter.F32(LongitudalRotationX);
    aWriter.F32(SteeringRotationY);
    aWriter.F32(LateralRotationZ);
    aWriter.F32(SpeedMs);
    aWriter.F32(LateralSpeedMs);
    aWriter.U8(_0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode);
    aWriter.U8(ReserverdByt);
    aWriter.Zeros(2);
}

PlayerState PlayerState::Read(ByteReader& aReader)
{
    PlayerState record;
    record.PositionX = aReader.F32();
    record.LateralPositionY = aReader.F32();
    record.PositionZ = aReader.F32();
    record.LongitudalRotationX = aReader.F32();
    record.SteeringRotationY = aReader.F32();
    record.LateralRotationZ = aReader.F32();
    record.SpeedMs = aReader.F32();
    record.LateralSpeedMs = aReader.F32();
    record._0_0_Brake_HasNitro_UseNitro_Exhaust_Horn_Explode = aReader.U8();
    record.ReserverdByt = aReader.U8();
    aReader.Skip(2);
    return record;
}

bool PlayerState::IsPlausible() const
{
    return Within(PositionX, 100.0f) && Within(LateralPositionY, 50.0f) && Within(PositionZ, 1.0e6f) &&
           Within(LongitudalRotationX, 720.0f) && Within(SteeringRotationY, 720.0f) &&
           Within(LateralRotationZ, 720.0f) && Within(SpeedMs, 200.0f) && Within(LateralSpeedMs, 200.0f);
}

void ReadyInfo::Write(ByteWriter& aWriter) const
{
    aWriter.U8(Ready);
}

ReadyInfo ReadyInfo::Read(ByteReader& aReader)
{
    ReadyInfo record;
    record.Ready = aReader.U8();
    return record;
}

void FinishInfo::Write(ByteWriter& aWriter) const
{
    aWriter.F32(Time);
}

FinishInfo FinishInfo::Read(ByteReader& aReader)
{
    FinishInfo record;
    record.Time = aReader.F32();
    return record;
}

void CheckPointTimeInfo::Write(ByteWriter& aWriter) const
{
    aWriter.F32(Time);
    aWriter.I32(CheckPointNum);
}

CheckPointTimeInfo CheckPointTimeInfo::Read(ByteReader& aReader)
{
    CheckPointTimeInfo record;
    record.Time = aReader.F32();
    record.CheckPointNum = aReader.I32();
    return record;
}

void StartInfo::Write(ByteWriter& aWriter) const
{
    aWriter.U8(0);
}

StartInfo StartInfo::Read(ByteReader& aReader)
{
    aReader.Skip(1);
    return {};
}

void RaceAgain::Write(ByteWriter& aWriter) const
{
    aWriter.U8(0);
}

RaceAgain RaceAgain::Read(ByteReader& aReader)
{
    aReader.Skip(1);
    return {};
}

void VersionInfo::Write(ByteWriter& aWriter) const
{
    aWriter.I32(Version);
}

VersionInfo VersionInfo::Read(ByteReader& aReader)
{
    VersionInfo record;
    record.Version = aReader.I32();
    return record;
}

void QueryInt::Write(ByteWriter& aWriter) const
{
    aWriter.I32(QueryId);
    aWriter.I32(Data1);
}

QueryInt QueryInt::Read(ByteReader& aReader)
{
    QueryInt record;
    record.QueryId = aReader.I32();
    record.Data1 = aReader.I32();
    return record;
}

} // namespace vel::RtmMessages
