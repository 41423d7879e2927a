#pragma once

#include "engine/math/Mathf.h"

namespace vel
{

// Critically damped follower of an angle in degrees, along the shorter arc.
class ZQVSmoothDampAngle
{
public:
    float SmoothDampAngle(float aCurrent, float aTarget, float aSmoothTime);
    float SmoothDampAngle(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed);
    float SmoothDampAngle(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed, float aDeltaTime)
    {
        return Mathf::SmoothDampAngle(aCurrent, aTarget, mRefVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
    }

private:
    float mRefVelocity = 0.0f;
};

} // namespace vel
