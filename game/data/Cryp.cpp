#include "game/data/Cryp.h"

#include "game/data/DataText.h"
#include "game/data/StoreSettings.h"
#include "game/data/XOREncryptionDecryption.h"

namespace vel
{
namespace
{
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

char WideFormMarker()
{
    return XOREncryptionDecryption::SymbolTable()[StoreSettings::SYMBOL_COUNT - 1];
}

std::u16string Escape(std::string_view aUtf8)
{
    std::u16string out;
    out.reserve(aUtf8.size());
    for (const char c : aUtf8)
    {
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
        if (unit >= 0x80)
            return std::nullopt;
        if (unit != u'%')
        {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        if (i + 2 >= aText.size())
            return std::nullopt;
        const int high = HexValue(aText[i + 1]);
        const int low = HexValue(aText[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<char>((high << 4) | low));
        i += 2;
    }
    return out;
}
} // namespace

std::optional<std::string> Cryp::Encrypt(std::string_view aData, std::string_view aPassword)
{
    const std::u16string key = DataText::ToUtf16(aPassword);
    if (key.empty())
        return std::nullopt;
    const std::u16string units = DataText::ToUtf16(aData);
    if (DataText::ToUtf8(units) == aData)
    {
        if (auto plain = XOREncryptionDecryption::Encode(units, key))
            return plain;
    }
    auto wide = XOREncryptionDecryption::Encode(Escape(aData), key);
    if (!wide)
        return std::nullopt;
    return std::string(1, WideFormMarker()) + *wide;
}

std::optional<std::string> Cryp::Decrypt(std::string_view aData, std::string_view aPassword,
                                         std::string_view aDefaut)
{
    const std::u16string key = DataText::ToUtf16(aPassword);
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
        if (!units || !DataText::IsWellFormedUtf16(*units))
            return std::nullopt;
        text = DataText::ToUtf8(*units);
    }
    if (text.empty())
        return std::string(aDefaut);
    return text;
}

} // namespace vel
