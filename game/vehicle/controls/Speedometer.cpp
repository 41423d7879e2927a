/*
 * Clamps the speed, keeps it for Speed() and turns the needle at once: by default 52.5 lands
 * halfway, at 0 degrees.
 */
#include "game/vehicle/controls/Speedometer.h"

#include "engine/math/Quaternion.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

void Speedometer::SetSpeed(float aSpeed)
{
    mSpeed = GaugeScale::Clamp(aSpeed, minSpeed, maxSpeed);
    const float ratio = GaugeScale::Ratio(maxAngle - minAngle, maxSpeed - minSpeed);
    if (Transform* pointer = gross.Get())
        pointer->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, minAngle + mSpeed * ratio));
}

} // namespace vel
