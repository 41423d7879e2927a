/*
 * Keeps a single record of the drawable screen, created on first use, that the getters read and
 * two setters change. Set stores size, density and scale, then changes the orientation if it
 * contradicts the new shape. SetOrientation stores its value unchecked, so a later Set can
 * override it.
 */
#include "engine/platform/Screen.h"

namespace vel
{

namespace
{

struct State
{
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    float pixelScale = 1.0f;
    EScreenOrientation orientation = EScreenOrientation::eLandscapeLeft;
};

State& S()
{
    static State state;
    return state;
}

} // namespace

int Screen::Width()
{
    return S().width;
}

int Screen::Height()
{
    return S().height;
}

float Screen::Dpi()
{
    return S().dpi;
}

EScreenOrientation Screen::Orientation()
{
    return S().orientation;
}

float Screen::PixelScale()
{
    return S().pixelScale;
}

void Screen::Set(int aWidth, int aHeight, float aDpi, float aPixelScale)
{
    S().width = aWidth > 0 ? aWidth : 1;
    S().height = aHeight > 0 ? aHeight : 1;
    S().dpi = aDpi > 0 ? aDpi : 96.0f;
    S().pixelScale = aPixelScale > 0 ? aPixelScale : 1.0f;
    // The size decides between landscape and portrait; the event pump tells which way round.
    bool portrait = S().orientation == EScreenOrientation::ePortrait ||
                    S().orientation == EScreenOrientation::ePortraitUpsideDown;
    // A square counts as landscape: 800x800 turns ePortrait into eLandscapeLeft. An orientation
    // that already fits is kept, so 1280x720 leaves eLandscapeRight alone.
    if (aWidth >= aHeight && portrait)
        S().orientation = EScreenOrientation::eLandscapeLeft;
    else if (aWidth < aHeight && !portrait)
        S().orientation = EScreenOrientation::ePortrait;
}

void Screen::SetOrientation(EScreenOrientation aOrientation)
{
    S().orientation = aOrientation;
}

} // namespace vel
