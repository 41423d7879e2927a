#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vel
{

// The typed store over the platform's preference store: every value is written as text,
// scrambled with the password (Cryp) and stored under its plain key. Getters answer the
// caller's default when the key is missing or its text is damaged (odd length, a symbol outside
// the table or out of its place, empty for a number) or does not parse (logged once per key;
// the stored text is left as it is). Int, float and 64-bit values are cached
// per key after the first successful read or any successful write.
class PlayerPrefsCryp
{
public:
    static bool SetInt(std::string_view aName, std::int32_t aValue, std::string_view aPassword);
    static std::int32_t GetInt(std::string_view aName, std::int32_t aDefaultValue,
                               std::string_view aPassword);
    // Non-finite values are refused (false).
    static bool SetFloat(std::string_view aName, float aValue, std::string_view aPassword);
    static float GetFloat(std::string_view aName, float aDefaultValue, std::string_view aPassword);
    static bool SetLong(std::string_view aName, std::int64_t aValue, std::string_view aPassword);
    static std::int64_t GetLong(std::string_view aName, std::int64_t aDefaultValue,
                                std::string_view aPassword);
    static bool SetString(std::string_view aName, std::string_view aValue, std::string_view aPassword);
    static std::string GetString(std::string_view aName, std::string_view aDefaultValue,
                                 std::string_view aPassword);

    // Room for aCount keys not written yet, in the caches and the store (a fresh player's first
    // race end writes its statistics' keys): nothing is written.
    static void ReserveNewKeys(std::size_t aCount);
    // Empties the three caches (and the record of keys already reported as unreadable).
    static void ClearCache();
    // Logs "the stored value of <name> <what>" once per key and run, and at most a few keys'
    // lines in all; never the value or the password.
    static void ReportOnce(std::string_view aName, std::string_view aWhat);
};

} // namespace vel
