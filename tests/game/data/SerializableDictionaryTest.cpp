/*
 * Checks the text format of the saved table, in which an entry reads key@value%tag; and the tag
 * names the type. Serialize appends entries to a buffer, GetByteArray hands that buffer over as
 * UTF-16 bytes and empties it, and Deserialize fills the table that GetValueAs reads. Buffer,
 * table and the result of the last parse are static, so comparisons with the whole buffer need one
 * that starts empty. A damaged entry is logged and clears the clean mark, but does not stop the
 * parse.
 */
#include "game/data/SerializableDictionary.h"
#include "DataFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
using Dictionary = PlayerData::SerializableDictionary;

// Gives hand-written blobs the byte form that Deserialize expects.
std::vector<std::uint8_t> Bytes(std::string_view aText)
{
    return Dictionary::GetBytes(aText);
}

class SerializableDictionaryTest : public test::DataFixture
{
};

TEST_F(SerializableDictionaryTest, WritesTheTagOfEachType)
{
    Dictionary::Serialize("f", 0.5f);
    // A char pointer also converts to bool, so the tag s proves that the literal was taken as
    // text.
    Dictionary::Serialize("s", "text");
    Dictionary::Serialize("b", true);
    // The explicit widths choose the tag: 64 bits give l and 32 bits give d.
    Dictionary::Serialize("l", std::int64_t{9999999});
    Dictionary::Serialize("d", std::int32_t{-3});
    EXPECT_EQ(Dictionary::Buffer(), "f@0.5%f;s@text%s;b@True%b;l@9999999%l;d@-3%d;");
}

// U+015E is stored low byte first, as 5E 01, and no byte order mark comes before the text. Three
// bytes end in the middle of a unit, so GetString gives no text.
TEST_F(SerializableDictionaryTest, BytesAreUtf16LittleEndianWithoutMark)
{
    const std::vector<std::uint8_t> bytes = Bytes("a\xc5\x9e");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 0, 0x5E, 0x01}));
    EXPECT_EQ(Dictionary::GetString(bytes), "a\xc5\x9e");
    EXPECT_FALSE(Dictionary::GetString({1, 2, 3}));
}

// A repeated key is not an error: the later 2 is ignored and the parse still counts as clean.
TEST_F(SerializableDictionaryTest, FirstEntryOfAKeyWins)
{
    ASSERT_TRUE(Dictionary::Deserialize(Bytes("k@1%d;k@2%d;")));
    EXPECT_EQ(*Dictionary::GetValueAs<std::int32_t>("k"), 1);
    EXPECT_TRUE(Dictionary::LastParseWasClean());
}

struct BadPiece
{
    const char* Name;
    const char* Blob;
    // Part of the message that has to appear in exactly one log line.
    const char* LogPart;
};

class SerializableDictionaryBadPiece : public test::DataFixture,
                                       public ::testing::WithParamInterface<BadPiece>
{
};

// Deserialize still returns true for a bad piece, so LastParseWasClean is the way to notice it.
// The entry "ok" shows that the sound neighbour was kept.
TEST_P(SerializableDictionaryBadPiece, IsLoggedMarkedAndTheRestParsed)
{
    test::LogCapture log;
    ASSERT_TRUE(Dictionary::Deserialize(Bytes(GetParam().Blob)));
    EXPECT_EQ(log.Count(GetParam().LogPart), 1);
    EXPECT_FALSE(Dictionary::LastParseWasClean());
    EXPECT_EQ(*Dictionary::GetValueAs<std::int32_t>("ok"), 5);
}

