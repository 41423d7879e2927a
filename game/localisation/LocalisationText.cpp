#include "game/localisation/LocalisationText.h"

#include "game/localisation/LocalizedRow.h"

#include <cstdint>

namespace vel
{
namespace
{

constexpr char32_t INVALID = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at aText[aPos]; returns INVALID (and a length of 1) when malformed.
char32_t Decode(std::string_view aText, size_t aPos, size_t& aLength)
{
    const auto lead = static_cast<unsigned char>(aText[aPos]);
    aLength = 1;
    if (lead < 0x80)
        return lead;
    size_t length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
    }
    else
    {
        return INVALID;
    }
    if (aPos + length > aText.size())
        return INVALID;
    for (size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(aText[aPos + i]);
        if ((next & 0xC0) != 0x80)
            return INVALID;
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < MINIMUM[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return INVALID;
    aLength = length;
    return value;
}

void Encode(char32_t aValue, std::string& aOut)
{
    if (aValue < 0x80)
    {
        aOut += static_cast<char>(aValue);
    }
    else if (aValue < 0x800)
    {
        aOut += static_cast<char>(0xC0 | (aValue >> 6));
        aOut += static_cast<char>(0x80 | (aValue & 0x3F));
    }
    else if (aValue < 0x10000)
    {
        aOut += static_cast<char>(0xE0 | (aValue >> 12));
        aOut += static_cast<char>(0x80 | ((aValue >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aValue & 0x3F));
    }
    else
    {
        aOut += static_cast<char>(0xF0 | (aValue >> 18));
        aOut += static_cast<char>(0x80 | ((aValue >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aValue >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aValue & 0x3F));
    }
}

// In these ranges capitals and small letters alternate, the capital first.
constexpr bool IsSmallOfPairFromEven(char32_t c)
{
    return ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) || (c >= 0x0460 && c <= 0x0481) ||
            (c >= 0x048A && c <= 0x04BF)) &&
           (c & 1) == 1;
}

// In these ranges the capital stands at the odd code point.
constexpr bool IsSmallOfPairFromOdd(char32_t c)
{
    return ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x04C1 && c <= 0x04CE)) &&
           (c & 1) == 0;
}

char32_t ToUpper(char32_t c, bool aTurkish)
{
    if (c == U'i')
        return aTurkish ? U'\u0130' : U'I';
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c == 0x0131) // dotless ı
        return U'I';
    if (c == 0x00FF)
        return 0x0178;
    if (c == 0x017F) // long s
        return U'S';
    if (c == 0x00B5) // micro sign
        return 0x039C;
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)
        return c - 0x20;
    if (IsSmallOfPairFromEven(c) || IsSmallOfPairFromOdd(c))
        return c - 1;
    if (c == 0x03C2) // final sigma
        return 0x03A3;
    if (c >= 0x03B1 && c <= 0x03CB)
        return c - 0x20;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    if (c == 0x04CF)
        return 0x04C0;
    return c;
}

} // namespace

std::string UpperCaseForLanguage(std::string_view aText, int aLanguage)
{
    const bool turkish = aLanguage == static_cast<int>(ELanguage::eTurkish);
    std::string result;
    result.reserve(aText.size() + aText.size() / 4);
    size_t pos = 0;
    while (pos < aText.size())
    {
        size_t length = 1;
        const char32_t c = Decode(aText, pos, length);
        if (c == INVALID)
            result += aText[pos];
        else
            Encode(ToUpper(c, turkish), result);
        pos += length;
    }
    return result;
}

std::string EscapeMarkup(std::string_view aText)
{
    std::string result;
    result.reserve(aText.size());
    for (const char c : aText)
    {
        result += c;
        if (c == '[')
            result += '[';
    }
    return result;
}

} // namespace vel
