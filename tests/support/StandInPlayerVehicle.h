#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/interfaces/IVehicleInterface.h"

namespace vel
{

// The player car of the road and traffic tests: a box on the player-car layer that drives
// straight along +z at a set speed and can be put on a lane. Traffic and road streaming only
// need its transform, speed and mass.
class StandInPlayerVehicle : public Behaviour, public IVehicleInterface
{
public:
    float SpeedMs = 27.8f;
    float VehicleMass = 1400.0f;
    bool Crashed = false;

    float CurrentSpeedMs() const override { return SpeedMs; }
    void SetCurrentSpeedMs(float aSpeedMs) override { SpeedMs = aSpeedMs; }
    float Mass() const override { return VehicleMass; }

    void Update() override;

    // Builds the car object (collider, body) at the position.
    static StandInPlayerVehicle* Create(const Vector3& aPosition);
};

} // namespace vel
