#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace vel
{

class IVehicleInterface;
class RoadInfo;

// Stand-in for the traffic manager until the road subsystem lands: the calls the race makes,
// with the same signatures; it keeps the pause and camera switches.
class VehicleManager : public Behaviour
{
public:
    void Init(Transform* /*aPlayerVehicle*/, IVehicleInterface* /*aPlayerVehicleInterface*/,
              Transform* /*aOpponent*/ = nullptr)
    {
        mInitiated = true;
    }
    static void SetPlayerVehicleCrashedQuery(std::function<bool()> /*aQuery*/) {}
    static void SetRaceDeltaTimeSource(std::function<float()> /*aSource*/) {}
    void OnRoadCreated(RoadInfo& /*aInfo*/) {}
    void OnRoadWillDelete(RoadInfo& /*aInfo*/) {}
    void ShiftVehicles(float /*aDistance*/) {}
    void DeleteVehicles(const Vector3& /*aRefereancePos*/, const std::vector<int>& /*aLinesToDelete*/,
                        int /*aForwardDistance*/, int /*aBackwardDistance*/)
    {
    }
    void SetCameraMode(int aCameraMode) { mCameraMode = aCameraMode; }
    void SetPausedState(bool aPaused) { mPaused = aPaused; }
    bool Initiated() const { return mInitiated; }

private:
    int mCameraMode = 0;
    bool mPaused = false;
    bool mInitiated = false;
};

} // namespace vel
