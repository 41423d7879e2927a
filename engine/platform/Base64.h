#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// Standard Base64 (A-Z a-z 0-9 + /) with '=' padding.
class Base64
{
public:
    static std::string Encode(std::span<const uint8_t> aBytes);
    static std::string Encode(std::string_view aBytes);
    // ASCII white space is skipped; any other stray symbol, a wrong length or misplaced
    // padding answers false and leaves aOut empty.
    static bool Decode(std::string_view aText, std::vector<uint8_t>& aOut);
};

} // namespace vel
