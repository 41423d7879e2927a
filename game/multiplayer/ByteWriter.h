#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vel
{

// Appends little-endian fields to a byte array, whatever the host's byte order.
class ByteWriter
{
public:
    explicit ByteWriter(std::vector<std::uint8_t>& aOut) : mOut(aOut) {}

    void U8(std::uint8_t aValue) { mOut.push_back(aValue); }
    void U32(std::uint32_t aValue)
    {
        for (int i = 0; i < 4; ++i)
            mOut.push_back(static_cast<std::uint8_t>(aValue >> (8 * i)));
    }
    void I32(std::int32_t aValue) { U32(static_cast<std::uint32_t>(aValue)); }
    void I64(std::int64_t aValue)
    {
        const auto value = static_cast<std::uint64_t>(aValue);
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    void F32(float aValue)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &aValue, sizeof(bits));
        U32(bits);
    }
    void Bytes(const void* aData, std::size_t aSize)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(aData);
        mOut.insert(mOut.end(), bytes, bytes + aSize);
    }
    // A text of at most 255 bytes after its one-byte length; longer texts are cut.
    void Text8(std::string_view aText)
    {
        const std::size_t size = aText.size() > 255 ? 255 : aText.size();
        U8(static_cast<std::uint8_t>(size));
        Bytes(aText.data(), size);
    }
    void Zeros(std::size_t aCount) { mOut.insert(mOut.end(), aCount, 0); }

private:
    std::vector<std::uint8_t>& mOut;
};

} // namespace vel
