/*
 * Keeps the store's password and symbol table in one process-wide value, filled from the [store]
 * settings on first use. Reads and replacements both pass through the same configure step, so a
 * value set by code is not overwritten by a later first read. Values from the file take the same
 * validating setters as values from code, and a rejected one leaves the current value in place.
 */
#include "game/data/StoreSettings.h"

#include "engine/core/Log.h"
#include "game/data/SettingsFile.h"

#include <array>

namespace vel
{
namespace
{
// Stores written without a password setting depend on this value; changing it makes them fail the
// store check.
constexpr std::string_view DEFAULT_PASSWORD = "q7vx2ml9r4tz";
// Assigned without passing IsValidSymbolTable, so an edit must itself keep 65 distinct printable
// characters. Their order matters to existing stores as well.
constexpr std::string_view DEFAULT_SYMBOLS =
    "MEcdKBWbUfsj9-OHuJRSVn3_ZwaXlT46GFekDCv7m18yIN5ztP.QgqArYo02hxLip";

struct Values
{
    std::string Password{DEFAULT_PASSWORD};
    std::string Symbols{DEFAULT_SYMBOLS};
    bool Configured = false;
};

// Gives the raw values without configuring, which lets Configure, RestoreDefaults and Reconfigure
// work on them without calling back into themselves.
Values& Storage()
{
    static Values sValues;
    return sValues;
}

// The [store] settings of velocitra.ini, taken once; a bad one keeps its default.
void Configure()
{
    Values& values = Storage();
    if (values.Configured)
        return;
    // Set before the setters run: they reach the values through PasswordStorage and SymbolStorage,
    // which call Configure again, and without the flag that would recurse without end.
    values.Configured = true;
    const IniFile& file = SettingsFile::Get();
    // Asks for the key first, so an absent setting keeps the default without the warning that an
    // empty text would cause.
    if (file.Has("store", "password"))
        StoreSettings::SetPassword(file.GetString("store", "password"));
    if (file.Has("store", "symbols"))
        StoreSettings::SetSymbolTable(file.GetString("store", "symbols"));
}

// Configures before handing out the reference, so an assignment through it lands on top of the
// file's setting.
std::string& PasswordStorage()
{
    Configure();
    return Storage().Password;
}

std::string& SymbolStorage()
{
    Configure();
    return Storage().Symbols;
}

bool IsPrintableAscii(char aChar)
{
    // Leaves out the space and the delete character. Bytes from 0x80 up fail as well: as a signed
    // char they are negative, as an unsigned one they are above 0x7F.
    return aChar > ' ' && aChar < 0x7F;
}
} // namespace

const std::string& StoreSettings::Password()
{
    return PasswordStorage();
}

const std::string& StoreSettings::SymbolTable()
{
    return SymbolStorage();
}

bool StoreSettings::IsValidPassword(std::string_view aPassword)
{
    if (aPassword.empty() || aPassword.size() > MAX_PASSWORD_LENGTH)
        return false;
    for (char c : aPassword)
    {
        if (!IsPrintableAscii(c))
            return false;
    }
    return true;
}

bool StoreSettings::IsValidSymbolTable(std::string_view aSymbols)
{
    if (aSymbols.size() != SYMBOL_COUNT)
        return false;
    std::array<bool, 128> seen{};
    for (char c : aSymbols)
    {
        // The printable test must come first: it limits the index to 0x7E, within the 128 flags.
        if (!IsPrintableAscii(c) || seen[static_cast<unsigned char>(c)])
            return false;
        seen[static_cast<unsigned char>(c)] = true;
    }
    return true;
}

bool StoreSettings::SetPassword(std::string_view aPassword)
{
    if (!IsValidPassword(aPassword))
    {
        Log::Warning("StoreSettings: the store password setting (" + std::to_string(aPassword.size()) +
                     " characters) is not 1 to " + std::to_string(MAX_PASSWORD_LENGTH) +
                     " printable ASCII characters; kept the current one");
        return false;
    }
    PasswordStorage() = aPassword;
    return true;
}

bool StoreSettings::SetSymbolTable(std::string_view aSymbols)
{
    if (!IsValidSymbolTable(aSymbols))
    {
        Log::Warning("StoreSettings: the store symbol setting (" + std::to_string(aSymbols.size()) +
                     " characters) is not 65 distinct printable ASCII characters; kept the current one");
        return false;
    }
    SymbolStorage() = aSymbols;
    return true;
}

void StoreSettings::RestoreDefaults()
{
    Values& values = Storage();
    // Marks the settings as taken, or the next read would lay the file's values over the defaults
    // again.
    values.Configured = true;
    values.Password = DEFAULT_PASSWORD;
    values.Symbols = DEFAULT_SYMBOLS;
}

void StoreSettings::Reconfigure()
{
    // Defaults go in first so that a setting no longer in the file falls back instead of keeping
    // its last value. The settings come from what SettingsFile holds now, so a changed file has to
    // be loaded there beforehand.
    RestoreDefaults();
    Storage().Configured = false;
    Configure();
}

} // namespace vel
