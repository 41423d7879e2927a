/*
 * Places a needle on a scale of three joined segments: Awake prepares one ratio for each, and
 * SetValue eases and clamps the value before AngleOf picks the segment.
 */
#include "game/vehicle/controls/AnalogGaugeThree.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

void AnalogGaugeThree::Awake()
{
    const float a1 = midAngle1 - minAngle, v1 = midValue1 - minValue;
    const float a2 = midAngle2 - midAngle1, v2 = midValue2 - midValue1;
    const GaugeScale::Segments segments = GaugeScale::Of(a1, v1, a2, v2);
    mRatio = segments.Ratio;
    mRatio2 = segments.Ratio2;
    // All three are 1 when either of the first two segments is empty.
    const bool empty = a1 == 0.0f || v1 == 0.0f || a2 == 0.0f || v2 == 0.0f;
    mRatio3 = empty ? 1.0f : GaugeScale::Ratio(maxAngle - midAngle2, maxValue - midValue2);
}

float AnalogGaugeThree::AngleOf(float aShown) const
{
    // Tested from the top down, so a value exactly on a mid point belongs to the segment above it.
    // With midValue2 80, midAngle2 200 and mRatio3 at 4, a value of 90 stands at 240 degrees.
    if (aShown >= midValue2)
        return midAngle2 + (aShown - midValue2) * mRatio3;
    if (aShown >= midValue1)
        return midAngle1 + (aShown - midValue1) * mRatio2;
    return minAngle + aShown * mRatio;
}

void AnalogGaugeThree::SetValue(float aValue)
{
    // Eases from the last shown value, except on the first call after enabling, which takes the
    // new one directly.
    mValue = mJump ? aValue : GaugeScale::Towards(mValue, aValue, MaxSpeed * Time::DeltaTime());
    mJump = false;
    mValue = GaugeScale::Clamp(mValue, minValue, maxValue);
    if (Transform* pointer = needle.Get())
        pointer->SetLocalRotation(Quaternion::Euler(0.0f, AngleOf(mValue), 0.0f));
}

} // namespace vel
