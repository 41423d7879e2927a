#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace vel
{

// Reads little-endian fields with a length check on every read. Once a read runs past the
// end, the reader stays failed and every later read gives zero, so a parser checks Ok() once.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> aData) : mData(aData) {}

    bool Ok() const { return mOk; }
    std::size_t Remaining() const { return mOk ? mData.size() - mPos : 0; }
    bool AtEnd() const { return mOk && mPos == mData.size(); }

    std::uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return mData[mPos++];
    }
    std::uint32_t U32()
    {
        if (!Need(4))
            return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(mData[mPos + i]) << (8 * i);
        mPos += 4;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64()
    {
        const std::uint64_t low = U32();
        const std::uint64_t high = U32();
        return static_cast<std::int64_t>(low | (high << 32));
    }
    float F32()
    {
        const std::uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    // A text after its one-byte length; fails when it is longer than aMaxSize.
    std::string Text8(std::size_t aMaxSize)
    {
        const std::size_t size = U8();
        if (size > aMaxSize)
            mOk = false;
        if (!Need(size))
            return {};
        std::string text(reinterpret_cast<const char*>(mData.data() + mPos), size);
        mPos += size;
        return text;
    }
    std::span<const std::uint8_t> Rest()
    {
        if (!mOk)
            return {};
        const auto rest = mData.subspan(mPos);
        mPos = mData.size();
        return rest;
    }
    void Skip(std::size_t aCount) { Need(aCount) ? void(mPos += aCount) : void(); }

private:
    bool Need(std::size_t aCount)
    {
        if (!mOk || mData.size() - mPos < aCount)
            mOk = false;
        return mOk;
    }

    std::span<const std::uint8_t> mData;
    std::size_t mPos = 0;
    bool mOk = true;
};

} // namespace vel
