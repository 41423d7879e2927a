/*
 * Turns bytes into Base64 text and back. Both Encode overloads hand their pointer and size to one
 * shared encoder, while Decode looks each character up in a 256-entry table built at compile time
 * from the same alphabet. Negative table entries mark white space, padding and invalid symbols, so
 * any value from zero up is six bits of data. No state is kept between calls.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace vel
{
namespace
{
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t INVALID = -1;
constexpr int8_t SPACE = -2;
constexpr int8_t PAD = -3;

constexpr std::array<int8_t, 256> MakeTable()
{
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = INVALID;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\r', '\n', '\f', '\v'})
        table[static_cast<unsigned char>(c)] = SPACE;
    table['='] = PAD;
    return table;
}
constexpr std::array<int8_t, 256> TABLE = MakeTable();

std::string EncodeBytes(const uint8_t* aData, size_t aSize)
{
    // Filling with '=' first means a short last group is already padded. The size rounds up to
    // whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string out((aSize + 2) / 3 * 4, '=');
    char* write = out.data();
    size_t i = 0;
    for (; i + 3 <= aSize; i += 3)
    {
        const uint32_t v = (uint32_t{aData[i]} << 16) | (uint32_t{aData[i + 1]} << 8) | aData[i + 2];
        *write++ = ALPHABET[v >> 18];
        *write++ = ALPHABET[(v >> 12) & 63];
        *write++ = ALPHABET[(v >> 6) & 63];
        *write++ = ALPHABET[v & 63];
    }
    if (i < aSize)
    {
        const bool two = i + 1 < aSize;
        // A missing second byte counts as zero bits. One leftover byte writes two symbols and two
        // write three.
        const uint32_t v = (uint32_t{aData[i]} << 16) | (two ? uint32_t{aData[i + 1]} << 8 : 0);
        *write++ = ALPHABET[v >> 18];
        *write++ = ALPHABET[(v >> 12) & 63];
        if (two)
            *write = ALPHABET[(v >> 6) & 63];
    }
    return out;
}
} // namespace

std::string Base64::Encode(std::span<const uint8_t> aBytes)
{
    return EncodeBytes(aBytes.data(), aBytes.size());
}

std::string Base64::Encode(std::string_view aBytes)
{
    return EncodeBytes(reinterpret_cast<const uint8_t*>(aBytes.data()), aBytes.size());
}

bool Base64::Decode(std::string_view aText, std::vector<uint8_t>& aOut)
{
    aOut.clear();
    aOut.reserve(aText.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    int padding = 0;
    for (const char c : aText)
    {
        const int8_t value = TABLE[static_cast<unsigned char>(c)];
        if (value == SPACE)
            continue;
        // Data after a pad is rejected both inside a group ("TQ=A") and after it, because padding
        // is not reset once seen.
        if (value == INVALID || (value >= 0 && padding > 0))
        {
            aOut.clear();
            return false;
        }
        if (value == PAD)
        {
            // Padding may only fill the last one or two places of a group.
            if (count < 2 + padding)
            {
                aOut.clear();
                return false;
            }
            ++padding;
            ++count;
        }
        else
        {
            group = (group << 6) | static_cast<uint32_t>(value);
            ++count;
        }
        if (count == 4)
        {
            // Shifts a padded group up to where a full 24-bit one would sit. "TQ==" gives 19 and
            // 16, so group is 1232; shifted by 12 its top byte is 77, 'M'.
            group <<= 6 * padding;
            aOut.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2)
                aOut.push_back(static_cast<uint8_t>(group >> 8));
            if (padding < 1)
                aOut.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
            if (padding > 0)
                padding = 3; // nothing may follow a padded group
        }
    }
    // Leftover symbols mean an incomplete group, so unpadded "TQ" fails, while empty text succeeds
    // with no bytes.
    if (count != 0)
    {
        aOut.clear();
        return false;
    }
    return true;
}

} // namespace vel
