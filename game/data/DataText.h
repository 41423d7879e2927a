#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vel
{

// Text and number conversions of the stored player data. Numbers are written and read in
// the invariant culture, so a store written under one locale reads the same under another.
namespace DataText
{

// UTF-8 <-> UTF-16 code units. Invalid input becomes U+FFFD.
std::u16string ToUtf16(std::string_view aText);
std::string ToUtf8(std::u16string_view aText);
// False when the units hold an unpaired surrogate.
bool IsWellFormedUtf16(std::u16string_view aText);

// Decimal digits with a leading minus, no group separators.
std::string FormatInt(std::int64_t aValue);
// General format with 7 significant digits ("15", "0.5", "1E-05", "1E+10"); up to 9 for a value
// that 7 would not give back exactly.
std::string FormatFloat(float aValue);
// "True" or "False".
std::string FormatBool(bool aValue);

// Integer style: blanks around the digits and one leading sign are allowed.
std::optional<std::int32_t> ParseInt32(std::string_view aText);
std::optional<std::int64_t> ParseInt64(std::string_view aText);
// Float style: blanks, sign, decimal point, exponent; only finite values.
std::optional<float> ParseFloat(std::string_view aText);
// "True" or "False" in any letter case, blanks allowed around.
std::optional<bool> ParseBool(std::string_view aText);

std::string_view Trim(std::string_view aText);

} // namespace DataText

} // namespace vel
