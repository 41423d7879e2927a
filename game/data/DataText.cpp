/*
 * Converts stored values to text and back. Most functions hand straight over to the engine's
 * TextUtils, which keeps the data layer's choice of conversion in one place. Float formatting,
 * bool parsing and the surrogate check have their own logic here, because the stored forms need
 * exact round trips and fixed spellings.
 */
#include "game/data/DataText.h"

#include "engine/platform/TextUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vel::DataText
{
namespace
{
// Folds only A to Z, so the result does not depend on the locale. The sizes are compared first
// because std::equal reads as many characters from aRight as aLeft has.
bool EqualsIgnoringCase(std::string_view aLeft, std::string_view aRight)
{
    return aLeft.size() == aRight.size() &&
           std::equal(aLeft.begin(), aLeft.end(), aRight.begin(),
                      [](char aA, char aB)
                      {
                          const auto lower = [](char aC)
                          { return (aC >= 'A' && aC <= 'Z') ? static_cast<char>(aC + 32) : aC; };
                          return lower(aA) == lower(aB);
                      });
}
} // namespace

std::u16string ToUtf16(std::string_view aText)
{
    return TextUtils::Utf8ToUtf16(aText);
}

std::string ToUtf8(std::u16string_view aText)
{
    return TextUtils::Utf16ToUtf8(aText);
}

bool IsWellFormedUtf16(std::u16string_view aText)
{
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        const char16_t unit = aText[i];
        // A high surrogate needs a low one right after it, and the pair is stepped over as one:
        // D83D DE00 passes, while D83D at the end or DE00 alone fails.
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            if (i + 1 >= aText.size() || aText[i + 1] < 0xDC00 || aText[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
        {
            return false;
        }
    }
    return true;
}

std::string FormatInt(std::int64_t aValue)
{
    return TextUtils::ToString(aValue);
}

std::string FormatFloat(float aValue)
{
    // Seven significant digits as the stored form has them; more (up to nine, which always
    // suffice) only for a value that seven would not give back exactly.
    std::string text;
    // 16777216 at seven digits is "1.677722e+07", which reads back as 16777220, so the loop goes
    // on; eight digits give "16777216" and end it. 0.5 ends at the first pass.
    for (int precision = 7; precision <= 9; ++precision)
    {
        std::array<char, 48> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), aValue,
                                          std::chars_format::general, precision);
        text.assign(buffer.data(), result.ptr);
        float back = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), back, std::chars_format::general);
        // NaN never equals itself, so values that are not finite leave after the first pass by the
        // second test.
        if (back == aValue || !std::isfinite(aValue))
            break;
    }
    // The stored form writes the exponent as "E+10" / "E-05".
    for (char& c : text)
    {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string FormatBool(bool aValue)
{
    return aValue ? "True" : "False";
}

// The invariant parsers of the engine take exactly the stored forms: trimmed, one optional
// sign, finite digits only.
std::optional<std::int32_t> ParseInt32(std::string_view aText)
{
    return TextUtils::ParseInt(aText);
}

std::optional<std::int64_t> ParseInt64(std::string_view aText)
{
    return TextUtils::ParseLong(aText);
}

std::optional<float> ParseFloat(std::string_view aText)
{
    return TextUtils::ParseFloat(aText);
}

// Only the two words count; "1", "0" and blank text give nullopt.
std::optional<bool> ParseBool(std::string_view aText)
{
    const std::string_view text = Trim(aText);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::string_view Trim(std::string_view aText)
{
    return TextUtils::Trim(aText);
}

} // namespace vel::DataText
