/*
 * Turns revs into a sprite's fill amount with no easing: on the default 0..105 scale, 52.5 gives a
 * fill of 0.5.
 */
#include "game/vehicle/controls/RPMMeterLinear.h"

#include "engine/ui/UISprite.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

void RPMMeterLinear::SetValue(float aValue)
{
    mValue = GaugeScale::Clamp(aValue, minValue, 2.0f * maxValue);
    const float ratio = GaugeScale::Ratio(maxAngle - minAngle, maxValue - minValue);
    if (UISprite* bar = needle.Get())
        bar->SetFillAmount(minAngle + mValue * ratio);
}

} // namespace vel
