/*
 * Pins down how saved values are scrambled, layer by layer. XOREncryptionDecryption turns each
 * UTF-16 unit into two table symbols, Cryp wraps it for UTF-8 text and adds a marked wide form for
 * units above one byte, and PlayerPrefsCryp stores typed values through Cryp with a cache in front
 * of the store. The tests climb in that order, so a failure in an early one usually explains later
 * ones. Three outcomes are kept apart throughout: a text, an empty result that yields the caller's
 * default, and a refusal that yields no value.
 */
#include "DataFixture.h"
#include "game/data/Cryp.h"
#include "game/data/DataText.h"
#include "game/data/XOREncryptionDecryption.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
using Xor = XOREncryptionDecryption;
// The arithmetic test relies on the first character being 'a'. The 12 characters are also fewer
// than the 26 of the longest round-trip text, so that text has to reuse the key.
constexpr std::string_view PASSWORD = "abcdef123456";

// Xor takes its text and key as UTF-16 while Cryp takes UTF-8, so the password passes through here
// whenever Xor is called directly.
std::u16string U(std::string_view aText)
{
    return DataText::ToUtf16(aText);
}

TEST(XOREncryptionDecryption, EncodesTwoSymbolsPerUnitFromTheFirst64)
{
    // Two units give four symbols, so the loop below meets each of the phases 0 to 3 once.
    const auto encoded = Xor::Encode(u"12", U(PASSWORD));
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->size(), 4u);
    const std::string& table = Xor::SymbolTable();
    for (std::size_t g = 0; g < encoded->size(); ++g)
    {
        const int n = Xor::GetNFromB64((*encoded)[g]);
        // Stops here on -1, the answer for a character outside the table, because the remainder
        // below would mean nothing for it.
        ASSERT_GE(n, 0);
        EXPECT_LT(n, 64);
        // The symbol's position carries the phase of its place.
        EXPECT_EQ(n % 4, static_cast<int>(g % 4));
    }
    // Encoding uses indices 0 to 63 and leaves the one at 64 unused, which is what lets Cryp take
    // that symbol as its marker.
    EXPECT_EQ(table.size(), 65u);
}

TEST(XOREncryptionDecryption, FollowsTheStatedArithmetic)
{
    // '1' (0x31) XOR 'a' (0x61) = 0x50, + 12 = 0x5C: nibbles 5 and 12 at phases 0 and 1.
    const auto encoded = Xor::Encode(u"1", U(PASSWORD));
    ASSERT_TRUE(encoded);
    // The index is nibble * 4 + phase, so the expected symbols are those at 5 * 4 + 0 = 20 and 12
    // * 4 + 1 = 49. The high nibble comes first.
    EXPECT_EQ(*encoded, Xor::GetB64FromN(5 * 4 + 0) + Xor::GetB64FromN(12 * 4 + 1));
}

// Both directions succeed with an empty text here; this is not the refusal that an empty optional
// stands for.
TEST(XOREncryptionDecryption, EmptyTextGivesEmptyText)
{
    EXPECT_EQ(Xor::Encode(u"", U(PASSWORD)), std::string());
    EXPECT_EQ(Xor::Decode("", U(PASSWORD)), std::u16string());
}

TEST(XOREncryptionDecryption, RoundTripsEveryAcceptedText)
{
    const std::u16string key = U(PASSWORD);
    // The accented text stays in the plain form because U+00E9 still fits in one byte.
    for (const std::u16string& text :
         {std::u16string(u"LEVEL 1"), std::u16string(u"-123456789"), std::u16string(u"smart_fortwo"),
          std::u16string(u"a longer text than the key"), std::u16string(u"\u00e9t\u00e9")})
    {
        const auto encoded = Xor::Encode(text, key);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(Xor::Decode(*encoded, key), text);
    }
}

// A unit needs two symbols. Three symbols hold one whole pair, so '1' survives and the third is
// dropped; one symbol holds no pair and gives an empty text, not a failure.
TEST(XOREncryptionDecryption, DecodeIgnoresAnOddLastSymbol)
{
    const std::u16string key = U(PASSWORD);
    const auto encoded = Xor::Encode(u"12", key);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(Xor::Decode(encoded->substr(0, 3), key), u"1");
    EXPECT_EQ(Xor::Decode(encoded->substr(0, 1), key), u"");
}

