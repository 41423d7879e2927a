#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

class CameraController;
class GameManager;
class PlayerVehicleController;
class RoadManager;
class SkidmarkManager;
class VehicleManager;

// Starts road and traffic around the car and keeps the world near the origin, until the race
// controller takes this over: subscribes the traffic to the road's events, initialises both,
// starts the car on keys, re-centres everything by -400 m once the car passes z 200, and after
// a big crash clears the lanes around the car and drives on.
class TrackSceneDirector : public Behaviour
{
public:
    Ref<RoadManager> Road;
    Ref<VehicleManager> Traffic;
    Ref<PlayerVehicleController> Car;
    Ref<CameraController> Camera;
    Ref<GameManager> Race;
    Ref<SkidmarkManager> Skids;
    bool Recentre = true;
    float RespawnDelay = 2.0f;

    void Start() override;
    void Update() override;

    int UpdatePriority() const override { return -900; }

private:
    float mCrashedFor = 0.0f;
};

} // namespace vel
