#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/singletons/ZQVSingleManager.h"

namespace vel
{

class IGameManagerInterface;
class IVehicleControlInterface;

// The race scene's driving input and telemetry: turns tilt, on-screen buttons, the on-screen
// wheel and keys into the car's controls, and pushes the car's figures to the output bus.
class IOManager : public ZQVSingleManager<IOManager>
{
public:
    // What the device offers this frame: held keys, keys that went down, the accelerometer.
    struct DeviceInput
    {
        bool LeftArrow = false, RightArrow = false, UpArrow = false, DownArrow = false;
        bool Q = false, E = false, F = false;
        bool WDown = false, DDown = false, CDown = false;
        // Sideways device acceleration in g.
        float AccelerationX = 0.0f;
        // Android or iOS: steering by tilt or buttons, never by the arrow keys.
        bool Mobile = false;
    };
    using DeviceInputSource = std::function<DeviceInput()>;
    // The device reader; by default (an empty source) the engine's input.
    static void SetDeviceInputSource(DeviceInputSource aSource);

    void Init(IGameManagerInterface* aGMI, IVehicleControlInterface* aVCI, float aSensitivity,
              int aControllerMode);
    void SetSensitivity(float aSensitivity);
    void SetInputsEnabled(bool aVal);
    void SetSteer(float aInput) { mSteerInput = aInput; }
    void ChangeNextCamera();
    void Update() override;

    void OnThrottlePressed() { mThrottleButtonPressed = true; }
    void OnThrottleReleased() { mThrottleButtonPressed = false; }
    void OnBrakePressed() { mBrakeButtonPressed = true; }
    void OnBrakeReleased() { mBrakeButtonPressed = false; }
    void OnHandBrakePressed() { mHandBrakeButtonPressed = true; }
    void OnHandBrakeReleased() { mHandBrakeButtonPressed = false; }
    void OnTurnLeftPressed() { mTurnLeftButtonPressed = true; }
    void OnTurnLeftReleased() { mTurnLeftButtonPressed = false; }
    void OnTurnRightPressed() { mTurnRightButtonPressed = true; }
    void OnTurnRightReleased() { mTurnRightButtonPressed = false; }
    void OnShiftUpButtonPressed() { mShiftUpButtonPressed = true; }
    void OnShiftUpButtonReleased() { mShiftUpButtonPressed = false; }
    void OnShiftDownButtonPressed() { mShiftDownButtonPressed = true; }
    void OnShiftDownButtonReleased() { mShiftDownButtonPressed = false; }
    void OnSelectorButtonPressed() { mSelectorButtonPressed = true; }
    void OnSelectorButtonReleased() { mSelectorButtonPressed = false; }
    void OnNitroButtonPressed() { mNitroButtonPressed = true; }
    void OnNitroButtonReleased() { mNitroButtonPressed = false; }

    float ThrottleInput() const { return mThrottleInput; }
    float BrakeInput() const { return mBrakeInput; }
    float HandBrakeInput() const { return mHandBrakeInput; }
    float SteerInput() const { return mSteerInput; }
    float Sensitivity() const { return mSensitivity; }
    bool InputsEnabled() const { return mInputsEnabled; }
    bool Initiated() const { return mInitiated; }
    int ControlMode() const { return mControlMode; }

private:
    IVehicleControlInterface* Vehicle() const { return mVehicleHost ? mVehicleControlInterface : nullptr; }
    void InputUpdate();
    void OutputUpdate();

    // The car and the race controller, read only while their components are alive.
    IVehicleControlInterface* mVehicleControlInterface = nullptr;
    Ref<Behaviour> mVehicleHost;
    IGameManagerInterface* mGameManagerInterface = nullptr;
    Ref<Behaviour> mGameManagerHost;
    bool mScreenLogEnabled = true;
    float mThrottleInput = 0.0f;
    float mBrakeInput = 0.0f;
    float mHandBrakeInput = 0.0f;
    float mSteerInput = 0.0f;
    float mOldSteerInput = 0.0f;
    bool mThrottleButtonPressed = false, mBrakeButtonPressed = false, mHandBrakeButtonPressed = false,
         mTurnLeftButtonPressed = false, mTurnRightButtonPressed = false, mShiftUpButtonPressed = false,
         mShiftDownButtonPressed = false, mSelectorButtonPressed = false, mNitroButtonPressed = false;
    bool mInitiated = false;
    bool mInputsEnabled = false;
    int mControlMode = 1;
    float mSensitivity = 0.5f;
    float mAccelerationInputSlope = 0.0f;
    float mAccelerationInputConstant = 0.0f;
    float mAccelerationInputDeadzone = 0.0f;
    float mInputCalibration = 0.0f;
    bool mMilageUnits = false;
};

} // namespace vel
