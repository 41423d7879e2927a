#pragma once

#include "engine/core/Behaviour.h"
#include "game/vehicle/controls/IOManager.h"

namespace vel
{

// Stand-in for the on-screen steering wheel until the car subsystem's controls land: the
// race only centres it, which writes a straight steer into the input manager.
class UISteeringWheel : public Behaviour
{
public:
    void Reset()
    {
        mAngle = 0.0f;
        IOManager::Instance().SetSteer(0.0f);
    }
    float Angle() const { return mAngle; }

private:
    float mAngle = 0.0f;
};

} // namespace vel
