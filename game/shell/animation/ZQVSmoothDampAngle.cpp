/*
 * Supplies the current delta time, and an unlimited speed in the shortest form, before calling the
 * five-argument overload that updates the kept angular velocity.
 */
#include "game/shell/animation/ZQVSmoothDampAngle.h"

#include "engine/core/Time.h"

namespace vel
{

float ZQVSmoothDampAngle::SmoothDampAngle(float aCurrent, float aTarget, float aSmoothTime)
{
    return SmoothDampAngle(aCurrent, aTarget, aSmoothTime, Mathf::Infinity, Time::DeltaTime());
}

float ZQVSmoothDampAngle::SmoothDampAngle(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed)
{
    return SmoothDampAngle(aCurrent, aTarget, aSmoothTime, aMaxSpeed, Time::DeltaTime());
}

} // namespace vel
