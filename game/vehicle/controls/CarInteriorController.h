#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace vel
{

class PlayerVehicleController;
class WorldText;

// The cockpit in the driver's view: turns the interior steering wheel with the car's steering,
// poses the handbrake and gear levers and drives the dashboard (revs bar, speed and gear
// texts on the dashboard's display, three rev lamps). The car enables it only in the driver's
// view.
class CarInteriorController : public Behaviour
{
public:
    // Set by the scene.
    Ref<PlayerVehicleController> CarControl;
    Ref<Transform> SteeringWheel;
    Ref<Transform> GearLever;
    Ref<Transform> HandBrakeLever;
    float GearMoveAngle = 8.0f;
    float SteeringWheelAngle = 47.0f;
    float HandBrakeAngle = 10.0f;
    bool DashboardEnabled = false;
    // The revs bar: its local x scale is the fill, 0 to 1.
    Ref<Transform> RpmSprite;
    // The dashboard's speed and gear texts.
    Ref<WorldText> SpeedLabel;
    Ref<WorldText> GearLabel;
    float MaxRpmValue = 8000.0f;
    float MinRpmValue = 100.0f;
    float MidRpmValue = 5500.0f;
    float MaxRpmFillValue = 0.75f;
    float MinRpmFillValue = 0.01f;
    float MidRpmFillValue = 0.41f;
    Ref<GameObject> LowRPMOn, MidRPMOn, HighRPMOn;
    float LowRPM = 4500.0f;
    float MidRPM = 5750.0f;
    float HighRPM = 6750.0f;

    // Without a scene car, the car on the same object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The dashboard reads the car once every update has moved it, as the screen's gauges do.
    void LateUpdate() override;

    void SetSteer(float aSteer);
    void SetHandbrake(float aHandBrake);
    void ShiftGearUp();
    void ShiftGearDown();

    // The revs bar's fill for aRpm: two straight segments bent at MidRpmValue.
    float RpmFill(float aRpm) const;
    float HandbrakeValue() const { return mHandbrakeValue; }

private:
    Routine ThrowLever(Quaternion aTarget);
    void UpdateDashboard();

    bool mRecorded = false;
    Quaternion mInitialGearLeverRotation = Quaternion::Identity();
    Quaternion mUpGearLeverRotation = Quaternion::Identity();
    Quaternion mDownGearLeverRotation = Quaternion::Identity();
    Quaternion mTargetSteeringRotation = Quaternion::Identity();
    float mHandbrakeValue = 0.0f;
    float mRPM = 0.0f;
    float mSpeed = 0.0f;
};

} // namespace vel
