/*
 * Supplies the current delta time, and an unlimited speed in the shortest form, before calling the
 * five-argument overload that updates the kept velocity.
 */
#include "game/shell/animation/ZQVSmoothDamp.h"

#include "engine/core/Time.h"

namespace vel
{

float ZQVSmoothDamp::SmoothDamp(float aCurrent, float aTarget, float aSmoothTime)
{
    return SmoothDamp(aCurrent, aTarget, aSmoothTime, Mathf::Infinity, Time::DeltaTime());
}

float ZQVSmoothDamp::SmoothDamp(float aCurrent, float aTarget, float aSmoothTime, float aMaxSpeed)
{
    return SmoothDamp(aCurrent, aTarget, aSmoothTime, aMaxSpeed, Time::DeltaTime());
}

} // namespace vel
