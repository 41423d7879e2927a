#pragma once

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace vel
{

// A critically damped smoother that keeps its velocity between calls.
class ZQVSmoothDamp
{
public:
    float SmoothDamp(float aCurrent, float aTarget, float aSmoothTime)
    {
        return Mathf::SmoothDamp(aCurrent, aTarget, mVelocity, aSmoothTime, Mathf::Infinity, Time::DeltaTime());
    }
    float SmoothDamp(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed, float aDeltaTime)
    {
        return Mathf::SmoothDamp(aCurrent, aTarget, mVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
    }
    float Velocity() const { return mVelocity; }

private:
    float mVelocity = 0.0f;
};

// The same for an angle in degrees, along the shorter arc.
class ZQVSmoothDampAngle
{
public:
    float SmoothDampAngle(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed, float aDeltaTime)
    {
        return Mathf::SmoothDampAngle(aCurrent, aTarget, mVelocity, aSmoothTime, aMaxSpeed, aDeltaTime);
    }

private:
    float mVelocity = 0.0f;
};

} // namespace vel
