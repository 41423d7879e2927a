/*
 * Pins the exact text and values that TextUtils produces for number formatting, parsing, rounding,
 * UTF-8 and UTF-16 conversion and case mapping. Most tests walk a table of inputs with expected
 * results and print the input on a mismatch. They are independent of one another, but the locale
 * test changes process-wide state and has to put it back. Two rounding rules live side by side:
 * formatting rounds halves away from zero, while the RoundHalfEven functions round them to the
 * even neighbour.
 */
#include "engine/platform/TextUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace vel
{
namespace
{
struct FloatCase
{
    float value;
    const char* pattern;
    const char* expected;
};

TEST(TextUtils, FormatFloatPatterns)
{
    // In a pattern, 0 forces a digit and # drops it when it is not needed: 0.75 with ##.# rounds
    // to 0.8 and prints as .8, while 4 prints without a point. A percent sign multiplies by 100,
    // and quoted characters are copied as they are. A value that rounds to zero loses its minus
    // sign, so -0.001 gives 0.00. The float nearest 2.675 lies slightly below it, so rounding it
    // directly to two places would give 2.67.
    const FloatCase cases[] = {
        {3.14159f, "0.00", "3.14"},
        {2.675f, "0.00", "2.68"}, // 7 digits first (2.675000), then a half rounds away from zero
        {-0.001f, "0.00", "0.00"},
        {59.996f, "0.00", "60.00"},
        {0.5f, "0", "1"},
        {1.5f, "0", "2"},
        {2.5f, "0", "3"},
        {-2.5f, "0", "-3"},
        {123.456f, "0.0", "123.5"},
        {9.96f, "0.0", "10.0"},
        {5.0f, "00.00", "05.00"},
        {1.2f, "##.#", "1.2"},
        {4.0f, "##.#", "4"},
        {0.75f, "##.#", ".8"},
        {12.25f, "##.#", "12.3"},
        {1234567.0f, "#,0", "1,234,567"},
        {999.0f, "#,0", "999"},
        {-1234.5f, "#,0.00", "-1,234.50"},
        {3.0f, "0 KM", "3 KM"},
        {42.0f, "'#'0", "#42"},
        {0.25f, "0%", "25%"},
        {12.34f, "F1", "12.3"},
        {0.05f, "F1", "0.1"},
        {59.996f, "F2", "60.00"},
        {7.0f, "F0", "7"},
        {1234.5f, "N1", "1,234.5"},
    };
    for (const FloatCase& entry : cases)
        EXPECT_EQ(TextUtils::FormatFloat(entry.value, entry.pattern), entry.expected)
            << entry.value << " with " << entry.pattern;
}

TEST(TextUtils, GeneralFormHasSevenSignificantDigits)
{
    // Up to seven digits print plainly, so 1234567 stays whole while 12345678 becomes
    // 1.234568E+07. Small values switch to an exponent between 0.0001 and 0.00001. The largest
    // float is stored as about 3.40282347e38, so its eighth digit is 4 and the text ends in 823,
    // not 824.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"},
        {1e-5f, "1E-05"},
        {1e8f, "1E+08"},
        {100000000.0f, "1E+08"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {100.0f, "100"},
        {1.0f / 3.0f, "0.3333333"},
        {3.4028235e38f, "3.402823E+38"},
        {1.17549435e-38f, "1.175494E-38"},
    };
    for (const auto& [value, expected] : cases)
    {
        EXPECT_EQ(TextUtils::ToString(value), expected) << value;
        EXPECT_EQ(TextUtils::FormatFloat(value, "G7"), expected) << value;
    }
    EXPECT_EQ(TextUtils::FormatGeneral(1.0 / 3.0, 7), "0.3333333");
    // A double gets 15 significant digits where a float gets seven.
    EXPECT_EQ(TextUtils::ToString(0.1), "0.1");
    EXPECT_EQ(TextUtils::ToString(1.0 / 3.0), "0.333333333333333");
    // Infinities and NaN have fixed names, whatever the pattern asks for.
    EXPECT_EQ(TextUtils::FormatFloat(std::numeric_limits<float>::infinity(), "0.00"), "Infinity");
    EXPECT_EQ(TextUtils::FormatFloat(-std::numeric_limits<float>::infinity(), "G"), "-Infinity");
    EXPECT_EQ(TextUtils::FormatDouble(std::nan(""), "0"), "NaN");
}

TEST(TextUtils, FormatWholeNumbersAndFixedDecimals)
{
    // The pattern gives a minimum width and never cuts digits: 125 with 00 stays 125. The sign
    // stands outside the padding, so -42 with D3 is -042. The smallest int64_t has no positive
    // counterpart, so code that simply negates it would overflow.
    const std::tuple<int64_t, const char*, const char*> cases[] = {
        {5, "00", "05"},
        {125, "00", "125"},
        {-3, "00", "-03"},
        {7, "0000", "0007"},
        {0, "0", "0"},
        {1234567, "#,0", "1,234,567"},
        {1234567, "N0", "1,234,567"},
        {42, "D5", "00042"},
        {-42, "D3", "-042"},
        {std::numeric_limits<int64_t>::min(), "0", "-9223372036854775808"},
    };
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(TextUtils::FormatInt(value, pattern), expected) << value << " with " << pattern;

    // 2.5 and 1.25 are exact in binary, so these are true ties and go away from zero, to 3 and
    // -1.3.
    EXPECT_EQ(TextUtils::FormatFixed(2.5, 0), "3");
    EXPECT_EQ(TextUtils::FormatFixed(1.0 / 3.0, 3), "0.333");
    EXPECT_EQ(TextUtils::FormatFixed(-1.25, 1), "-1.3");
    // 1e20 lies beyond the int64_t range of about 9.2e18, so the digits cannot come from a
    // conversion to a 64-bit integer.
    EXPECT_EQ(TextUtils::FormatFixed(1e20, 2), "100000000000000000000.00");
}

// A decimal comma and other grouping in the C++ global locale (and the C one, where one is
// installed) must never leak into the text.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit, asks for groups of three; a stream using this
    // facet would print 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextUtils, IgnoresTheProcessLocale)
{
    // The locale object takes ownership of the facet. A locale built this way has no name, so
    // making it global leaves the C locale alone; that one is changed separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = current ? current : "C";
    // setlocale returns null for a locale that is not installed, so the loop stops at the first
    // that works and may find none.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "tr_TR.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            break;
    // Results are collected while the foreign locales are active and compared only after both are
    // restored.
    const std::string formatted = TextUtils::FormatFloat(1234.5f, "#,0.00");
    const std::string general = TextUtils::ToString(0.5f);
    const auto parsed = TextUtils::ParseFloat("1.5");
    const auto comma = TextUtils::ParseFloat("1,5");
    std::setlocale(LC_ALL, saved.c_str());
    std::locale::global(previous);
    EXPECT_EQ(formatted, "1,234.50");
    EXPECT_EQ(general, "0.5");
    EXPECT_EQ(parsed, 1.5f);
    EXPECT_EQ(comma, std::nullopt);
}

TEST(TextUtils, ParseAcceptsOnlyWholeNumbers)
{
    // White space around the number and one leading sign are accepted, but the rest must be digits
    // to the end. Anything else, including empty text and 2147483648, which is one past the int
    // limit, gives no value instead of a partial or clamped one.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"\t15\n", 15},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"4.0", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12abc", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(TextUtils::ParseInt(text), expected) << '"' << text << '"';

    EXPECT_EQ(TextUtils::ParseLong("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TextUtils::ParseLong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(TextUtils::ParseLong("9223372036854775808"), std::nullopt);

    // Stricter than strtof, which would accept inf, nan and the hexadecimal 0x1p3. A number too
    // large for a float, such as 1e999, gives no value instead of infinity. A missing digit on one
    // side of the point is allowed.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"1.5", 1.5f},
        {" 1.5 ", 1.5f},
        {"+2", 2.0f},
        {"-0.25", -0.25f},
        {"1e3", 1000.0f},
        {"1E-2", 0.01f},
        {".5", 0.5f},
        {"3.", 3.0f},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.5x", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"- 1", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const auto& [text, expected] : floats)
        EXPECT_EQ(TextUtils::ParseFloat(text), expected) << '"' << text << '"';
    EXPECT_EQ(TextUtils::ParseDouble("0.1"), 0.1);
}

TEST(TextUtils, FormattedFloatsParseBack)
{
    for (const float value : {0.1f, 1.0f / 3.0f, 123456.7f, 1e-5f, 3.4e38f, -7.25f})
    {
        // The R form must carry as many digits as are needed to get the same float back. Seven are
        // not enough for one third: 0.3333333 parses to a neighbouring float.
        const auto parsed = TextUtils::ParseFloat(TextUtils::FormatFloat(value, "R"));
        ASSERT_TRUE(parsed.has_value()) << value;
        EXPECT_EQ(*parsed, value);
    }
}

TEST(TextUtils, RoundHalfToEven)
{
    // Only exact ties go to the even side; 2.5000001 still rounds up to 3. The comparison treats
    // -0.0 and 0.0 as equal, so the sign of the result for -0.5 is not checked.
    const std::pair<double, double> cases[] = {
        {0.5, 0.0},   {1.5, 2.0},       {2.5, 2.0},       {3.5, 4.0}, {-0.5, -0.0},   {-1.5, -2.0},
        {-2.5, -2.0}, {2.4999999, 2.0}, {2.5000001, 3.0}, {7.0, 7.0}, {1e300, 1e300},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TextUtils::RoundHalfEven(value), expected) << value;

    // These inputs are exact in binary and so are real ties: 0.125 scales to 12.5 and goes to 12,
    // 0.375 scales to 37.5 and goes to 38.
    EXPECT_EQ(TextUtils::RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(TextUtils::RoundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(TextUtils::RoundHalfEven(1.25, 1), 1.2);
    EXPECT_EQ(TextUtils::RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(TextUtils::RoundHalfEvenToInt(-3.5), -4);
    // Values beyond the int range stop at its limit, and NaN becomes 0, because a plain cast would
    // be undefined for both.
    EXPECT_EQ(TextUtils::RoundHalfEvenToInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(TextUtils::RoundHalfEvenToInt(std::nan("")), 0);
    EXPECT_EQ(TextUtils::RoundHalfEvenToLong(4.5), 4);
}

TEST(TextUtils, Utf16RoundTrip)
{
    const char* texts[] = {
        "",
        "plain ASCII",
        "İstanbul ığdır Şişli çöğü ÇÖĞÜ",
        "Привет, мир! Ёлка ЎЇЄ",
        "ÀÉÎõüÿ ąćęłńśźż",
        "car 🚗 flag 🏁",
    };
    for (const char* text : texts)
        EXPECT_EQ(TextUtils::Utf16ToUtf8(TextUtils::Utf8ToUtf16(text)), text) << text;

    // Code points above U+FFFF become two units: 0x1F697 minus 0x10000 is 0xF697, whose upper bits
    // 0x3D and lower ten bits 0x297 are added to 0xD800 and 0xDC00.
    EXPECT_EQ(TextUtils::Utf8ToUtf16("🚗"), (std::u16string{0xD83D, 0xDE97}));
    EXPECT_EQ(TextUtils::Utf8ToUtf16("ığ"), (std::u16string{0x0131, 0x011F}));
    // Eight letters, a space and the car make 10, although the text takes 14 bytes in UTF-8 and 11
    // units in UTF-16.
    EXPECT_EQ(TextUtils::CodePointCount("İstanbul 🚗"), 10u);
}

TEST(TextUtils, InvalidSequencesBecomeReplacementCharacters)
{
    // A sequence cut short gives one replacement for the bytes that fitted so far, while bytes
    // that could not start or continue a valid sequence give one each. Two literals are split in
    // the source because the b or A after them would otherwise be read as part of the hex escape.
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"}, // overlong
        {"\xE2\x82", u"\uFFFD"},       // cut short
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\x80", u"\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(TextUtils::Utf8ToUtf16(bytes), expected) << testing::PrintToString(bytes);

    // Half of a surrogate pair on its own has no UTF-8 form, so it is written as U+FFFD, the bytes
    // EF BF BD.
    EXPECT_EQ(TextUtils::Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(TextUtils::Utf16ToUtf8(std::u16string{u'x', 0xDC00}), "x\xEF\xBF\xBD");
}

TEST(TextUtils, CaseMapping)
{
    struct Case
    {
        const char* text;
        // Selects the Turkish pairs i with İ and ı with I; without it i pairs with I.
        bool turkish;
        const char* upper;
        const char* lower;
    };
    // Several rows guard against mapping by a fixed offset. The signs × and ÷ lie 0x20 apart, just
    // like the letter pairs around them, yet must not change, and ÿ has its capital far away at
    // U+0178. Mapping is one character to one, so ß stays as it is in upper case.
    const Case cases[] = {
        {"istanbul", true, "İSTANBUL", "istanbul"},
        {"istanbul", false, "ISTANBUL", "istanbul"},
        {"ığdır", true, "IĞDIR", "ığdır"},
        {"ISPARTA", true, "ISPARTA", "ısparta"},
        {"ISPARTA", false, "ISPARTA", "isparta"},
        {"İzmir", true, "İZMİR", "izmir"},
        {"İzmir", false, "İZMIR", "izmir"},
        {"Şişli Çöğü", true, "ŞİŞLİ ÇÖĞÜ", "şişli çöğü"},
        {"привет ёж ЎЇЄ", false, "ПРИВЕТ ЁЖ ЎЇЄ", "привет ёж ўїє"},
        {"àéîõüÿ ×÷ ß", false, "ÀÉÎÕÜŸ ×÷ ß", "àéîõüÿ ×÷ ß"},
        {"ąćęłńśźž Ŋŋ", false, "ĄĆĘŁŃŚŹŽ ŊŊ", "ąćęłńśźž ŋŋ"},
        {"Ґґ Ӂӂ Ӏӏ Ӑӑ", false, "ҐҐ ӁӁ ӀӀ ӐӐ", "ґґ ӂӂ ӏӏ ӑӑ"},
        {"123 !? 🚗", false, "123 !? 🚗", "123 !? 🚗"},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(TextUtils::ToUpper(entry.text, entry.turkish), entry.upper) << entry.text;
        EXPECT_EQ(TextUtils::ToLower(entry.text, entry.turkish), entry.lower) << entry.text;
    }
}

TEST(TextUtils, CodePointIteration)
{
    const std::string text = "aİ🚗\xFF";
    std::u32string seen;
    // NextCodePoint moves offset itself, here through 0, 1, 3, 7 and 8. It must advance past an
    // invalid byte too, or this loop would not end.
    for (size_t offset = 0; offset < text.size();)
        seen.push_back(TextUtils::NextCodePoint(text, offset));
    EXPECT_EQ(seen, (std::u32string{U'a', 0x130, 0x1F697, TextUtils::REPLACEMENT}));
    EXPECT_EQ(TextUtils::Utf8ToCodePoints(text), seen);
}

} // namespace
} // namespace vel