// A unit is split into two nibbles, so it must fit in eight bits: U+015F is 351 and is refused. An
// empty key is refused too, since there is nothing to XOR with.
TEST(XOREncryptionDecryption, RefusesUnitsAboveTheByte)
{
    EXPECT_FALSE(Xor::Encode(u"\u015f", U(PASSWORD)));
    EXPECT_FALSE(Xor::Encode(u"1", u""));
}

TEST(XOREncryptionDecryption, The65thSymbolAtPhaseZeroFails)
{
    // Index 64 at phase 0 would stand for 64 / 4 = 16, which is no nibble, so the whole decode
    // fails and does not skip the pair.
    const std::string last(1, Xor::SymbolTable()[64]);
    EXPECT_FALSE(Xor::Decode(last + last, U(PASSWORD)));
    // At another phase it reads as 15.
    EXPECT_TRUE(Xor::Decode(Xor::GetB64FromN(0) + last, U(PASSWORD)));
}

// DecToBinary pads to the given width, turns a negative number into zeros and fails when the
// number needs more digits: 256 takes nine, not eight. GetNFromB64 answers -1 for a character that
// is not in the table.
TEST(XOREncryptionDecryption, BinaryHelpers)
{
    EXPECT_EQ(Xor::DecToBinary(5, 8), "00000101");
    EXPECT_EQ(Xor::DecToBinary(0, 4), "0000");
    EXPECT_EQ(Xor::DecToBinary(-3, 4), "0000");
    EXPECT_FALSE(Xor::DecToBinary(256, 8));
    EXPECT_EQ(Xor::BinToDec("1010"), 10);
    EXPECT_EQ(Xor::GetNFromB64('\x01'), -1);
}

// A stored text that decodes to nothing yields the default. The single symbol is index 0 and not
// 64, since the latter is the marker of the wide form.
TEST(Cryp, EmptyResultGivesTheDefault)
{
    EXPECT_EQ(Cryp::Decrypt("", PASSWORD, "fallback"), "fallback");
    const std::string one(1, Xor::SymbolTable()[0]);
    EXPECT_EQ(Cryp::Decrypt(one, PASSWORD, "fallback"), "fallback");
}

struct WideCase
{
    // Becomes part of the test name, so it has to be unique and hold only characters that a test
    // name allows.
    const char* Name;
    const char* Text;
};

class CrypWideText : public ::testing::TestWithParam<WideCase>
{
};

// Text with units above 0xFF is escaped to bytes first and then scrambled behind the marker. Plain
// scrambles use only the first 64 symbols, so the leading 65th tells Decrypt which form it has.
TEST_P(CrypWideText, RoundTripsTextsTheScrambleCannotHold)
{
    const std::string text = GetParam().Text;
    const auto scrambled = Cryp::Encrypt(text, PASSWORD);
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(scrambled->front(), Xor::SymbolTable()[64]);
    EXPECT_EQ(Cryp::Decrypt(*scrambled, PASSWORD, "x"), text);
}

