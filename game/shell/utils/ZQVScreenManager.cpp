/*
 * Converts between pixels, inches and orthographic sizes, with inches resting on a density clamped
 * by GetDPI. The bounds are public and may be changed, but each minimum must stay at or below its
 * maximum for the clamps to be defined, and minDPI above zero keeps the divisions valid.
 */
#include "game/shell/utils/ZQVScreenManager.h"

#include "engine/platform/Screen.h"
#include "engine/render/scene/Camera.h"

#include <algorithm>

namespace vel
{

float ZQVScreenManager::GetDPI() const
{
    return std::clamp(Screen::Dpi(), minDPI, maxDPI);
}
int ZQVScreenManager::GetWidth(const Camera& aCamera) const
{
    return aCamera.PixelWidth();
}
int ZQVScreenManager::GetHeight(const Camera& aCamera) const
{
    return aCamera.PixelHeight();
}

Vector3 ZQVScreenManager::ConvertOthographicSizeToScreenPixels(const Vector3& aVector, const Camera& aCamera,
                                                               float aOrthographicSize) const
{
    if (!(aOrthographicSize > 0.0f) || !(aCamera.Aspect() > 0.0f))
        return aVector;
    // The view is twice the orthographic size high, and the aspect widens that for x. With size 5
    // and 720 pixels of height, a y of 1 becomes 72 pixels.
    return {aVector.x * aCamera.PixelWidth() / (2.0f * aOrthographicSize * aCamera.Aspect()),
            aVector.y * aCamera.PixelHeight() / (2.0f * aOrthographicSize), aVector.z};
}

Vector3 ZQVScreenManager::GetInchesFromScreenSpace(const Vector3& aVector) const
{
    const float dpi = GetDPI();
    return {aVector.x / dpi, aVector.y / dpi, aVector.z};
}

float ZQVScreenManager::getScreenWidthInches() const
{
    return static_cast<float>(Screen::Width()) / GetDPI();
}
float ZQVScreenManager::getScreenHeightInches() const
{
    return static_cast<float>(Screen::Height()) / GetDPI();
}

float ZQVScreenManager::CalcuateNeededOrthoGraphicSize(float aScreenSpacePixels,
                                                       float aScreenSpaceInches) const
{
    if (aScreenSpaceInches == 0.0f)
        return maxOrtho;
    const float inches = GetInchesFromScreenSpace(Vector3(0.0f, aScreenSpacePixels, 0.0f)).y;
    // At a density of 320, 320 pixels are 1 inch; for a wanted 2 inches on a screen 1080 high this
    // gives 1 / 2 * 0.5 * 1080 = 270, inside the default bounds.
    return std::clamp(inches / aScreenSpaceInches * 0.5f * static_cast<float>(Screen::Height()), minOrtho,
                      maxOrtho);
}

} // namespace vel
