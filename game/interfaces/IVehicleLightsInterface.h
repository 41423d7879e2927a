#pragma once

namespace vel
{

// The head and tail lamps of a drivable car, as the road's tunnel switches turn them on and off
// (the player's car through its control interface, the opponent's puppet through this).
class IVehicleLightsInterface
{
public:
    virtual ~IVehicleLightsInterface() = default;
    virtual void SetLights(bool aOn) = 0;
};

} // namespace vel