// The Percent case holds a real percent sign next to a wide letter, so the sign must be escaped as
// well or it would read back as the start of an escape.
INSTANTIATE_TEST_SUITE_P(Texts, CrypWideText,
                         ::testing::Values(WideCase{"Turkish", "34 \xc5\x9e\xc4\xb0 42"},
                                           WideCase{"Cyrillic", "\xd0\x90\xd0\x91\xd0\x92 777"},
                                           WideCase{"Percent", "\xd0\x96 100%"},
                                           WideCase{"Emoji", "car \xf0\x9f\x9a\x97"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Wide forms the encoder never writes: the marker, then the scramble of a text whose escapes
// are broken or do not spell UTF-8. Each reads as no scramble, never as other text.
struct MalformedWide
{
    const char* Name;
    // Kept as UTF-16 and within one byte per unit, so that Xor::Encode accepts it and the fault is
    // met only when the escapes are read.
    std::u16string Escaped;
};

class CrypMalformedWide : public ::testing::TestWithParam<MalformedWide>
{
};

// The expected answer is no value at all, not the fallback: the default belongs to empty results,
// while a damaged text has to stay recognisable to the caller.
TEST_P(CrypMalformedWide, IsRefused)
{
    const auto scramble = Xor::Encode(GetParam().Escaped, U(PASSWORD));
    ASSERT_TRUE(scramble);
    const std::string stored = std::string(1, Xor::SymbolTable()[64]) + *scramble;
    EXPECT_EQ(Cryp::Decrypt(stored, PASSWORD, "fallback"), std::nullopt);
}

// The last cases have sound escapes but bytes that are not UTF-8. C5 needs a continuation byte and
// gets a space, 9E is a continuation without a lead, and C0 AF spells '/' (2F) in two bytes where
// one is required.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CrypMalformedWide,
    ::testing::Values(MalformedWide{"BadHighDigit", u"34 %G1"},
                      // Read as F0, a bad digit would complete a valid four-byte character here.
                      MalformedWide{"BadHighDigitBeforeAValidTail", u"car %G0%9F%9A%97"},
                      MalformedWide{"BadLowDigit", u"34 %1G"}, MalformedWide{"BothDigitsBad", u"%ZZ"},
                      MalformedWide{"CutAfterOneDigit", u"ab%4"},
                      MalformedWide{"LonePercentAtTheEnd", u"ab%"},
                      MalformedWide{"UnescapedWideUnit", u"plate \u00e9"},
                      MalformedWide{"LeadByteAlone", u"%C5 42"}, MalformedWide{"StrayContinuation", u"%9E"},
                      MalformedWide{"OverlongSlash", u"%C0%AF"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The first symbol is taken as the marker. The other two form a pair that starts with index 64 at
// phase 0, which cannot be decoded.
TEST(Cryp, WideFormWithThe65thSymbolAtPhaseZeroIsRefused)
{
    const std::string last(1, Xor::SymbolTable()[64]);
    EXPECT_EQ(Cryp::Decrypt(last + last + last, PASSWORD, "fallback"), std::nullopt);
}

// Text whose units fit in one byte gets no marker, so the result is exactly what Xor produces.
TEST(Cryp, KeepsThePlainFormForAcceptedTexts)
{
    const auto scrambled = Cryp::Encrypt("KESTRANO", PASSWORD);
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(*scrambled, *Xor::Encode(u"KESTRANO", U(PASSWORD)));
}

class PlayerPrefsCrypTest : public test::DataFixture
{
};

// The two defaults differ on purpose: had the 5 been cached for the absent key, the second call
// would answer 5 and not 7.
TEST_F(PlayerPrefsCrypTest, MissingKeyAnswersTheDefaultAndCachesNothing)
{
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 5, PASSWORD), 5);
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 7, PASSWORD), 7);
    EXPECT_EQ(PlayerPrefsCryp::GetString("s", "d", PASSWORD), "d");
}

// Writing to Store->Values goes around PlayerPrefsCryp, so the 44 has to stay unseen and the
// cached 3 is returned.
TEST_F(PlayerPrefsCrypTest, CachedValueWinsOverLaterDefaults)
{
    ASSERT_TRUE(PlayerPrefsCryp::SetInt("k", 3, PASSWORD));
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 9, PASSWORD), 3);
    Restart();
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 9, PASSWORD), 3);
    // The store is not read again once the key is cached.
    Store->Values["k"] = *Cryp::Encrypt("44", PASSWORD);
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 9, PASSWORD), 3);
}

// Unlike a missing key, a key that is present but empty caches the default of the first read, so
// the later 8 has no effect.
TEST_F(PlayerPrefsCrypTest, EmptyScrambleCachesTheFirstDefault)
{
    Store->Values["k"] = "";
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 4, PASSWORD), 4);
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 8, PASSWORD), 4);
}

