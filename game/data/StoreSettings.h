#pragma once

#include <string>
#include <string_view>

namespace vel
{

// The scramble's password and symbol table: settings with built-in defaults, read from the
// [store] section of velocitra.ini. Both must stay the same for as long as stored values are
// to be read back. Their values are never logged.
class StoreSettings
{
public:
    static constexpr std::size_t SYMBOL_COUNT = 65;
    // Longer passwords would push the scramble of ordinary text past a byte (length is added).
    static constexpr std::size_t MAX_PASSWORD_LENGTH = 64;

    static const std::string& Password();
    static const std::string& SymbolTable();

    // Replaces the password: 1 to 64 printable ASCII characters. False (and the old value kept)
    // otherwise.
    static bool SetPassword(std::string_view aPassword);
    // Replaces the table: 65 distinct printable ASCII characters. False otherwise.
    static bool SetSymbolTable(std::string_view aSymbols);
    // Puts the built-in values back (and reads no settings file afterwards).
    static void RestoreDefaults();
    // The built-in values, then the [store] settings of velocitra.ini (SettingsFile).
    static void Reconfigure();

    static bool IsValidPassword(std::string_view aPassword);
    static bool IsValidSymbolTable(std::string_view aSymbols);
};

} // namespace vel
