/*
 * Guards the numeric settings of a light and keeps the light in the renderer's list while it is
 * enabled. A refused value logs a warning, returns false and leaves the old one.
 */
#include "engine/render/scene/Light.h"

#include "engine/core/Log.h"
#include "engine/render/renderer/RenderList.h"

namespace vel
{

bool Light::SetIntensity(float aIntensity)
{
    if (aIntensity < 0)
    {
        Log::Warning("Light: intensity cannot be negative");
        return false;
    }
    mIntensity = aIntensity;
    return true;
}

bool Light::SetRange(float aRange)
{
    // Negated so that NaN, which fails every comparison, is refused together with zero and
    // negatives.
    if (!(aRange > 0))
    {
        Log::Warning("Light: range must be positive");
        return false;
    }
    mRange = aRange;
    return true;
}

bool Light::SetSpotAngle(float aDegrees)
{
    if (!(aDegrees > 0 && aDegrees < 180))
    {
        Log::Warning("Light: spot angle must lie between 0 and 180 degrees");
        return false;
    }
    mSpotAngle = aDegrees;
    return true;
}

void Light::OnEnable()
{
    RenderList<Light>::Instance().Add(this);
}

void Light::OnDisable()
{
    RenderList<Light>::Instance().Remove(this);
}

} // namespace vel
