#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vel
{

// An RGBA8 picture, rows top to bottom. Decodes PNG and JPEG, encodes PNG.
class Image
{
public:
    Image() = default;
    // Pixels must hold aWidth * aHeight * 4 bytes, else the image stays empty.
    Image(int aWidth, int aHeight, std::vector<uint8_t> aPixels);

    // Replaces the contents; bad bytes answer false, log one line and leave the image empty.
    bool Decode(std::span<const uint8_t> aBytes);
    bool EncodePng(std::vector<uint8_t>& aOut) const;
    bool WritePng(const std::filesystem::path& aPath) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    std::vector<uint8_t>& Pixels() { return mPixels; }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
};

} // namespace vel
