/*
 * Holds a picture as four bytes per pixel and converts it from encoded bytes and to PNG through
 * the stb libraries. The sides and the pixel buffer are filled together, after the input has
 * passed its checks; on a refusal they stay zero and empty. WritePng is EncodePng followed by one
 * write to a file.
 */
#include "engine/platform/Image.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <fstream>

namespace vel
{
namespace
{
// Pictures beyond this side are refused before decoding allocates for them.
constexpr int MAX_SIDE = 16384;
} // namespace

Image::Image(int aWidth, int aHeight, std::vector<uint8_t> aPixels)
{
    // The product is taken in size_t after both sides are bounded, so it cannot overflow: the
    // largest is 16384 * 16384 * 4 = 1073741824 bytes. A 2x3 picture needs exactly 24.
    if (aWidth <= 0 || aHeight <= 0 || aWidth > MAX_SIDE || aHeight > MAX_SIDE ||
        aPixels.size() != static_cast<size_t>(aWidth) * static_cast<size_t>(aHeight) * 4)
    {
        Log::Error("Image: pixels do not match " + std::to_string(aWidth) + "x" + std::to_string(aHeight));
        return;
    }
    mWidth = aWidth;
    mHeight = aHeight;
    mPixels = std::move(aPixels);
}

bool Image::Decode(std::span<const uint8_t> aBytes)
{
    mWidth = mHeight = 0;
    mPixels.clear();
    // stb takes the length as an int, so a longer span would be cut by the cast below.
    if (aBytes.empty() || aBytes.size() > static_cast<size_t>(INT_MAX))
    {
        Log::Error("Image: nothing to decode");
        return false;
    }
    const int size = static_cast<int>(aBytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads only the header, so the sides are known before memory for the pixels is taken.
    if (!stbi_info_from_memory(aBytes.data(), size, &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
    {
        Log::Error(std::string("Image: cannot decode ") + std::to_string(aBytes.size()) +
                   " bytes: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown format"));
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds, while channels receives the file's own
    // count; sizes below therefore use 4.
    stbi_uc* pixels = stbi_load_from_memory(aBytes.data(), size, &width, &height, &channels, 4);
    if (!pixels)
    {
        Log::Error(std::string("Image: cannot decode ") + std::to_string(aBytes.size()) +
                   " bytes: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

bool Image::EncodePng(std::vector<uint8_t>& aOut) const
{
    aOut.clear();
    if (IsEmpty())
    {
        Log::Error("Image: cannot encode an empty image");
        return false;
    }
    // stb may hand over the PNG in several pieces, so each call appends. The lambda captures
    // nothing because stb wants a plain function pointer; the vector travels as the context.
    const auto write = [](void* aContext, void* aData, int aSize)
    {
        auto* out = static_cast<std::vector<uint8_t>*>(aContext);
        const auto* bytes = static_cast<const uint8_t*>(aData);
        out->insert(out->end(), bytes, bytes + aSize);
    };
    if (!stbi_write_png_to_func(write, &aOut, mWidth, mHeight, 4, mPixels.data(), mWidth * 4))
    {
        aOut.clear();
        Log::Error("Image: PNG encoding failed");
        return false;
    }
    return true;
}

bool Image::WritePng(const std::filesystem::path& aPath) const
{
    std::vector<uint8_t> bytes;
    if (!EncodePng(bytes))
        return false;
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees a late write error, as well as a
    // failed open.
    out.close();
    if (!out)
    {
        Log::Error("Image: cannot write " + aPath.string());
        return false;
    }
    return true;
}

} // namespace vel
