#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vel
{

// Text helpers that never look at the C or C++ locale: UTF conversions, case mapping for
// the scripts the game shows (Latin-1, Latin Extended-A, Cyrillic) and invariant numbers.
class TextUtils
{
public:
    static constexpr char32_t REPLACEMENT = U'\uFFFD';

    // Invalid sequences become U+FFFD (one per maximal ill-formed part); unpaired surrogates too.
    static std::u16string Utf8ToUtf16(std::string_view aText);
    static std::string Utf16ToUtf8(std::u16string_view aText);
    static std::u32string Utf8ToCodePoints(std::string_view aText);
    // Decodes the code point at aOffset and moves aOffset past it; REPLACEMENT for bad bytes.
    static char32_t NextCodePoint(std::string_view aText, size_t& aOffset);
    static void AppendUtf8(std::string& aOut, char32_t aCodePoint);
    static size_t CodePointCount(std::string_view aText);

    // aTurkish maps i <-> U+0130 and U+0131 <-> I; other letters as usual.
    static char32_t ToUpper(char32_t aCodePoint, bool aTurkish = false);
    static char32_t ToLower(char32_t aCodePoint, bool aTurkish = false);
    static std::string ToUpper(std::string_view aText, bool aTurkish = false);
    static std::string ToLower(std::string_view aText, bool aTurkish = false);

    // Number patterns in the invariant culture. Custom ones: "0", "00", "0.0", "0.00",
    // "##.#", "#,0", "#,0.00", with literal text before or after ("0 KM", "'x'0").
    // Standard ones: "F<n>" fixed, "N<n>" grouped, "G<n>" general, "D<n>" whole numbers, "R".
    // A float is first taken to 7 significant digits, a double to 15; the pattern then rounds
    // a half away from zero, the way the game's numbers have always been shown.
    static std::string FormatFloat(float aValue, std::string_view aPattern);
    static std::string FormatDouble(double aValue, std::string_view aPattern);
    static std::string FormatInt(int64_t aValue, std::string_view aPattern);
    static std::string FormatFixed(double aValue, int aDecimals);
    // The general form: "1.5", "1E-05", "1E+08", "1.234568E+07" for 7 digits.
    static std::string FormatGeneral(double aValue, int aSignificantDigits = 7);
    // The default text of a float (G7), a double (G15) and a whole number.
    static std::string ToString(float aValue) { return FormatFloat(aValue, "G"); }
    static std::string ToString(double aValue) { return FormatDouble(aValue, "G"); }
    static std::string ToString(int64_t aValue) { return std::to_string(aValue); }

    // The whole text must be a number; spaces around it and a leading '+' are allowed.
    static std::optional<int> ParseInt(std::string_view aText);
    static std::optional<int64_t> ParseLong(std::string_view aText);
    static std::optional<float> ParseFloat(std::string_view aText);
    static std::optional<double> ParseDouble(std::string_view aText);

    // A value exactly halfway goes to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    static double RoundHalfEven(double aValue);
    static double RoundHalfEven(double aValue, int aDecimals);
    static int RoundHalfEvenToInt(double aValue);
    static int64_t RoundHalfEvenToLong(double aValue);

    static std::string_view Trim(std::string_view aText);
    // True when aUrl starts with aScheme (given in lower case, e.g. "https://") in any letter
    // case and has more after it.
    static bool HasUrlScheme(std::string_view aUrl, std::string_view aScheme);
};

} // namespace vel
