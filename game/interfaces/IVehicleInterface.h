#pragma once

namespace vel
{

// What a car shows the cars of its push chain: its speed and its mass.
class IVehicleInterface
{
public:
    virtual ~IVehicleInterface() = default;
    virtual float CurrentSpeedMs() const = 0;
    virtual void SetCurrentSpeedMs(float aSpeedMs) = 0;
    virtual float Mass() const = 0;
};

} // namespace vel
