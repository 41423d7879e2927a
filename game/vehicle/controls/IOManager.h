#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/race/IGameManagerInterface.h"
#include "game/shell/OutputManager.h"
#include "game/shell/ZQVFPS.h"
#include "game/shell/ZQVSingleManager.h"

namespace vel
{

class IVehicleControlInterface;

// Stand-in for the input manager until the car subsystem lands: the calls the race makes, with
// the same signatures, keeping the button states and the enabled switch.
class IOManager : public ZQVSingleManager<IOManager>
{
public:
    void Init(IGameManagerInterface* aGMI, IVehicleControlInterface* /*aVCI*/, float aSensitivity, int aControllerMode)
    {
        mGameManagerInterface = aGMI;
        mGameManagerHost = dynamic_cast<Behaviour*>(aGMI);
        // The multiplier badge listens on channel 17.
        if (aGMI != nullptr)
            aGMI->OnScoreMultiplied().Add([](int aMultiplier) {
                OutputManager::Instance().SetData(OutputManager::EOutputChannel::SEVENTEEN, aMultiplier);
            });
        mSensitivity = aSensitivity;
        mControlMode = aControllerMode;
        mInitiated = true;
    }
    // The frame-rate meter is fed once a frame here, as the input manager does.
    void Update() override { ZQVFPS::Instance().GetFPS(); }
    void SetInputsEnabled(bool aVal)
    {
        mInputsEnabled = aVal;
        if (!aVal)
            mThrottleButtonPressed = mBrakeButtonPressed = mHandBrakeButtonPressed = mTurnLeftButtonPressed =
                mTurnRightButtonPressed = mShiftUpButtonPressed = mShiftDownButtonPressed = mSelectorButtonPressed =
                    mNitroButtonPressed = false;
    }
    void SetSteer(float aInput) { mSteerInput = aInput; }
    float SteerInput() const { return mSteerInput; }
    void ChangeNextCamera()
    {
        if (mGameManagerHost && mGameManagerInterface)
            mGameManagerInterface->ChangeCamera();
    }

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

    float Sensitivity() const { return mSensitivity; }
    bool InputsEnabled() const { return mInputsEnabled; }
    bool Initiated() const { return mInitiated; }
    int ControlMode() const { return mControlMode; }

private:
    IGameManagerInterface* mGameManagerInterface = nullptr;
    Ref<Behaviour> mGameManagerHost;
    bool mThrottleButtonPressed = false, mBrakeButtonPressed = false, mHandBrakeButtonPressed = false,
         mTurnLeftButtonPressed = false, mTurnRightButtonPressed = false, mShiftUpButtonPressed = false,
         mShiftDownButtonPressed = false, mSelectorButtonPressed = false, mNitroButtonPressed = false;
    bool mInitiated = false;
    bool mInputsEnabled = false;
    int mControlMode = 1;
    float mSensitivity = 0.5f;
    float mSteerInput = 0.0f;
};

} // namespace vel
