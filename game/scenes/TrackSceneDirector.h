#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

class RoadManager;
class StandInPlayerVehicle;
class VehicleManager;

// Starts road and traffic around the placed car and keeps the world near the origin, until
// the race controller takes this over: subscribes the traffic to the road's events, initialises
// both, re-centres everything by -400 m once the car passes z 200, and keeps the camera behind
// the car.
class TrackSceneDirector : public Behaviour
{
public:
    Ref<RoadManager> Road;
    Ref<VehicleManager> Traffic;
    Ref<StandInPlayerVehicle> Player;
    Ref<Transform> CameraTransform;
    bool Recentre = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    int UpdatePriority() const override { return -100; }
};

} // namespace vel
