/*
 * Scrambles texts with a password and turns them back. EncryptInto first tries the text's own
 * UTF-16 units and falls back to an escaped ASCII form with a marker in front; Encrypt only wraps
 * it. Decrypt looks at the first character to choose the matching way back. Both directions take
 * the key from KeyUnits, which keeps the last password of each thread.
 */
#include "game/data/Cryp.h"

#include "game/data/DataText.h"
#include "game/data/StoreSettings.h"
#include "game/data/XOREncryptionDecryption.h"

#include <algorithm>

namespace vel
{
namespace
{
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
// Room for any number the game stores, and far more.
constexpr std::size_t SCRATCH_UNITS = 256;

// The password is the same for every value: its units are kept, not made again per value.
const std::u16string& KeyUnits(std::string_view aPassword)
{
    thread_local std::string password;
    thread_local std::u16string key;
    // An empty key forces the first conversion. The returned reference is to this thread's one
    // key, so a later call with another password changes what it refers to.
    if (key.empty() || password != aPassword)
    {
        key = DataText::ToUtf16(aPassword);
        password.assign(aPassword);
    }
    return key;
}

char WideFormMarker()
{
    return XOREncryptionDecryption::SymbolTable()[StoreSettings::SYMBOL_COUNT - 1];
}

// "%" is escaped too, so that in the result it can only start a triple. The bytes C3 A9 become
// "%C3%A9", and "5%" becomes "5%25".
std::u16string Escape(std::string_view aUtf8)
{
    std::u16string out;
    out.reserve(aUtf8.size());
    for (const char c : aUtf8)
    {
        // char may be signed; without this cast the byte C3 would be negative, and both the range
        // test and the digit lookup would go wrong.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == '%')
        {
            out.push_back(u'%');
            out.push_back(static_cast<char16_t>(HEX_DIGITS[byte >> 4]));
            out.push_back(static_cast<char16_t>(HEX_DIGITS[byte & 0xF]));
        }
        else
        {
            out.push_back(static_cast<char16_t>(byte));
        }
    }
    return out;
}

// Takes upper case only, which is what Escape writes; -1 for anything else makes Unescape refuse
// the text.
int HexValue(char16_t aDigit)
{
    if (aDigit >= u'0' && aDigit <= u'9')
        return aDigit - u'0';
    if (aDigit >= u'A' && aDigit <= u'F')
        return aDigit - u'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::u16string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        const char16_t unit = aText[i];
        // Escape puts out nothing but ASCII, so a larger unit cannot come from it.
        if (unit >= 0x80)
            return std::nullopt;
        if (unit != u'%')
        {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        // Both digits must be there: "%4" has size 2, and 0 + 2 >= 2 refuses it, while "%41"
        // passes and gives "A".
        if (i + 2 >= aText.size())
            return std::nullopt;
        const int high = HexValue(aText[i + 1]);
        const int low = HexValue(aText[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<char>((high << 4) | low));
        // Skips the two digits; the loop's own step passes the "%".
        i += 2;
    }
    return out;
}
} // namespace

std::optional<std::string> Cryp::Encrypt(std::string_view aData, std::string_view aPassword)
{
    std::string out;
    if (!EncryptInto(aData, aPassword, out))
        return std::nullopt;
    return out;
}

bool Cryp::EncryptInto(std::string_view aData, std::string_view aPassword, std::string& aOut)
{
    aOut.clear();
    const std::u16string& key = KeyUnits(aPassword);
    if (key.empty())
        return false;
    // ASCII is its own UTF-16, unit for unit, and always comes back whole.
    thread_local std::u16string units = []
    {
        std::u16string buffer;
        buffer.reserve(SCRATCH_UNITS);
        return buffer;
    }();
    const bool ascii = std::all_of(aData.begin(), aData.end(),
                                   [](char aC) { return static_cast<unsigned char>(aC) < 0x80; });
    if (ascii)
    {
        // Unit by unit: assigning a range builds a temporary string first.
        units.clear();
        for (const char c : aData)
            units.push_back(static_cast<char16_t>(c));
        if (XOREncryptionDecryption::EncodeInto(units, key, aOut))
            return true;
    }
    else
    {
        units = DataText::ToUtf16(aData);
        if (DataText::ToUtf8(units) == aData && XOREncryptionDecryption::EncodeInto(units, key, aOut))
            return true;
    }
    // Reached when the direct form was not used. The escaped text holds only ASCII, whatever the
    // input bytes were.
    units = Escape(aData);
    if (!XOREncryptionDecryption::EncodeInto(units, key, aOut))
        return false;
    // Added only after the encoding has succeeded. Decrypt tests for this character and cuts it
    // off before decoding.
    aOut.insert(aOut.begin(), WideFormMarker());
    return true;
}

std::optional<std::string> Cryp::Decrypt(std::string_view aData, std::string_view aPassword,
                                         std::string_view aDefaut)
{
    const std::u16string& key = KeyUnits(aPassword);
    std::string text;
    if (!aData.empty() && aData.front() == WideFormMarker())
    {
        const auto units = XOREncryptionDecryption::Decode(aData.substr(1), key);
        if (!units)
            return std::nullopt;
        auto bytes = Unescape(*units);
        // Only the bytes of valid UTF-8 text are ever escaped.
        if (!bytes || DataText::ToUtf8(DataText::ToUtf16(*bytes)) != *bytes)
            return std::nullopt;
        text = std::move(*bytes);
    }
    else
    {
        const auto units = XOREncryptionDecryption::Decode(aData, key);
        // An unpaired surrogate would become U+FFFD in ToUtf8, so such units are refused instead
        // of being returned as altered text.
        if (!units || !DataText::IsWellFormedUtf16(*units))
            return std::nullopt;
        text = DataText::ToUtf8(*units);
    }
    // Applies to both forms, so a caller cannot tell a stored empty text from the default.
    if (text.empty())
        return std::string(aDefaut);
    return text;
}

} // namespace vel
