/*
 * Turns the current device's pixels into an image or a PNG. Write calls Capture, which reads raw
 * RGBA bytes and passes them to FromBottomUp; a failure travels back as an empty image, which
 * Write turns into false.
 */
#include "engine/render/renderer/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/device/RenderDevice.h"

#include <cstring>

namespace vel
{

Image Screenshot::Capture(int aWidth, int aHeight)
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

Image Screenshot::FromBottomUp(int aWidth, int aHeight, const std::vector<std::uint8_t>& aRgba)
{
    std::size_t row = static_cast<std::size_t>(aWidth) * 4;
    // A negative width wraps in row, but the sign tests return before row is used. A short buffer
    // would be read past its end below.
    if (aWidth <= 0 || aHeight <= 0 || aRgba.size() < row * aHeight)
        return {};
    std::vector<std::uint8_t> pixels(row * aHeight);
    // With three rows, image row 0 copies source row 2.
    for (int y = 0; y < aHeight; ++y)
        std::memcpy(&pixels[row * y], &aRgba[row * (aHeight - 1 - y)], row);
    return Image(aWidth, aHeight, std::move(pixels));
}

bool Screenshot::Write(const std::string& aPath, int aWidth, int aHeight)
{
    Image image = Capture(aWidth, aHeight);
    if (image.IsEmpty() || !image.WritePng(aPath))
    {
        Log::Error("Screenshot: cannot write '" + aPath + "'");
        return false;
    }
    return true;
}

} // namespace vel
