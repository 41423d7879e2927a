#pragma once

#include "game/data/PlayerData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vel
{

// The cloud-save entry codec. A blob is a run of entries key "@" value "%" tag ";" with the
// tags d (32-bit integer), f (float), b (bool), l (64-bit integer), s (text), sent as UTF-16LE
// bytes. An entry whose key or value holds "@", "%", ";" is written with its tag in capitals
// and those characters escaped ("\a", "\p", "\s", and "\\" for a backslash), so every other
// entry keeps its plain form.
class PlayerData::SerializableDictionary
{
public:
    using Value = std::variant<std::int32_t, float, bool, std::int64_t, std::string>;

    static void Clear();
    static void Serialize(std::string_view aKey, std::int32_t aValue);
    static void Serialize(std::string_view aKey, float aValue);
    static void Serialize(std::string_view aKey, bool aValue);
    static void Serialize(std::string_view aKey, std::int64_t aValue);
    static void Serialize(std::string_view aKey, std::string_view aValue);
    static void Serialize(std::string_view aKey, const char* aValue)
    {
        Serialize(aKey, std::string_view(aValue));
    }

    // The blob's bytes; then the buffer and the parse table are emptied.
    static std::vector<std::uint8_t> GetByteArray();
    static std::vector<std::uint8_t> GetBytes(std::string_view aText);
    // nullopt for an odd byte count.
    static std::optional<std::string> GetString(const std::vector<std::uint8_t>& aBytes);

    // Parses a blob into the table, the first entry of a key winning. Bad pieces are logged and
    // skipped; false (and an empty table) for an odd byte count.
    static bool Deserialize(const std::vector<std::uint8_t>& aBuffer);
    // Whether the last parse met no bad piece: every entry terminated, split in three, with a
    // known tag and a value of its type.
    static bool LastParseWasClean();

    // The parsed value, or nullptr (logged).
    static const Value* GetValue(std::string_view aKey);
    static bool ContainsValue(std::string_view aKey);
    static const std::string& Buffer();

    template <class T> static const T* GetValueAs(std::string_view aKey)
    {
        const Value* value = GetValue(aKey);
        return value != nullptr ? std::get_if<T>(value) : nullptr;
    }

    // The restore's read of one record value: the entry as a T, or nullopt with the line
    // "ZXC exception Deserialize <aOwner>: ..." (missing) or "ZXC exception Deseralize ..." (mistyped).
    template <class T> static std::optional<T> ReadEntry(std::string_view aKey, std::string_view aOwner)
    {
        const Value* value = GetValue(aKey);
        if (value == nullptr)
        {
            LogRestoreFailure(aKey, aOwner, true);
            return std::nullopt;
        }
        const T* typed = std::get_if<T>(value);
        if (typed == nullptr)
        {
            LogRestoreFailure(aKey, aOwner, false);
            return std::nullopt;
        }
        return *typed;
    }

private:
    static void LogRestoreFailure(std::string_view aKey, std::string_view aOwner, bool aMissing);
    static void Append(std::string_view aKey, std::string_view aText, char aTag);
};

} // namespace vel
