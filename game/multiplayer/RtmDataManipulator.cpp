/*
 * Converts typed messages to wire payloads and back. A payload is one byte of message id, one byte
 * of target view, then a fixed-size record. Writing asks the message for its own id and size.
 * Reading looks the id up in a table of record sizes and reader functions, and yields a record
 * only when the length, the reader and the car state check all agree.
 */
#include "game/multiplayer/RtmDataManipulator.h"

#include "game/multiplayer/ByteWriter.h"
#include "game/multiplayer/PeerMessageWarnings.h"

namespace vel
{

std::map<std::uint8_t, RtmDataManipulator::Entry>& RtmDataManipulator::Table()
{
    static std::map<std::uint8_t, Entry> table;
    return table;
}

// Fills the table once, on first use, through the initializer of a static. AddType writes through
// Table() and not through this method, because re-entering that initializer while it runs is
// undefined behaviour.
std::map<std::uint8_t, RtmDataManipulator::Entry>& RtmDataManipulator::Types()
{
    using namespace RtmMessages;
    // Check-point times are declared but never registered: such payloads are dropped.
    static const bool filled =
        (AddType<RoomSetup>(), AddType<PlayerState>(), AddType<ReadyInfo>(), AddType<RaceAgain>(),
         AddType<FinishInfo>(), AddType<StartInfo>(), AddType<VersionInfo>(), AddType<QueryInt>(), true);
    (void)filled;
    return Table();
}

bool RtmDataManipulator::IsRegistered(std::uint8_t aMessageId)
{
    return Types().count(aMessageId) != 0;
}

std::vector<std::uint8_t> RtmDataManipulator::SerializeMessage(const RtmMessages::Message& aMessage,
                                                               std::uint8_t aTargetViewId)
{
    std::vector<std::uint8_t> out;
    out.reserve(aMessage.RecordSize() + 2);
    out.push_back(aMessage.MessageId());
    out.push_back(aTargetViewId);
    ByteWriter writer(out);
    aMessage.Write(writer);
    // Pads a record that wrote fewer bytes with zeros, so the payload length depends on
    // RecordSize() alone.
    out.resize(aMessage.RecordSize() + 2, 0);
    return out;
}

std::vector<std::uint8_t> RtmDataManipulator::StructureToByteArray(const RtmMessages::Message& aMessage)
{
    auto payload = SerializeMessage(aMessage, 0);
    return {payload.begin() + 2, payload.end()};
}

std::shared_ptr<RtmMessages::Message>
RtmDataManipulator::DeserializeMessage(std::span<const std::uint8_t> aBytes, std::uint8_t& aTargetViewId,
                                       const std::string& aSenderId)
{
    static const std::string SOURCE = "RtmDataManipulator";
    if (aBytes.size() < 2)
    {
        PeerMessageWarnings::Warn(SOURCE, "payload under two bytes", aSenderId);
        return nullptr;
    }
    aTargetViewId = aBytes[1];
    const auto it = Types().find(aBytes[0]);
    if (it == Types().end())
    {
        PeerMessageWarnings::Warn(SOURCE, "message of unknown id " + std::to_string(aBytes[0]), aSenderId);
        return nullptr;
    }
    // The two header bytes count too: a record of 12 bytes needs a payload of at least 14.
    if (aBytes.size() < 2 + it->second.Size)
    {
        PeerMessageWarnings::Warn(SOURCE, "short message " + std::to_string(aBytes[0]), aSenderId);
        return nullptr;
    }
    // Bytes after the record carry nothing.
    auto message = it->second.Read(aBytes.subspan(2, it->second.Size));
    // The id is compared first because the cast is valid only for a PlayerState.
    if (message && message->MessageId() == RtmMessages::PlayerState::MESSAGEID &&
        !static_cast<const RtmMessages::PlayerState&>(*message).IsPlausible())
    {
        PeerMessageWarnings::Warn(SOURCE, "car state out of bounds", aSenderId);
        return nullptr;
    }
    return message;
}

} // namespace vel
