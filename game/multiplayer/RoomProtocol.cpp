/*
 * Builds the room messages as byte vectors and reads them back. Each builder puts the type byte
 * first and appends its fields in a fixed order, and Parse reads the fields in that same order, so
 * a builder and its case in Parse must change together. Players go through one shared pair of
 * helpers, used by the room list and by the entry notice. Nothing is kept between calls.
 */
#include "game/multiplayer/RoomProtocol.h"

#include "game/multiplayer/ByteReader.h"
#include "game/multiplayer/ByteWriter.h"

namespace vel::RoomProtocol
{

namespace
{

std::vector<std::uint8_t> Start(EType aType)
{
    return {static_cast<std::uint8_t>(aType)};
}

void WritePlayer(ByteWriter& aWriter, const Player& aPlayer)
{
    aWriter.I32(aPlayer.Actor);
    aWriter.Text8(aPlayer.Nickname);
    aWriter.U8(aPlayer.HasAvatar ? 1 : 0);
    // The avatar text is written even when there is none, as an empty text, so a player has the
    // same sequence of fields either way and ReadPlayer needs no branch.
    aWriter.Text8(aPlayer.HasAvatar ? aPlayer.Avatar : std::string());
}

// Reports no failure itself: after a short read the player may be half filled, and it is up to
// Parse to check the reader before the message is used.
Player ReadPlayer(ByteReader& aReader)
{
    Player player;
    player.Actor = aReader.I32();
    player.Nickname = aReader.Text8(MAX_NICKNAME);
    player.HasAvatar = aReader.U8() != 0;
    player.Avatar = aReader.Text8(MAX_AVATAR);
    return player;
}

} // namespace

std::vector<std::uint8_t> Hello(const std::string& aVersion)
{
    auto out = Start(EType::eHello);
    ByteWriter(out).Text8(aVersion);
    return out;
}

std::vector<std::uint8_t> SetPlayer(const std::string& aNickname, const std::optional<std::string>& aAvatar)
{
    auto out = Start(EType::eSetPlayer);
    ByteWriter writer(out);
    writer.Text8(aNickname);
    writer.U8(aAvatar ? 1 : 0);
    writer.Text8(aAvatar ? *aAvatar : std::string());
    return out;
}

std::vector<std::uint8_t> JoinOrCreate(std::int64_t aVariant, const std::string& aFriendCode)
{
    auto out = Start(EType::eJoinOrCreate);
    ByteWriter writer(out);
    writer.I64(aVariant);
    writer.Text8(aFriendCode);
    return out;
}

std::vector<std::uint8_t> Leave()
{
    return Start(EType::eLeave);
}

std::vector<std::uint8_t> Close()
{
    return Start(EType::eClose);
}

std::vector<std::uint8_t> Raise(std::uint8_t aCode, std::span<const std::uint8_t> aPayload)
{
    auto out = Start(EType::eRaise);
    ByteWriter writer(out);
    writer.U8(aCode);
    // The payload carries no length of its own. It runs to the end of the packet, so no field may
    // be added after it.
    writer.Bytes(aPayload.data(), aPayload.size());
    return out;
}

std::vector<std::uint8_t> Welcome()
{
    return Start(EType::eWelcome);
}

std::vector<std::uint8_t> Joined(bool aCreated, std::uint32_t aRoomId, std::int32_t aActor,
                                 const std::vector<Player>& aPlayers)
{
    auto out = Start(EType::eJoined);
    ByteWriter writer(out);
    writer.U8(aCreated ? 1 : 0);
    writer.U32(aRoomId);
    writer.I32(aActor);
    // The count is a single byte, so the list must not hold more than 255 players.
    writer.U8(static_cast<std::uint8_t>(aPlayers.size()));
    for (const auto& player : aPlayers)
        WritePlayer(writer, player);
    return out;
}

std::vector<std::uint8_t> JoinFailed(EJoinFailure aReason)
{
    auto out = Start(EType::eJoinFailed);
    ByteWriter(out).U8(static_cast<std::uint8_t>(aReason));
    return out;
}

std::vector<std::uint8_t> PlayerEntered(const Player& aPlayer)
{
    auto out = Start(EType::ePlayerEntered);
    ByteWriter writer(out);
    WritePlayer(writer, aPlayer);
    return out;
}

std::vector<std::uint8_t> PlayerLeft(std::int32_t aActor)
{
    auto out = Start(EType::ePlayerLeft);
    ByteWriter(out).I32(aActor);
    return out;
}

std::vector<std::uint8_t> Left()
{
    return Start(EType::eLeft);
}

std::vector<std::uint8_t> Event(std::int32_t aSender, std::uint8_t aCode,
                                std::span<const std::uint8_t> aPayload)
{
    auto out = Start(EType::eEvent);
    ByteWriter writer(out);
    writer.I32(aSender);
    writer.U8(aCode);
    writer.Bytes(aPayload.data(), aPayload.size());
    return out;
}

std::vector<std::uint8_t> Rejected(std::uint8_t aReason)
{
    auto out = Start(EType::eRejected);
    ByteWriter(out).U8(aReason);
    return out;
}

std::optional<Message> Parse(std::span<const std::uint8_t> aData, std::size_t aMaxPayload)
{
    ByteReader reader(aData);
    Message message;
    message.Type = static_cast<EType>(reader.U8());
    switch (message.Type)
    {
    case EType::eHello:
        message.Version = reader.Text8(MAX_VERSION);
        break;
    case EType::eSetPlayer:
        message.Nickname = reader.Text8(MAX_NICKNAME);
        message.HasAvatar = reader.U8() != 0;
        message.Avatar = reader.Text8(MAX_AVATAR);
        break;
    case EType::eJoinOrCreate:
        message.Variant = reader.I64();
        message.FriendCode = reader.Text8(MAX_FRIEND_CODE);
        break;
    case EType::eLeave:
    case EType::eClose:
    case EType::eWelcome:
    case EType::eLeft:
        break;
    case EType::eRaise:
    case EType::eEvent:
    {
        // Only an event names its sender. A raise has none, because the server fills in the actor
        // from its own record of the client.
        if (message.Type == EType::eEvent)
            message.Actor = reader.I32();
        message.Code = reader.U8();
        const auto rest = reader.Rest();
        // The limit covers the payload alone, without the type, sender and code bytes; a payload
        // of exactly aMaxPayload bytes still passes. The check comes before the copy, so an
        // oversized one is not copied.
        if (!reader.Ok() || rest.size() > aMaxPayload)
            return std::nullopt;
        message.Payload.assign(rest.begin(), rest.end());
        break;
    }
    case EType::eJoined:
    {
        message.Created = reader.U8() != 0;
        message.RoomId = reader.U32();
        message.Actor = reader.I32();
        const std::size_t count = reader.U8();
        // The count comes from the packet and may promise more players than follow. Stopping at
        // the first failed read keeps a count of 255 in a short packet from adding 255 players.
        for (std::size_t i = 0; i < count && reader.Ok(); ++i)
            message.Players.push_back(ReadPlayer(reader));
        break;
    }
    case EType::ePlayerEntered:
        message.Entered = ReadPlayer(reader);
        break;
    case EType::ePlayerLeft:
        message.Actor = reader.I32();
        break;
    case EType::eJoinFailed:
    case EType::eRejected:
        // Kept as the raw byte and not checked against EJoinFailure, so the receiver can meet a
        // value that the enum doesn't name.
        message.Reason = reader.U8();
        break;
    default:
        return std::nullopt;
    }
    // Leftover bytes make the whole message invalid. A leave, for example, is the single byte 4;
    // the two bytes 4, 0 are refused.
    if (!reader.AtEnd())
        return std::nullopt;
    return message;
}

} // namespace vel::RoomProtocol
