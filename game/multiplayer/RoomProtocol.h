#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vel
{

// The room server's own messages. Every packet starts with a type byte; texts carry a
// one-byte length. Channel 0 is reliable and ordered (control and reliable events),
// channel 1 unreliable and sequenced (unreliable events only).
namespace RoomProtocol
{

constexpr std::uint8_t RELIABLE_CHANNEL = 0;
constexpr std::uint8_t UNRELIABLE_CHANNEL = 1;
constexpr std::size_t CHANNEL_COUNT = 2;

constexpr std::size_t MAX_VERSION = 16;
constexpr std::size_t MAX_NICKNAME = 32;
constexpr std::size_t MAX_AVATAR = 200;
constexpr std::size_t MAX_FRIEND_CODE = 32;

enum class EType : std::uint8_t
{
    // client -> server
    eHello = 1,
    eSetPlayer = 2,
    eJoinOrCreate = 3,
    eLeave = 4,
    eClose = 5,
    eRaise = 6,
    // server -> client
    eWelcome = 101,
    eJoined = 102,
    eJoinFailed = 103,
    ePlayerEntered = 104,
    ePlayerLeft = 105,
    eLeft = 106,
    eEvent = 107,
    eRejected = 108
};

enum class EJoinFailure : std::uint8_t
{
    eNotWelcomed = 1,
    eRoomLimit = 2
};

struct Player
{
    std::int32_t Actor = 0;
    std::string Nickname;
    bool HasAvatar = false;
    std::string Avatar;
};

// One parsed message; the fields that its type uses are filled.
struct Message
{
    EType Type = EType::eHello;
    std::string Version;
    std::string Nickname;
    bool HasAvatar = false;
    std::string Avatar;
    std::int64_t Variant = 0;
    std::string FriendCode;
    std::uint8_t Code = 0;
    std::vector<std::uint8_t> Payload;
    bool Created = false;
    std::uint32_t RoomId = 0;
    std::int32_t Actor = 0;
    std::vector<Player> Players;
    Player Entered;
    std::uint8_t Reason = 0;
};

std::vector<std::uint8_t> Hello(const std::string& aVersion);
std::vector<std::uint8_t> SetPlayer(const std::string& aNickname, const std::optional<std::string>& aAvatar);
std::vector<std::uint8_t> JoinOrCreate(std::int64_t aVariant, const std::string& aFriendCode);
std::vector<std::uint8_t> Leave();
std::vector<std::uint8_t> Close();
std::vector<std::uint8_t> Raise(std::uint8_t aCode, std::span<const std::uint8_t> aPayload);

std::vector<std::uint8_t> Welcome();
std::vector<std::uint8_t> Joined(bool aCreated, std::uint32_t aRoomId, std::int32_t aActor,
                                 const std::vector<Player>& aPlayers);
std::vector<std::uint8_t> JoinFailed(EJoinFailure aReason);
std::vector<std::uint8_t> PlayerEntered(const Player& aPlayer);
std::vector<std::uint8_t> PlayerLeft(std::int32_t aActor);
std::vector<std::uint8_t> Left();
std::vector<std::uint8_t> Event(std::int32_t aSender, std::uint8_t aCode,
                                std::span<const std::uint8_t> aPayload);
std::vector<std::uint8_t> Rejected(std::uint8_t aReason);

// The message, or none when the bytes are short, too long, of an unknown type or break a
// limit. Every field is read with a length check: packets come from untrusted peers.
std::optional<Message> Parse(std::span<const std::uint8_t> aData, std::size_t aMaxPayload);

} // namespace RoomProtocol

} // namespace vel
