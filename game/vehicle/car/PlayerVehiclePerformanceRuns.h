#pragma once

#include "game/data/VehiclePerformanceData.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/look/WheelController.h"

namespace vel
{

class PlayerVehicleController;

// The garage's and the race set-up's performance runs: the car's own motion steps driven
// flat out and braked on the spot, measured, and the car handed back exactly as found.
class PlayerVehiclePerformanceRuns
{
public:
    // Everything a run touches.
    struct Snapshot
    {
        bool AutomaticTransmission, AwakeMode;
        int CurrentGear;
        float InputThrottle, InputBrake, CurrentSpeedMs, CurrentSpeed, CurrentAcceleration;
        float CurrentLateralSpeed, OldLateralSpeed, CurrentLateralAcceleration;
        float TotalHighSpeedSeconds, InstantHighSpeedSeconds, MaxReachedSpeed;
        bool BrakeLights;
        EngineSimulator::Snapshot Engine;
        WheelController::Snapshot Wheels;
        float WheelRadius;
    };

    static Snapshot TakeSnapshot(const PlayerVehicleController& aCar);
    static void RestoreSnapshot(PlayerVehicleController& aCar, const Snapshot& aSnapshot);

    // 50 to 150 km/h (and 30 to 95 mph), the top speed and 150 to 50 km/h braking.
    static VehiclePerformanceData PerformanceSimulation(PlayerVehicleController& aCar, float aDT,
                                                        float aMaxSeconds);
    // Seconds to each mark distance from the speed floor.
    static VehiclePerformanceData CarrierPerformanceSimulation(PlayerVehicleController& aCar, float aDT);
};

} // namespace vel
