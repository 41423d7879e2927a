#pragma once

#include "game/multiplayer/RtmMessages.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vel
{

// Turns records into payloads (message id, target view, record) and payloads back into
// records. Peers are untrusted: every length is checked and a bad payload gives none.
class RtmDataManipulator
{
public:
    using Reader = std::shared_ptr<RtmMessages::Message> (*)(std::span<const std::uint8_t>);

    template <class T> static void AddType() { Table()[T::MESSAGEID] = {T::RECORD_SIZE, &ReadRecord<T>}; }

    static std::vector<std::uint8_t> SerializeMessage(const RtmMessages::Message& aMessage,
                                                      std::uint8_t aTargetViewId);
    // The record, or none (with a warning per kind and sender, then a count) for a short
    // payload, an unregistered id or an implausible car state. aTargetViewId gets byte 1
    // whenever there are two bytes.
    static std::shared_ptr<RtmMessages::Message> DeserializeMessage(std::span<const std::uint8_t> aBytes,
                                                                    std::uint8_t& aTargetViewId,
                                                                    const std::string& aSenderId = {});
    static std::vector<std::uint8_t> StructureToByteArray(const RtmMessages::Message& aMessage);
    static bool IsRegistered(std::uint8_t aMessageId);

private:
    struct Entry
    {
        std::size_t Size = 0;
        Reader Read = nullptr;
    };

    template <class T>
    static std::shared_ptr<RtmMessages::Message> ReadRecord(std::span<const std::uint8_t> aBytes);
    static std::map<std::uint8_t, Entry>& Types();
    static std::map<std::uint8_t, Entry>& Table();
};

} // namespace vel

#include "game/multiplayer/ByteReader.h"

namespace vel
{

template <class T>
std::shared_ptr<RtmMessages::Message> RtmDataManipulator::ReadRecord(std::span<const std::uint8_t> aBytes)
{
    ByteReader reader(aBytes);
    auto record = std::make_shared<T>(T::Read(reader));
    if (!reader.Ok())
        return nullptr;
    return record;
}

} // namespace vel
