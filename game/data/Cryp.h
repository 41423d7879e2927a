#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vel
{

// Scrambles UTF-8 texts for the store. A text whose every UTF-16 unit the scramble accepts is
// stored in the scramble's own form. Any other text (a character above U+00FF, such as a
// Turkish or Cyrillic plate) is stored as the table's 65th symbol, which the scramble never
// emits, followed by the scramble of its UTF-8 bytes with "%" and every byte above 0x7F
// written as "%XX".
class Cryp
{
public:
    // nullopt only for an empty password.
    static std::optional<std::string> Encrypt(std::string_view aData, std::string_view aPassword);
    // The same into aOut, reusing its storage and this thread's scratch: a value of plain ASCII
    // (every number the game stores) is scrambled without allocating once the buffers have
    // grown to it. False where Encrypt answers nullopt.
    static bool EncryptInto(std::string_view aData, std::string_view aPassword, std::string& aOut);
    // The unscrambled text, or aDefaut when it is empty; nullopt when aData is no scramble.
    static std::optional<std::string> Decrypt(std::string_view aData, std::string_view aPassword,
                                              std::string_view aDefaut);
};

} // namespace vel
