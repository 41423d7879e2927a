#pragma once

#include "engine/math/Mathf.h"

namespace vel
{

// Critically damped follower that keeps its own velocity between calls.
class ZQVSmoothDamp
{
public:
    float SmoothDamp(float aCurrent, float aTarget, float aSmoothTime);
    float SmoothDamp(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed);
    float SmoothDamp(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed, float aDeltaTime)
    {
        return Mathf::SmoothDamp(aCurrent, aTarget, mRefVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
    }

private:
    float mRefVelocity = 0.0f;
};

} // namespace vel
