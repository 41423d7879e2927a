/*
 * Turns the current device's framebuffer into a top-down RGBA8 image, and moves such images to and
 * from image files through stb. Capture passes the raw rows it reads to FromBottomUp, so captured
 * and loaded pictures share one tightly packed layout.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

#include <cstring>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace vel
{

RgbaImage Screenshot::Capture(int aWidth, int aHeight)
{
    auto* device = IRenderDeviceInterface::Current();
    std::vector<std::uint8_t> raw;
    if (device == nullptr || !device->ReadPixels(0, 0, aWidth, aHeight, raw))
    {
        Log::Warning("Screenshot: nothing to capture");
        return {};
    }
    return FromBottomUp(aWidth, aHeight, raw);
}

RgbaImage Screenshot::FromBottomUp(int aWidth, int aHeight, const std::vector<std::uint8_t>& aRgba)
{
    RgbaImage image;
    std::size_t row = static_cast<std::size_t>(aWidth) * 4;
    // A negative width makes row wrap to a huge value, but the sign tests come first and return
    // before it is used. A 2x2 picture needs 16 bytes: a shorter buffer gives an empty image, and
    // extra bytes are ignored.
    if (aWidth <= 0 || aHeight <= 0 || aRgba.size() < row * aHeight)
        return image;
    image.width = aWidth;
    image.height = aHeight;
    image.pixels.resize(row * aHeight);
    // With three rows, y = 0 copies source row 2 and y = 2 copies row 0.
    for (int y = 0; y < aHeight; ++y)
        std::memcpy(&image.pixels[row * y], &aRgba[row * (aHeight - 1 - y)], row);
    return image;
}

bool Screenshot::WritePng(const std::string& aPath, const RgbaImage& aImage)
{
    if (aImage.width <= 0 || aImage.height <= 0 ||
        stbi_write_png(aPath.c_str(), aImage.width, aImage.height, 4, aImage.pixels.data(), aImage.width * 4) == 0)
    {
        Log::Error("Screenshot: cannot write '" + aPath + "'");
        return false;
    }
    return true;
}

bool Screenshot::ReadPng(const std::string& aPath, RgbaImage& aImage)
{
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds, which the size computed
    // below relies on.
    unsigned char* data = stbi_load(aPath.c_str(), &width, &height, &channels, 4);
    if (data == nullptr)
    {
        Log::Warning("Screenshot: cannot read '" + aPath + "'");
        return false;
    }
    aImage.width = width;
    aImage.height = height;
    aImage.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

} // namespace vel
