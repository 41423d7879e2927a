#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vel
{

// Reads back what was drawn, as an Image (rows top to bottom) ready for WritePng.
class Screenshot
{
public:
    // The bound framebuffer of the current device; an empty image without one.
    static Image Capture(int aWidth, int aHeight);
    // Flips GL's bottom-up rows.
    static Image FromBottomUp(int aWidth, int aHeight, const std::vector<std::uint8_t>& aRgba);
    // Captures and writes; false (with one log line) when either fails.
    static bool Write(const std::string& aPath, int aWidth, int aHeight);
};

} // namespace vel
