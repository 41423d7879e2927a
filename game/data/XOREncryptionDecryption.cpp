/*
 * Turns UTF-16 text into table symbols under a key and back, with small helpers for binary digits
 * and table positions. Encoding XORs, adds the key length and splits the byte into two nibbles;
 * decoding undoes these steps in reverse. Both sides count symbols from 0 and use the count modulo
 * 4 as a phase, so decoding must start at the first symbol, with the same key and table.
 */
#include "game/data/XOREncryptionDecryption.h"

#include "game/data/StoreSettings.h"

#include <array>

namespace vel
{
namespace
{
std::array<int, 256> ReverseTable(const std::string& aTable)
{
    std::array<int, 256> reverse;
    // -1 marks a character outside the table; Decode turns it into nibble 0.
    reverse.fill(-1);
    // The first occurrence wins, as the lookup of a symbol asks for.
    for (int i = static_cast<int>(aTable.size()) - 1; i >= 0; --i)
        reverse[static_cast<unsigned char>(aTable[static_cast<std::size_t>(i)])] = i;
    return reverse;
}
} // namespace

const std::string& XOREncryptionDecryption::SymbolTable()
{
    return StoreSettings::SymbolTable();
}

std::optional<std::string> XOREncryptionDecryption::Encode(std::u16string_view aData,
                                                           std::u16string_view aKey)
{
    std::string out;
    if (!EncodeInto(aData, aKey, out))
        return std::nullopt;
    return out;
}

bool XOREncryptionDecryption::EncodeInto(std::u16string_view aData, std::u16string_view aKey,
                                         std::string& aOut)
{
    aOut.clear();
    if (aKey.empty())
        return false;
    const std::string& table = SymbolTable();
    const int length = static_cast<int>(aKey.size());
    aOut.reserve(aData.size() * 2);
    std::size_t j = 0;
    int g = 0;
    for (const char16_t unit : aData)
    {
        // Unit 65 with key unit 107 and key length 3: 65 ^ 107 = 42, + 3 = 45 = 0x2D. At phases 0
        // and 1 the nibbles 2 and 13 take positions 2 * 4 + 0 = 8 and 13 * 4 + 1 = 53.
        const int v = (static_cast<int>(unit) ^ static_cast<int>(aKey[j])) + length;
        // Two nibbles hold at most 255, so a longer key leaves less room: with 3 units the XOR may
        // reach 252.
        if (v > 255)
            return false;
        for (const int nibble : {v >> 4, v & 0xF})
        {
            aOut.push_back(table[static_cast<std::size_t>(nibble * 4 + (g % 4))]);
            ++g;
        }
        if (++j == aKey.size())
            j = 0;
    }
    return true;
}

std::optional<std::u16string> XOREncryptionDecryption::Decode(std::string_view aData,
                                                              std::u16string_view aKey)
{
    if (aKey.empty())
        return std::nullopt;
    const std::array<int, 256> reverse = ReverseTable(SymbolTable());
    const int length = static_cast<int>(aKey.size());
    std::u16string out;
    out.reserve(aData.size() / 2);
    std::size_t j = 0;
    int high = 0;
    for (std::size_t g = 0; g < aData.size(); ++g)
    {
        const int n = reverse[static_cast<unsigned char>(aData[g])];
        // Positions 8 and 53 at phases 0 and 1 give back 8 / 4 = 2 and 52 / 4 = 13.
        int v = (n - static_cast<int>(g % 4)) / 4;
        if (v > 15)
            return std::nullopt;
        // An unknown symbol gives (-1 - 3) / 4 = -1 at phase 3; at the lower phases the division
        // already truncates to 0.
        if (v < 0)
            v = 0;
        if (g % 2 == 0)
        {
            high = v;
            continue;
        }
        const int byte = (high << 4) | v;
        // The length comes off before the XOR, the reverse of encoding: 45 - 3 = 42, 42 ^ 107 =
        // 65.
        const int c = (byte - length) ^ static_cast<int>(aKey[j]);
        out.push_back(static_cast<char16_t>(c & 0xFFFF));
        if (++j == aKey.size())
            j = 0;
    }
    return out;
}

std::optional<std::string> XOREncryptionDecryption::DecToBinary(int aValue, int aLength)
{
    if (aLength < 0)
        return std::nullopt;
    std::string bits(static_cast<std::size_t>(aLength), '0');
    int value = aValue;
    // Fills from the right and stops when no bits are left: 5 in 4 places gives "0101", while 5 in
    // 2 places leaves 1 over and fails below.
    for (int i = aLength - 1; i >= 0 && value > 0; --i)
    {
        bits[static_cast<std::size_t>(i)] = (value & 1) ? '1' : '0';
        value >>= 1;
    }
    if (value > 0)
        return std::nullopt;
    return bits;
}

int XOREncryptionDecryption::BinToDec(std::string_view aBits)
{
    int value = 0;
    // A character other than '1' counts as a 0 digit; "101" runs through 1, 2 and 5.
    for (const char c : aBits)
        value = value * 2 + (c == '1' ? 1 : 0);
    return value;
}

std::string XOREncryptionDecryption::GetB64FromN(int aN)
{
    const std::string& table = SymbolTable();
    if (aN < 0 || aN >= static_cast<int>(table.size()))
        return {};
    return std::string(1, table[static_cast<std::size_t>(aN)]);
}

int XOREncryptionDecryption::GetNFromB64(char aN)
{
    const std::size_t position = SymbolTable().find(aN);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

} // namespace vel
