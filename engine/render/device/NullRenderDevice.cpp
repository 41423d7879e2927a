/*
 * Keeps the last clear colour as four bytes and fills every readback with it, so draws never show
 * in the pixels.
 */
#include "engine/render/device/NullRenderDevice.h"

#include <algorithm>

namespace vel
{

namespace
{

std::uint8_t ToByte(float aValue)
{
    // Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 127.5,
    // then 128.
    return static_cast<std::uint8_t>(std::clamp(aValue, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void NullRenderDevice::Clear(bool aColor, bool, float aR, float aG, float aB, float aA)
{
    if (!aColor)
        return;
    mClear[0] = ToByte(aR);
    mClear[1] = ToByte(aG);
    mClear[2] = ToByte(aB);
    mClear[3] = ToByte(aA);
}

bool NullRenderDevice::ReadPixels(int, int, int aWidth, int aHeight, std::vector<std::uint8_t>& aRgba)
{
    if (aWidth <= 0 || aHeight <= 0)
        return false;
    aRgba.resize(static_cast<std::size_t>(aWidth) * aHeight * 4);
    for (std::size_t i = 0; i < aRgba.size(); i += 4)
        std::copy(mClear, mClear + 4, aRgba.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

} // namespace vel
