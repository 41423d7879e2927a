#pragma once

namespace vel
{

enum class EScreenOrientation
{
    eLandscapeLeft,
    eLandscapeRight,
    ePortrait,
    ePortraitUpsideDown
};

// The drawable screen in pixels (high-DPI aware), its density and orientation. The
// window keeps it current; a headless run sets the size it pretends to have.
class Screen
{
public:
    static int Width();
    static int Height();
    static float Dpi();
    static EScreenOrientation Orientation();
    // Logical window size over drawable size, 1 on ordinary screens.
    static float PixelScale();

    static void Set(int aWidth, int aHeight, float aDpi, float aPixelScale = 1.0f);
    static void SetOrientation(EScreenOrientation aOrientation);
};

} // namespace vel