TEST_F(PlayerPrefsCrypTest, StoresEveryValueScrambled)
{
    ASSERT_TRUE(PlayerPrefsCryp::SetInt("i", -1, PASSWORD));
    ASSERT_TRUE(PlayerPrefsCryp::SetFloat("f", 0.5f, PASSWORD));
    // Larger than 2147483647, so a passage through a 32-bit integer would show.
    ASSERT_TRUE(PlayerPrefsCryp::SetLong("l", 9999999999LL, PASSWORD));
    ASSERT_TRUE(PlayerPrefsCryp::SetString("s", "LEVEL 1", PASSWORD));
    EXPECT_EQ(Cryp::Decrypt(Store->Values["i"], PASSWORD, ""), "-1");
    EXPECT_EQ(Cryp::Decrypt(Store->Values["f"], PASSWORD, ""), "0.5");
    EXPECT_EQ(Cryp::Decrypt(Store->Values["l"], PASSWORD, ""), "9999999999");
    EXPECT_NE(Store->Values["s"], "LEVEL 1");
    Restart();
    EXPECT_EQ(PlayerPrefsCryp::GetInt("i", 0, PASSWORD), -1);
    EXPECT_FLOAT_EQ(PlayerPrefsCryp::GetFloat("f", 0, PASSWORD), 0.5f);
    EXPECT_EQ(PlayerPrefsCryp::GetLong("l", 0, PASSWORD), 9999999999LL);
    EXPECT_EQ(PlayerPrefsCryp::GetString("s", "", PASSWORD), "LEVEL 1");
}

struct FloatText
{
    float Value;
    const char* Text;
};

// Uses WithParamInterface because DataFixture is already a test class; TestWithParam would bring
// in a second testing::Test base.
class FloatTextForm : public test::DataFixture, public ::testing::WithParamInterface<FloatText>
{
};

// The comparison of the value read back is exact, so the text must carry enough digits to give the
// same float: 12.345678 needs all eight. The default of -99 is not among the cases, so a failed
// read cannot pass as a match.
TEST_P(FloatTextForm, WritesTheInvariantGeneralForm)
{
    ASSERT_TRUE(PlayerPrefsCryp::SetFloat("f", GetParam().Value, PASSWORD));
    EXPECT_EQ(Cryp::Decrypt(Store->Values["f"], PASSWORD, ""), GetParam().Text);
    Restart();
    EXPECT_EQ(PlayerPrefsCryp::GetFloat("f", -99.0f, PASSWORD), GetParam().Value);
}

// Texts such as -1000 and 1E-05 hold characters that a test name does not allow, hence CaseName.
INSTANTIATE_TEST_SUITE_P(Values, FloatTextForm,
                         ::testing::Values(FloatText{15.0f, "15"}, FloatText{0.5f, "0.5"},
                                           FloatText{-1000.0f, "-1000"}, FloatText{1e-5f, "1E-05"},
                                           FloatText{1e10f, "1E+10"}, FloatText{116.0915f, "116.0915"},
                                           FloatText{0.1f, "0.1"}, FloatText{12.345678f, "12.345678"}),
                         [](const auto& aInfo) { return test::CaseName(aInfo.param.Text); });

// Blanks around the number and a plus sign are accepted, but the whole text has to be a number:
// "12x" is not cut to 12. A comma is no decimal point, so "0,5" gives the default.
TEST_F(PlayerPrefsCrypTest, AcceptsBlanksAndSignButNotGarbage)
{
    Store->Values["a"] = *Cryp::Encrypt(" +12 ", PASSWORD);
    Store->Values["b"] = *Cryp::Encrypt("12x", PASSWORD);
    Store->Values["c"] = *Cryp::Encrypt("0,5", PASSWORD);
    EXPECT_EQ(PlayerPrefsCryp::GetInt("a", 0, PASSWORD), 12);
    EXPECT_EQ(PlayerPrefsCryp::GetInt("b", 7, PASSWORD), 7);
    EXPECT_EQ(PlayerPrefsCryp::GetFloat("c", 2.0f, PASSWORD), 2.0f);
}

// The second read must not log again, and the unreadable text stays in the store as it was, with
// no write made to replace it.
TEST_F(PlayerPrefsCrypTest, UnreadableValueGivesTheDefaultLogsOnceAndStays)
{
    test::LogCapture log;
    const std::string last(1, Xor::SymbolTable()[64]);
    Store->Values["k"] = last + last;
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 6, PASSWORD), 6);
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 6, PASSWORD), 6);
    EXPECT_EQ(log.Count("PlayerPrefsCryp"), 1);
    EXPECT_EQ(Store->Values["k"], last + last);
    EXPECT_EQ(Store->Writes, 0);
}

