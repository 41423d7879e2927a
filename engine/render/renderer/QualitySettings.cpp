/*
 * Keeps one process-wide quality level, 0 or 1, and derives the light limit from it; a refused
 * level leaves the one in force untouched.
 */
#include "engine/render/renderer/QualitySettings.h"

#include "engine/core/Log.h"

namespace vel
{

namespace
{

int gQuality = 1;

} // namespace

int QualitySettings::Level()
{
    return gQuality;
}

bool QualitySettings::SetLevel(int aLevel)
{
    if (aLevel != 0 && aLevel != 1)
    {
        Log::Warning("QualitySettings: the levels are 0 and 1");
        return false;
    }
    gQuality = aLevel;
    return true;
}

int QualitySettings::MaxPixelLights()
{
    return gQuality == 0 ? 0 : 4;
}

} // namespace vel
