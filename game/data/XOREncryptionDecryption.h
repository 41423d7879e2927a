#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vel
{

// The scramble of stored values: every UTF-16 code unit is XORed with the password, offset by
// the password's length and written as two symbols of the symbol table, whose position also
// carries a phase of the symbol's place. A failure answers nullopt.
class XOREncryptionDecryption
{
public:
    // The 65 symbols (StoreSettings); the encoder emits only the first 64.
    static const std::string& SymbolTable();

    // Two symbols per code unit of aData; nullopt when a unit does not fit (see Encode's
    // rule: (unit XOR key unit) + key length above 255) or aKey is empty.
    static std::optional<std::string> Encode(std::u16string_view aData, std::u16string_view aKey);
    // The same into aOut, whose storage is reused; false where Encode answers nullopt (aOut then
    // holds no whole scramble).
    static bool EncodeInto(std::u16string_view aData, std::u16string_view aKey, std::string& aOut);
    // The inverse; a trailing odd symbol is ignored, unknown symbols read as zero bits.
    // nullopt for the 65th symbol at a phase-0 place, or an empty key.
    static std::optional<std::u16string> Decode(std::string_view aData, std::u16string_view aKey);

    // aLength characters "0"/"1", most significant first; nullopt when aValue needs more.
    static std::optional<std::string> DecToBinary(int aValue, int aLength);
    static int BinToDec(std::string_view aBits);
    static std::string GetB64FromN(int aN);
    static int GetNFromB64(char aN);
};

} // namespace vel