TEST_F(PlayerPrefsCrypTest, NeverLogsThePassword)
{
    test::LogCapture log;
    Store->Values["k"] = "garbage";
    PlayerPrefsCryp::GetInt("k", 1, PASSWORD);
    for (const std::string& line : log.Lines)
        EXPECT_EQ(line.find(PASSWORD), std::string::npos) << line;
}

// The entry exists in the store, yet a reader gets its own default, because an empty text counts
// as an empty result.
TEST_F(PlayerPrefsCrypTest, EmptyTextIsStoredAndReadsAsTheDefault)
{
    ASSERT_TRUE(PlayerPrefsCryp::SetString("s", "", PASSWORD));
    EXPECT_TRUE(Store->Values.contains("s"));
    EXPECT_EQ(PlayerPrefsCryp::GetString("s", "def", PASSWORD), "def");
}

TEST_F(PlayerPrefsCrypTest, WideTextIsStoredAndReadBack)
{
    const std::string plate = "\xc5\x9e\xc4\xb0RKET";
    ASSERT_TRUE(PlayerPrefsCryp::SetString("plate", plate, PASSWORD));
    EXPECT_EQ(PlayerPrefsCryp::GetString("plate", "", PASSWORD), plate);
}

// The refused write of 2 must not reach the cache either, or the game would show a value that is
// gone after a restart.
TEST_F(PlayerPrefsCrypTest, FailedWriteChangesNeitherStoreNorCache)
{
    ASSERT_TRUE(PlayerPrefsCryp::SetInt("k", 1, PASSWORD));
    Store->RefuseWrites = true;
    EXPECT_FALSE(PlayerPrefsCryp::SetInt("k", 2, PASSWORD));
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 0, PASSWORD), 1);
    EXPECT_FALSE(PlayerPrefsCryp::SetFloat("f", std::numeric_limits<float>::quiet_NaN(), PASSWORD));
}

// Setting a float under the same key leaves the int at 3, so a value is found by key and type
// together.
TEST_F(PlayerPrefsCrypTest, OneKeyHasOneEntryPerType)
{
    ASSERT_TRUE(PlayerPrefsCryp::SetInt("k", 3, PASSWORD));
    ASSERT_TRUE(PlayerPrefsCryp::SetFloat("k", 2.5f, PASSWORD));
    EXPECT_EQ(PlayerPrefsCryp::GetInt("k", 0, PASSWORD), 3);
    EXPECT_EQ(PlayerPrefsCryp::GetFloat("k", 0, PASSWORD), 2.5f);
}

// A password may be neither empty nor hold characters outside ASCII, and a symbol table needs 65
// symbols with no repeats: three are too few, and 65 times 'a' repeats. A refused call leaves the
// current setting in place.
TEST(StoreSettings, RefusesBadSettingsAndKeepsTheCurrent)
{
    StoreSettings::RestoreDefaults();
    const std::string password = StoreSettings::Password();
    EXPECT_FALSE(StoreSettings::SetPassword(""));
    EXPECT_FALSE(StoreSettings::SetPassword("p\xc3\xa4ss"));
    EXPECT_FALSE(StoreSettings::SetSymbolTable("abc"));
    EXPECT_FALSE(StoreSettings::SetSymbolTable(std::string(65, 'a')));
    EXPECT_EQ(StoreSettings::Password(), password);
    EXPECT_EQ(StoreSettings::Password().size(), 12u);
    EXPECT_TRUE(StoreSettings::IsValidSymbolTable(StoreSettings::SymbolTable()));
    EXPECT_TRUE(StoreSettings::SetPassword("another1pass"));
    // The settings are shared by the whole process, so the accepted password has to be undone
    // before other tests run.
    StoreSettings::RestoreDefaults();
    EXPECT_EQ(StoreSettings::Password(), password);
}

} // namespace
} // namespace vel