// "k@1" lacks the tag and splits into two fields where three are needed. In the Unterminated case
// the last entry has no closing semicolon, so the sound entry stands before it.
INSTANTIATE_TEST_SUITE_P(
    Pieces, SerializableDictionaryBadPiece,
    ::testing::Values(BadPiece{"TwoFields", "k@1;ok@5%d;", "ZXC DeSerializeBuffer, Error 2 on k@1"},
                      BadPiece{"UnknownTag", "k@1%q;ok@5%d;", "ZXC DeSerializeBuffer, Error on k@1%q q"},
                      BadPiece{"NotANumber", "k@abc%d;ok@5%d;", "does not read as its type"},
                      BadPiece{"Unterminated", "ok@5%d;k@1%d", "ends inside an entry"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Such entries stay in the table with a zero of their type, so a lookup finds the key. The entry
// with the unknown tag reads as the integer 0.
TEST_F(SerializableDictionaryTest, UnknownTagAndBadNumberGiveZero)
{
    ASSERT_TRUE(Dictionary::Deserialize(Bytes("a@1%q;b@x%d;c@x%f;d@maybe%b;")));
    EXPECT_EQ(*Dictionary::GetValueAs<std::int32_t>("a"), 0);
    EXPECT_EQ(*Dictionary::GetValueAs<std::int32_t>("b"), 0);
    EXPECT_EQ(*Dictionary::GetValueAs<float>("c"), 0.0f);
    EXPECT_EQ(*Dictionary::GetValueAs<bool>("d"), false);
}

TEST_F(SerializableDictionaryTest, BoolsInAnyCase)
{
    ASSERT_TRUE(Dictionary::Deserialize(Bytes("a@TRUE%b;b@false%b;")));
    EXPECT_TRUE(*Dictionary::GetValueAs<bool>("a"));
    EXPECT_FALSE(*Dictionary::GetValueAs<bool>("b"));
}

// The failed call must not leave the earlier k = 1 behind; the lookup finds nothing and says so
// once.
TEST_F(SerializableDictionaryTest, OddByteCountFailsAndLeavesTheTableEmpty)
{
    ASSERT_TRUE(Dictionary::Deserialize(Bytes("k@1%d;")));
    EXPECT_FALSE(Dictionary::Deserialize({'k', 0, '@'}));
    test::LogCapture log;
    EXPECT_EQ(Dictionary::GetValue("k"), nullptr);
    EXPECT_EQ(log.Count("SerializableDictionary.GetValue key is not found : k"), 1);
}

// The bytes still hold the entry although the buffer they came from is empty afterwards.
TEST_F(SerializableDictionaryTest, GetByteArrayEmptiesBufferAndTable)
{
    ASSERT_TRUE(Dictionary::Deserialize(Bytes("k@1%d;")));
    Dictionary::Clear();
    Dictionary::Serialize("x", std::int32_t{1});
    const auto bytes = Dictionary::GetByteArray();
    EXPECT_EQ(Dictionary::GetString(bytes), "x@1%d;");
    EXPECT_TRUE(Dictionary::Buffer().empty());
    EXPECT_FALSE(Dictionary::ContainsValue("k"));
}

// The separators @, % and ; become \a, \p and \s, and a backslash is doubled. An upper-case tag
// marks an escaped entry, also when only the key needed it, as in k\sey@4%D. A text with a
// backslash but no separator keeps the lower-case tag and its single backslash, so the reader must
// not unescape it.
TEST_F(SerializableDictionaryTest, SeparatorsAreEscapedAndRestored)
{
    Dictionary::Serialize("plate", "A@B%C;D\\E");
    Dictionary::Serialize("k;ey", std::int32_t{4});
    Dictionary::Serialize("plain", "back\\slash");
    EXPECT_EQ(Dictionary::Buffer(), "plate@A\\aB\\pC\\sD\\\\E%S;k\\sey@4%D;plain@back\\slash%s;");
    ASSERT_TRUE(Dictionary::Deserialize(Dictionary::GetByteArray()));
    EXPECT_TRUE(Dictionary::LastParseWasClean());
    EXPECT_EQ(*Dictionary::GetValueAs<std::string>("plate"), "A@B%C;D\\E");
    EXPECT_EQ(*Dictionary::GetValueAs<std::int32_t>("k;ey"), 4);
    EXPECT_EQ(*Dictionary::GetValueAs<std::string>("plain"), "back\\slash");
}

// \x is no known escape. Unlike a bad number, which leaves a zero, this entry is dropped and its
// key is absent.
TEST_F(SerializableDictionaryTest, BadEscapeIsABadPiece)
{
    ASSERT_TRUE(Dictionary::Deserialize(Bytes("k@A\\x%S;")));
    EXPECT_FALSE(Dictionary::LastParseWasClean());
    EXPECT_FALSE(Dictionary::ContainsValue("k"));
}

} // namespace
} // namespace vel
