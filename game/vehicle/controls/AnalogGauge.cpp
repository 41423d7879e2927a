/*
 * Turns a value into a needle rotation: Awake works out the degrees per unit of each segment,
 * SetValue eases and clamps the value, and AngleOf maps it to an angle, so Awake has to run first.
 */
#include "game/vehicle/controls/AnalogGauge.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

void AnalogGauge::Awake()
{
    if (midAngle == GaugeScale::NO_MID)
    {
        mRatio = GaugeScale::Ratio(maxAngle - minAngle, maxValue - minValue);
        return;
    }
    const GaugeScale::Segments segments =
        GaugeScale::Of(midAngle - minAngle, midValue - minValue, maxAngle - midAngle, maxValue - midValue);
    mRatio = segments.Ratio;
    mRatio2 = segments.Ratio2;
}

float AnalogGauge::AngleOf(float aShown) const
{
    // The upper segment counts from the mid point: with midValue 50, midAngle 0 and mRatio2 at -2,
    // a value of 60 stands at -20 degrees.
    if (midAngle != GaugeScale::NO_MID && aShown >= midValue)
        return midAngle + (aShown - midValue) * mRatio2;
    return minAngle + (aShown - minValue) * mRatio;
}

void AnalogGauge::SetValue(float aValue)
{
    const float target = aValue * ValueMultiplier;
    mValue = mJump ? target : GaugeScale::Towards(mValue, target, MaxSpeed * Time::DeltaTime());
    mJump = false;
    mValue = GaugeScale::Clamp(mValue, minValue, maxValue);
    if (Transform* pointer = needle.Get())
        pointer->SetLocalRotation(Quaternion::Euler(0.0f, AngleOf(mValue), 0.0f));
}

} // namespace vel
