/*
 * Converts between UTF-8, UTF-16 and code points, maps letter case, and turns numbers into text
 * and back. Formatting splits a number into a Decimal, rounds its decimal digits and lays them out
 * in a standard form or around a parsed custom pattern, so the final rounding works on decimal
 * digits and not on a binary fraction. Parsing trims the text and then demands that from_chars use
 * all of it. UTF-8 is decoded by NextCodePoint and written by AppendUtf8, which put U+FFFD in
 * place of bad input instead of failing. No state is kept between calls.
 */
#include "engine/platform/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace vel
{
namespace
{
// value = 0.d1 d2 d3 ... x 10^point; digits hold no leading or trailing zeros (empty is zero).
struct Decimal
{
    bool negative = false;
    std::string digits;
    // The point may lie outside the digits: 12.5 is "125" with point 2, 1500 is "15" with point 4,
    // and 0.05 is "5" with point -1.
    int point = 0;
};

// Dropping trailing zeros does not move the point. Only a number left without digits has its point
// reset, so that zero has a single form.
void StripTrailingZeros(Decimal& aNumber)
{
    while (!aNumber.digits.empty() && aNumber.digits.back() == '0')
        aNumber.digits.pop_back();
    if (aNumber.digits.empty())
        aNumber.point = 0;
}

// aSignificant digits, correctly rounded; 0 asks for the shortest text that reads back the same.
template <typename T> Decimal ToDecimal(T aValue, int aSignificant)
{
    Decimal number;
    // This marks -0.0 as negative too; Fixed and GeneralForm leave the minus off when no digits
    // remain.
    number.negative = std::signbit(aValue);
    char text[64];
    const auto result = aSignificant > 0 ? std::to_chars(text, text + sizeof text, std::fabs(aValue),
                                                         std::chars_format::scientific, aSignificant - 1)
                                         : std::to_chars(text, text + sizeof text, std::fabs(aValue),
                                                         std::chars_format::scientific);
    // The text has the form d.ddde+XX. 12.5 to 7 digits is 1.250000e+01, which gives digits
    // 1250000 and point 2, stripped to 125 at the end.
    const std::string_view written(text, static_cast<size_t>(result.ptr - text));
    const size_t e = written.find('e');
    for (size_t i = 0; i < e; ++i)
        if (written[i] != '.')
            number.digits.push_back(written[i]);
    int exponent = 0;
    const char* start = written.data() + e + 1;
    // from_chars does not accept a leading plus and would leave the exponent at 0.
    if (*start == '+')
        ++start;
    std::from_chars(start, written.data() + written.size(), exponent);
    number.point = exponent + 1;
    // Scientific form starts with a nonzero digit unless the value is zero, so only zero is
    // cleared here.
    const size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos)
        number.digits.clear();
    StripTrailingZeros(number);
    return number;
}

Decimal ToDecimal(int64_t aValue)
{
    Decimal number;
    number.negative = aValue < 0;
    // Through unsigned so the most negative value keeps its digits.
    uint64_t magnitude = number.negative ? 0 - static_cast<uint64_t>(aValue) : static_cast<uint64_t>(aValue);
    number.digits = std::to_string(magnitude);
    // The point has to be taken before the zeros are stripped: 1500 gets point 4 and then keeps
    // only the digits 15.
    number.point = static_cast<int>(number.digits.size());
    if (magnitude == 0)
        number.digits.clear();
    StripTrailingZeros(number);
    return number;
}

// Keeps aDecimals digits after the point; a dropped part of one half or more rounds away from zero.
void RoundTo(Decimal& aNumber, int aDecimals)
{
    // cut is the index of the first digit to drop. 12.345 to 2 decimals has point 2 and cut 4, so
    // the 5 goes and 1234 becomes 1235.
    const int cut = aNumber.point + aDecimals;
    if (cut >= static_cast<int>(aNumber.digits.size()))
        return;
    // The value is below a tenth of the last kept place, so it rounds to zero: 0.004 to 1 decimal
    // has cut -1. A cut of 0 must go on, because 0.05 to 1 decimal still rounds up to 0.1.
    if (cut < 0)
    {
        aNumber.digits.clear();
        aNumber.point = 0;
        return;
    }
    const bool up = aNumber.digits[static_cast<size_t>(cut)] >= '5';
    aNumber.digits.resize(static_cast<size_t>(cut));
    if (up)
    {
        // The carry runs left through the nines. 9.96 to 1 decimal leaves 99, which turns into 00;
        // a 1 then goes in front and the point moves from 1 to 2, which makes 10. With cut 0 the
        // loop does not run and the new 1 is the only digit.
        int i = cut - 1;
        while (i >= 0 && aNumber.digits[static_cast<size_t>(i)] == '9')
            aNumber.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++aNumber.digits[static_cast<size_t>(i)];
        else
        {
            aNumber.digits.insert(aNumber.digits.begin(), '1');
            ++aNumber.point;
        }
    }
    StripTrailingZeros(aNumber);
}

// Integer digits of the number, at least aMinDigits (left-padded with zeros).
std::string IntegerPart(const Decimal& aNumber, int aMinDigits, bool aGroup)
{
    std::string part;
    // Places past the stored digits are zeros that were stripped. A point of zero or less yields
    // nothing here, so aMinDigits decides between "0.5" and ".5".
    for (int i = 0; i < aNumber.point; ++i)
        part.push_back(i < static_cast<int>(aNumber.digits.size()) ? aNumber.digits[static_cast<size_t>(i)]
                                                                   : '0');
    if (static_cast<int>(part.size()) < aMinDigits)
        part.insert(0, static_cast<size_t>(aMinDigits) - part.size(), '0');
    // Commas go in from the right so that the positions still to come do not shift: 1234567 gets
    // one at 4, then one at 1. Zeros added as padding are grouped too.
    if (aGroup)
        for (int i = static_cast<int>(part.size()) - 3; i > 0; i -= 3)
            part.insert(static_cast<size_t>(i), 1, ',');
    return part;
}

// Decimal i is digits[point + i], and an index outside the stored digits reads as zero: 0.05, with
// point -1, gives "05". Trailing zeros then go until aMinDigits is reached, so 1.5 with 1 to 3
// decimals gives "5", not "500".
std::string FractionPart(const Decimal& aNumber, int aMinDigits, int aMaxDigits)
{
    std::string part;
    for (int i = 0; i < aMaxDigits; ++i)
    {
        const int index = aNumber.point + i;
        part.push_back(index >= 0 && index < static_cast<int>(aNumber.digits.size())
                           ? aNumber.digits[static_cast<size_t>(index)]
                           : '0');
    }
    while (static_cast<int>(part.size()) > aMinDigits && part.back() == '0')
        part.pop_back();
    return part;
}

// Works on its own copy, since rounding changes the number. The sign is chosen after rounding, so
// -0.001 to 2 decimals reads "0.00" without a minus.
std::string Fixed(Decimal aNumber, int aMinInteger, int aMinDecimals, int aMaxDecimals, bool aGroup)
{
    RoundTo(aNumber, aMaxDecimals);
    std::string text = aNumber.negative && !aNumber.digits.empty() ? "-" : "";
    text += IntegerPart(aNumber, aMinInteger, aGroup);
    const std::string fraction = FractionPart(aNumber, aMinDecimals, aMaxDecimals);
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

// The general form: fixed while the exponent lies in (-5, precision), else d.dddE+XX.
std::string GeneralForm(const Decimal& aNumber, int aPrecision)
{
    if (aNumber.digits.empty())
        return "0";
    const int exponent = aNumber.point - 1;
    if (exponent > -5 && exponent < aPrecision)
    {
        // Counts enough decimals for every stored digit, so the rounding inside Fixed drops
        // nothing: 0.0001 has one digit and point -3, which gives 4.
        const int decimals = std::max(0, static_cast<int>(aNumber.digits.size()) - aNumber.point);
        return Fixed(aNumber, 1, 0, decimals, false);
    }
    // Here 0.00001234, with digits 1234 and exponent -5, becomes "1.234E-05". The exponent is
    // padded to two digits but may have three.
    std::string text = aNumber.negative ? "-" : "";
    text.push_back(aNumber.digits[0]);
    if (aNumber.digits.size() > 1)
        text += "." + aNumber.digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    const std::string power = std::to_string(std::abs(exponent));
    return text + (power.size() < 2 ? "0" : "") + power;
}

// What ParseCustom learns from a pattern and FormatDecimal passes to Fixed: "#,0.0#" gives
// minInteger 1, minDecimals 1, maxDecimals 2 and group set.
struct CustomPattern
{
    std::string prefix;
    std::string suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool group = false;
    int scale = 0; // powers of ten from '%'
};

// Reads literal text (quoted, escaped or plain) around the digit placeholders; literals
// between placeholders are rare in the game's patterns and are kept after the number.
CustomPattern ParseCustom(std::string_view aPattern)
{
    CustomPattern pattern;
    bool seenDigit = false;
    bool seenPoint = false;
    bool firstZero = false;
    int integerPlaces = 0;
    int decimalPlaces = 0;
    // Reads seenDigit at each call, so the same literal goes to the prefix before the first
    // placeholder or point and to the suffix after it.
    const auto literal = [&](char aChar) { (seenDigit ? pattern.suffix : pattern.prefix).push_back(aChar); };
    for (size_t i = 0; i < aPattern.size(); ++i)
    {
        const char c = aPattern[i];
        if (c == '\'' || c == '"')
        {
            const size_t end = aPattern.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? aPattern.size() : end;
            for (size_t j = i + 1; j < stop; ++j)
                literal(aPattern[j]);
            // Lands on the closing quote, which the loop's own step then passes. An unclosed quote
            // takes the rest of the pattern as literal text.
            i = stop;
        }
        else if (c == '\\' && i + 1 < aPattern.size())
            literal(aPattern[++i]);
        else if (c == '0' || c == '#')
        {
            seenDigit = true;
            if (seenPoint)
            {
                ++decimalPlaces;
                // The minimum reaches to the last 0, so a # before it counts as well: "0.#0"
                // demands two decimals, "0.0#" only one.
                if (c == '0')
                    pattern.minDecimals = decimalPlaces;
            }
            else
            {
                // Only places from the first 0 onward are padded: "#00" asks for two integer
                // digits, "##" for none. A longer number still shows all its digits.
                firstZero = firstZero || c == '0';
                integerPlaces += firstZero ? 1 : 0;
            }
        }
        else if (c == '.' && !seenPoint)
        {
            seenPoint = true;
            // A pattern may begin with the point, and literals after it belong to the suffix.
            seenDigit = true;
        }
        else if (c == ',' && !seenPoint && seenDigit)
            pattern.group = true;
        else if (c == '%')
        {
            // Multiplies by 100 by moving the point, which loses no digits, and keeps the sign as
            // text: 0.256 with "0%" gives "26%".
            pattern.scale += 2;
            literal(c);
        }
        else
            literal(c);
    }
    pattern.minInteger = integerPlaces;
    pattern.maxDecimals = decimalPlaces;
    return pattern;
}

std::string FormatDecimal(Decimal aNumber, std::string_view aPattern, int aDefaultPrecision, bool aWhole)
{
    // A standard form is one letter with at most two digits after it. Other letters, and D for a
    // value that is not whole, go on to the custom reading below, where the letter is literal
    // text.
    if (!aPattern.empty() && std::isalpha(static_cast<unsigned char>(aPattern[0])) &&
        std::all_of(aPattern.begin() + 1, aPattern.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        aPattern.size() <= 3)
    {
        // -1 means no count was given: F and N then take 2 decimals and D at least one digit. G
        // treats a count of 0 like a missing one.
        int digits = -1;
        if (aPattern.size() > 1)
            std::from_chars(aPattern.data() + 1, aPattern.data() + aPattern.size(), digits);
        switch (aPattern[0])
        {
        case 'F':
        case 'f':
            return Fixed(aNumber, 1, digits < 0 ? 2 : digits, digits < 0 ? 2 : digits, false);
        case 'N':
        case 'n':
            return Fixed(aNumber, 1, digits < 0 ? 2 : digits, digits < 0 ? 2 : digits, true);
        case 'D':
        case 'd':
            if (aWhole)
                return Fixed(aNumber, std::max(digits, 1), 0, 0, false);
            break;
        case 'G':
        case 'g':
        {
            const int precision = digits <= 0 ? aDefaultPrecision : digits;
            // Turns significant digits into decimals so that RoundTo cuts at index precision. 1234
            // with G3 asks for -1 decimals, keeps 123 and shows "1.23E+03".
            RoundTo(aNumber, precision - aNumber.point);
            return GeneralForm(aNumber, precision);
        }
        default:
            break;
        }
    }
    const CustomPattern pattern = ParseCustom(aPattern);
    aNumber.point += pattern.scale;
    // Zero must keep point 0 even after '%'; with point 2, IntegerPart would write "00".
    if (aNumber.digits.empty())
        aNumber.point = 0;
    return pattern.prefix +
           Fixed(std::move(aNumber), pattern.minInteger, pattern.minDecimals, pattern.maxDecimals,
                 pattern.group) +
           pattern.suffix;
}

// Callers ask this before ToDecimal, which looks for an exponent that the text of an infinity or a
// NaN does not have.
template <typename T> std::optional<std::string> NonFinite(T aValue)
{
    if (std::isnan(aValue))
        return "NaN";
    if (std::isinf(aValue))
        return aValue < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

// from_chars takes a minus but no plus, so one plus is dropped. In "+-5" it stays, which makes
// from_chars refuse the text instead of reading -5.
std::string_view StripPlus(std::string_view aText)
{
    if (aText.size() > 1 && aText[0] == '+' && aText[1] != '-')
        aText.remove_prefix(1);
    return aText;
}

template <typename T> std::optional<T> ParseWhole(std::string_view aText)
{
    aText = StripPlus(TextUtils::Trim(aText));
    T value{};
    const auto result = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12a" and
    // "1.5". A value too large for T is an error, not a clamped number.
    if (aText.empty() || result.ec != std::errc() || result.ptr != aText.data() + aText.size())
        return std::nullopt;
    return value;
}

template <typename T> std::optional<T> ParseReal(std::string_view aText)
{
    aText = StripPlus(TextUtils::Trim(aText));
    // from_chars would also take "inf" and "nan"; the game's numbers are always finite digits.
    const std::string_view body = !aText.empty() && aText[0] == '-' ? aText.substr(1) : aText;
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.'))
        return std::nullopt;
    T value{};
    const auto result = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    if (result.ec != std::errc() || result.ptr != aText.data() + aText.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool InRange(char32_t aCode, char32_t aFirst, char32_t aLast)
{
    return aCode >= aFirst && aCode <= aLast;
}

// Blocks where upper and lower case alternate code point by code point.
bool EvenIsUpper(char32_t aCode)
{
    // The gaps are codes that break the pattern, such as 0x130 and 0x131, or blocks where the odd
    // code is the upper case.
    return InRange(aCode, 0x100, 0x12F) || InRange(aCode, 0x132, 0x137) || InRange(aCode, 0x14A, 0x177) ||
           InRange(aCode, 0x460, 0x481) || InRange(aCode, 0x48A, 0x4BF) || InRange(aCode, 0x4D0, 0x52F);
}

// The opposite blocks: 0x139 is upper case and 0x13A its lower case. They do not overlap those of
// EvenIsUpper, so the order of the two tests is free.
bool OddIsUpper(char32_t aCode)
{
    return InRange(aCode, 0x139, 0x148) || InRange(aCode, 0x179, 0x17E) || InRange(aCode, 0x4C1, 0x4CE);
}

// Maps one code point to one code point, but the byte length may change, as when a Turkish i of
// one byte becomes U+0130 with two. The reserve is therefore only a first guess.
template <typename F> std::string MapCodePoints(std::string_view aText, F aMap)
{
    std::string out;
    out.reserve(aText.size());
    for (size_t offset = 0; offset < aText.size();)
        TextUtils::AppendUtf8(out, aMap(TextUtils::NextCodePoint(aText, offset)));
    return out;
}
} // namespace

// aOffset must lie inside aText, because the lead byte is read unchecked. Each call consumes at
// least that byte, so loops that run until the offset reaches the size do end.
char32_t TextUtils::NextCodePoint(std::string_view aText, size_t& aOffset)
{
    const auto byte = [&](size_t aIndex) { return static_cast<unsigned char>(aText[aIndex]); };
    const unsigned char lead = byte(aOffset++);
    if (lead < 0x80)
        return lead;
    int more = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they are refused below together
    // with stray continuation bytes.
    if (InRange(lead, 0xC2, 0xDF))
        more = 1, code = lead & 0x1F;
    else if (InRange(lead, 0xE0, 0xEF))
    {
        more = 2, code = lead & 0x0F;
        // After 0xE0 a byte below 0xA0 would spell a code under 0x800 in three bytes, an overlong
        // form; 0xF0 has the same kind of limit below.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    }
    else if (InRange(lead, 0xF0, 0xF4))
    {
        more = 3, code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    }
    else
        return REPLACEMENT;
    for (int i = 0; i < more; ++i)
    {
        if (aOffset >= aText.size() || !InRange(byte(aOffset), low, high))
            return REPLACEMENT; // the offending byte starts the next sequence
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. The narrowed range
        // applies to the first continuation byte only, so it is widened again here.
        code = (code << 6) | (byte(aOffset++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return code;
}

void TextUtils::AppendUtf8(std::string& aOut, char32_t aCode)
{
    // Surrogates and values past 0x10FFFF have no valid UTF-8 form; replacing them here keeps the
    // output well formed whatever a caller passes.
    if (aCode > 0x10FFFF || InRange(aCode, 0xD800, 0xDFFF))
        aCode = REPLACEMENT;
    if (aCode < 0x80)
        aOut.push_back(static_cast<char>(aCode));
    else if (aCode < 0x800)
    {
        aOut.push_back(static_cast<char>(0xC0 | (aCode >> 6)));
        aOut.push_back(static_cast<char>(0x80 | (aCode & 0x3F)));
    }
    else if (aCode < 0x10000)
    {
        aOut.push_back(static_cast<char>(0xE0 | (aCode >> 12)));
        aOut.push_back(static_cast<char>(0x80 | ((aCode >> 6) & 0x3F)));
        aOut.push_back(static_cast<char>(0x80 | (aCode & 0x3F)));
    }
    else
    {
        aOut.push_back(static_cast<char>(0xF0 | (aCode >> 18)));
        aOut.push_back(static_cast<char>(0x80 | ((aCode >> 12) & 0x3F)));
        aOut.push_back(static_cast<char>(0x80 | ((aCode >> 6) & 0x3F)));
        aOut.push_back(static_cast<char>(0x80 | (aCode & 0x3F)));
    }
}

std::u16string TextUtils::Utf8ToUtf16(std::string_view aText)
{
    std::u16string out;
    // A sequence never yields more UTF-16 units than it has bytes, so this is enough.
    out.reserve(aText.size());
    for (size_t offset = 0; offset < aText.size();)
    {
        const char32_t code = NextCodePoint(aText, offset);
        if (code < 0x10000)
            out.push_back(static_cast<char16_t>(code));
        else
        {
            // The 20 bits left after subtracting 0x10000 are split in half: 0x1F600 leaves 0xF600,
            // which gives 0xD83D and 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::string TextUtils::Utf16ToUtf8(std::u16string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    for (size_t i = 0; i < aText.size(); ++i)
    {
        char32_t code = aText[i];
        // The next unit is consumed only if it completes the pair. After a lone high surrogate it
        // is read again on its own.
        if (InRange(code, 0xD800, 0xDBFF) && i + 1 < aText.size() && InRange(aText[i + 1], 0xDC00, 0xDFFF))
            code = 0x10000 + ((code - 0xD800) << 10) + (aText[++i] - 0xDC00);
        else if (InRange(code, 0xD800, 0xDFFF))
            code = REPLACEMENT;
        AppendUtf8(out, code);
    }
    return out;
}

std::u32string TextUtils::Utf8ToCodePoints(std::string_view aText)
{
    std::u32string out;
    for (size_t offset = 0; offset < aText.size();)
        out.push_back(NextCodePoint(aText, offset));
    return out;
}

// A bad part counts as one, so the result equals the length of what Utf8ToCodePoints returns.
size_t TextUtils::CodePointCount(std::string_view aText)
{
    size_t count = 0;
    for (size_t offset = 0; offset < aText.size(); ++count)
        NextCodePoint(aText, offset);
    return count;
}

char32_t TextUtils::ToUpper(char32_t aCode, bool aTurkish)
{
    // Has to come before the ASCII range, which would turn i into I.
    if (aTurkish && aCode == U'i')
        return 0x130;
    if (InRange(aCode, U'a', U'z'))
        return aCode - 32;
    // 0xDF stays as it is, since its usual upper case is two letters and this mapping returns one.
    if (aCode < 0xE0)
        return aCode;
    // 0xF7 is the division sign in the middle of the letters; ToLower skips the multiplication
    // sign 0xD7 likewise.
    if (InRange(aCode, 0xE0, 0xFE) && aCode != 0xF7)
        return aCode - 32;
    switch (aCode)
    {
    case 0xFF:
        return 0x178;
    case 0x131:
        return U'I';
    case 0x17F:
        return U'S';
    case 0x4CF:
        return 0x4C0;
    default:
        break;
    }
    // Clearing the low bit turns 0x101 into 0x100 and leaves a code that is already upper case
    // alone.
    if (EvenIsUpper(aCode))
        return aCode & ~char32_t{1};
    if (OddIsUpper(aCode))
        return aCode % 2 == 0 ? aCode - 1 : aCode;
    if (InRange(aCode, 0x430, 0x44F))
        return aCode - 32;
    if (InRange(aCode, 0x450, 0x45F))
        return aCode - 80;
    return aCode;
}

// Mirrors ToUpper, though not every letter survives a round trip: 0x17F goes up to S and comes
// down as s. 0x130 becomes a plain i with or without aTurkish.
char32_t TextUtils::ToLower(char32_t aCode, bool aTurkish)
{
    if (aTurkish && aCode == U'I')
        return 0x131;
    if (InRange(aCode, U'A', U'Z'))
        return aCode + 32;
    if (aCode < 0xC0)
        return aCode;
    if (InRange(aCode, 0xC0, 0xDE) && aCode != 0xD7)
        return aCode + 32;
    switch (aCode)
    {
    case 0x178:
        return 0xFF;
    case 0x130:
        return U'i';
    case 0x4C0:
        return 0x4CF;
    default:
        break;
    }
    if (EvenIsUpper(aCode))
        return aCode | 1;
    if (OddIsUpper(aCode))
        return aCode % 2 == 1 ? aCode + 1 : aCode;
    if (InRange(aCode, 0x410, 0x42F))
        return aCode + 32;
    if (InRange(aCode, 0x400, 0x40F))
        return aCode + 80;
    return aCode;
}

std::string TextUtils::ToUpper(std::string_view aText, bool aTurkish)
{
    return MapCodePoints(aText, [aTurkish](char32_t aCode) { return ToUpper(aCode, aTurkish); });
}

std::string TextUtils::ToLower(std::string_view aText, bool aTurkish)
{
    return MapCodePoints(aText, [aTurkish](char32_t aCode) { return ToLower(aCode, aTurkish); });
}

std::string TextUtils::FormatFloat(float aValue, std::string_view aPattern)
{
    if (const auto text = NonFinite(aValue))
        return *text;
    // R skips the 7-digit step and uses the shortest digits that read back. The 9 only sets where
    // the exponent form begins, at 1E+09.
    if (aPattern == "R" || aPattern == "r")
        return GeneralForm(ToDecimal(aValue, 0), 9);
    // The value must stay a float up to here: widened and taken to 15 digits, 0.1f would read
    // 0.100000001490116.
    return FormatDecimal(ToDecimal(aValue, 7), aPattern, 7, false);
}

std::string TextUtils::FormatDouble(double aValue, std::string_view aPattern)
{
    if (const auto text = NonFinite(aValue))
        return *text;
    if (aPattern == "R" || aPattern == "r")
        return GeneralForm(ToDecimal(aValue, 0), 17);
    return FormatDecimal(ToDecimal(aValue, 15), aPattern, 15, false);
}

std::string TextUtils::FormatInt(int64_t aValue, std::string_view aPattern)
{
    // No int64_t has more than 19 digits, so a plain G neither rounds nor switches to an exponent.
    return FormatDecimal(ToDecimal(aValue), aPattern, 19, true);
}

std::string TextUtils::FormatFixed(double aValue, int aDecimals)
{
    if (const auto text = NonFinite(aValue))
        return *text;
    aDecimals = std::clamp(aDecimals, 0, 30);
    // The 15-digit step matters for halves: 2.675 is stored slightly below that value, but becomes
    // 2675 here and so rounds to "2.68" with 2 decimals.
    return Fixed(ToDecimal(aValue, 15), 1, aDecimals, aDecimals, false);
}

std::string TextUtils::FormatGeneral(double aValue, int aSignificantDigits)
{
    if (const auto text = NonFinite(aValue))
        return *text;
    aSignificantDigits = std::clamp(aSignificantDigits, 1, 17);
    return GeneralForm(ToDecimal(aValue, aSignificantDigits), aSignificantDigits);
}

std::optional<int> TextUtils::ParseInt(std::string_view aText)
{
    return ParseWhole<int>(aText);
}
std::optional<int64_t> TextUtils::ParseLong(std::string_view aText)
{
    return ParseWhole<int64_t>(aText);
}
std::optional<float> TextUtils::ParseFloat(std::string_view aText)
{
    return ParseReal<float>(aText);
}
std::optional<double> TextUtils::ParseDouble(std::string_view aText)
{
    return ParseReal<double>(aText);
}

double TextUtils::RoundHalfEven(double aValue)
{
    if (!std::isfinite(aValue))
        return aValue;
    const double below = std::floor(aValue);
    const double rest = aValue - below; // exact for every double
    if (rest > 0.5)
        return below + 1.0;
    if (rest < 0.5)
        return below;
    // floor makes this hold for negatives as well: -2.5 has below -3, which is odd, and goes to
    // -2, while -1.5 has below -2 and stays there.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

double TextUtils::RoundHalfEven(double aValue, int aDecimals)
{
    aDecimals = std::clamp(aDecimals, 0, 15);
    // Doubles this large have no fraction, so scaling could only add error.
    if (!std::isfinite(aValue) || std::fabs(aValue) >= 1e16)
        return aValue;
    const double scale = std::pow(10.0, aDecimals);
    return RoundHalfEven(aValue * scale) / scale;
}

int TextUtils::RoundHalfEvenToInt(double aValue)
{
    const double rounded = RoundHalfEven(aValue);
    if (std::isnan(rounded))
        return 0;
    // Clamped while still a double, because casting an out-of-range value to int is undefined.
    // Infinities end at the limits.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int64_t TextUtils::RoundHalfEvenToLong(double aValue)
{
    const double rounded = RoundHalfEven(aValue);
    if (std::isnan(rounded))
        return 0;
    // 2^63 is exact as a double; anything at or past it is clamped.
    constexpr double LIMIT = 9223372036854775808.0;
    // The int64_t maximum has no exact double and would round up to 2^63, so the limit is tested
    // with >= before the cast. -2^63 itself is exact and passes.
    if (rounded >= LIMIT)
        return std::numeric_limits<int64_t>::max();
    if (rounded < -LIMIT)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

// Returns a view into the caller's text, so that text must outlive it. Only the six ASCII
// characters listed are removed.
std::string_view TextUtils::Trim(std::string_view aText)
{
    constexpr std::string_view SPACE = " \t\r\n\f\v";
    const size_t first = aText.find_first_not_of(SPACE);
    if (first == std::string_view::npos)
        return {};
    return aText.substr(first, aText.find_last_not_of(SPACE) - first + 1);
}

bool TextUtils::HasUrlScheme(std::string_view aUrl, std::string_view aScheme)
{
    if (aUrl.size() <= aScheme.size())
        return false;
    for (size_t i = 0; i < aScheme.size(); ++i)
    {
        char c = aUrl[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only the letters of aUrl are lowered, so an upper-case letter in aScheme can never
        // match.
        if (c != aScheme[i])
            return false;
    }
    return true;
}

} // namespace vel
