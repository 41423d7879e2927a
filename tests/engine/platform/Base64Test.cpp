/*
 * Checks Base64 encoding and strict decoding: known pairs in both directions, a round trip over
 * all byte values, skipped white space and refused text. Decode reports success by its return
 * value and fills the vector it is given, which it leaves empty on failure.
 */
#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
std::string AsText(const std::vector<uint8_t>& aBytes)
{
    return std::string(aBytes.begin(), aBytes.end());
}

TEST(Base64, KnownVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        std::vector<uint8_t> decoded;
        EXPECT_TRUE(Base64::Decode(encoded, decoded)) << encoded;
        EXPECT_EQ(AsText(decoded), plain);
    }
}

TEST(Base64, EveryByteRoundTrips)
{
    std::vector<uint8_t> bytes;
    // The factor 7 is odd, so 256 steps reach all byte values, and three rounds put each value at
    // all three positions of a group. The extra byte makes 769, which leaves a remainder of one
    // and so needs padding.
    for (int i = 0; i < 256 * 3 + 1; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 7));
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(Base64::Decode(Base64::Encode(bytes), decoded));
    EXPECT_EQ(decoded, bytes);
}

TEST(Base64, WhiteSpaceIsSkipped)
{
    std::vector<uint8_t> decoded;
    EXPECT_TRUE(Base64::Decode(" Zm9v\r\nYmFy\n", decoded));
    EXPECT_EQ(AsText(decoded), "foobar");
}

TEST(Base64, BadTextIsRejected)
{
    // Covers missing and surplus padding, data after or between padding, the URL alphabet's - and
    // _, and bytes outside ASCII.
    for (const char* text : {"Zg=", "Zm9", "Z", "Zm9v!", "Z===", "====", "Zg==Zg==", "Zm=v", "Zg=a", "Zm9v-_",
                             "Zm9\x80", "=Zm9"})
    {
        // Starts with content so that the emptiness check below proves that a failed decode clears
        // it.
        std::vector<uint8_t> decoded = {1, 2, 3};
        EXPECT_FALSE(Base64::Decode(text, decoded)) << text;
        EXPECT_TRUE(decoded.empty()) << text;
    }
}

} // namespace
} // namespace vel
