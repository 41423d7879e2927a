#pragma once

#include "engine/math/Vector3.h"
#include "game/shell/singletons/ZQVSingletone.h"

namespace vel
{

class Camera;

// Conversions between screen pixels, inches and orthographic sizes, with the screen's
// density held within bounds.
class ZQVScreenManager : public ZQVSingletone<ZQVScreenManager>
{
public:
    float GetDPI() const;
    int GetWidth(const Camera& aCamera) const;
    int GetHeight(const Camera& aCamera) const;
    // The engine's cameras are perspective, so the orthographic size is given by the caller.
    Vector3 ConvertOthographicSizeToScreenPixels(const Vector3& aVector, const Camera& aCamera,
                                                 float aOrthographicSize) const;
    Vector3 GetInchesFromScreenSpace(const Vector3& aVector) const;
    float getScreenWidthInches() const;
    float getScreenHeightInches() const;
    float CalcuateNeededOrthoGraphicSize(float aScreenSpacePixels, float aScreenSpaceInches) const;

    float minDPI = 230.0f;
    float maxDPI = 320.0f;
    float minOrtho = 240.0f;
    float maxOrtho = 400.0f;
};

// A value shown as a range with limits in an editor; it has no effect at run time.
struct MinMaxRangeAttribute
{
    MinMaxRangeAttribute(float aMinLimit, float aMaxLimit) : minLimit(aMinLimit), maxLimit(aMaxLimit) {}
    float minLimit;
    float maxLimit;
};

} // namespace vel
