#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vel
{

// An RGBA8 picture, top row first (as files store them).
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Reads the frame drawn so far and writes PNG files.
class Screenshot
{
public:
    // The bound framebuffer of the current device, or an empty image without one.
    static RgbaImage Capture(int aWidth, int aHeight);
    // Flips GL's bottom-up rows to top-down.
    static RgbaImage FromBottomUp(int aWidth, int aHeight, const std::vector<std::uint8_t>& aRgba);
    // False (with one log line) when the file cannot be written.
    static bool WritePng(const std::string& aPath, const RgbaImage& aImage);
    static bool ReadPng(const std::string& aPath, RgbaImage& aImage);
};

} // namespace vel
