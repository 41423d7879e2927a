/*
 * Turns device input and on-screen buttons into smoothed car controls, then publishes the car's
 * figures on numbered output channels. Init must run first, since Update does nothing before it.
 * Each frame the steering rule is picked from platform and control mode, the pedals ease towards
 * their targets, and the car receives either these values or a holding set with extra braking.
 * Telemetry follows in the same frame, while a few flags and the score multiplier arrive through
 * events. Car and race interfaces are used only while their host components are alive.
 */
#include "game/vehicle/controls/IOManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Device.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/IGameManagerInterface.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/shell/output/OutputManager.h"
#include "game/shell/utils/ZQVFPS.h"

namespace vel
{

namespace
{

using EControllerType = Config::Game::Controllers::EControllerType;

// The stored mode packs the controller type over the automatic-throttle bit.
bool IsControllerType(int aMode, EControllerType aType)
{
    // Modes 2n and 2n + 1 share type n. The sign test is needed because integer division rounds
    // towards zero: -1 / 2 is 0 and would match type 0.
    return aMode >= 0 && aMode / 2 == static_cast<int>(aType);
}

using Channel = OutputManager::EOutputChannel;

// A function-local static is built on first use, so a source can be set at any time during
// start-up.
IOManager::DeviceInputSource& InputSource()
{
    static IOManager::DeviceInputSource sSource;
    return sSource;
}

bool MobilePlatform()
{
    const std::string_view platform = Device::PlatformName();
    return platform == "Android" || platform == "iOS";
}

IOManager::DeviceInput ReadEngineInput()
{
    IOManager::DeviceInput device;
    device.LeftArrow = Input::GetKey(EKeyCode::eLeftArrow);
    device.RightArrow = Input::GetKey(EKeyCode::eRightArrow);
    device.UpArrow = Input::GetKey(EKeyCode::eUpArrow);
    device.DownArrow = Input::GetKey(EKeyCode::eDownArrow);
    device.Q = Input::GetKey(EKeyCode::eQ);
    device.E = Input::GetKey(EKeyCode::eE);
    device.F = Input::GetKey(EKeyCode::eF);
    // These three report only the frame in which the key goes down, so holding C changes the
    // camera once. The keys above report true for as long as they are held.
    device.WDown = Input::GetKeyDown(EKeyCode::eW);
    device.DDown = Input::GetKeyDown(EKeyCode::eD);
    device.CDown = Input::GetKeyDown(EKeyCode::eC);
    device.AccelerationX = Input::Acceleration().x;
    device.Mobile = MobilePlatform();
    return device;
}

IOManager::DeviceInput ReadDevice()
{
    return InputSource() ? InputSource()() : ReadEngineInput();
}

} // namespace

void IOManager::SetDeviceInputSource(DeviceInputSource aSource)
{
    InputSource() = std::move(aSource);
}

// The raw interface pointers cannot tell whether their object still exists, so each is paired with
// a reference to its Behaviour. An interface that is not a Behaviour yields a null host and is
// treated as absent.
void IOManager::Init(IGameManagerInterface* aGMI, IVehicleControlInterface* aVCI, float aSensitivity,
                     int aControllerMode)
{
    mVehicleControlInterface = aVCI;
    mVehicleHost = dynamic_cast<Behaviour*>(aVCI);
    mGameManagerInterface = aGMI;
    mGameManagerHost = dynamic_cast<Behaviour*>(aGMI);
    mControlMode = aControllerMode;
    if (aVCI)
    {
        // The handlers capture nothing and go through the output singleton, so they do not depend
        // on this object's lifetime.
        aVCI->OnReverseLineEvent().Add([](bool aValue)
                                       { OutputManager::Instance().SetData(Channel::SIXTEEN, aValue); });
        aVCI->OnNitroAvailableEvent().Add([](bool aValue)
                                          { OutputManager::Instance().SetData(Channel::EIGHTEEN, aValue); });
        aVCI->OnHighSpeedEvent().Add([](bool aValue)
                                     { OutputManager::Instance().SetData(Channel::NINETEEN, aValue); });
    }
    if (aGMI)
        aGMI->OnScoreMultiplied().Add([](int aValue)
                                      { OutputManager::Instance().SetData(Channel::SEVENTEEN, aValue); });
    // Slope and constant stretch the range beyond the dead zone back to full scale: 0.005 maps to
    // about 0 and 1 maps to 1, so steering starts without a step.
    mAccelerationInputSlope = 1.0050251f;
    mAccelerationInputConstant = 0.0050251f;
    mAccelerationInputDeadzone = 0.005f;
    SetSensitivity(aSensitivity);
    mInputCalibration = PlayerData::Instance().InputCalibration();
    mInitiated = true;
    mMilageUnits = PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial;
}

void IOManager::SetSensitivity(float aSensitivity)
{
    // Maps a setting of 0 to 1 onto 0.1 to 0.9, so even the lowest setting still steers.
    mSensitivity = Mathf::Clamp(0.8f * aSensitivity + 0.1f, 0.1f, 0.9f);
}

// Disabling also forgets held buttons and the smoothed values, so nothing pressed beforehand
// carries over when input is enabled again. Enabling changes only the flag.
void IOManager::SetInputsEnabled(bool aVal)
{
    mInputsEnabled = aVal;
    if (aVal)
        return;
    mThrottleInput = mBrakeInput = mHandBrakeInput = mSteerInput = mOldSteerInput = 0.0f;
    mThrottleButtonPressed = mBrakeButtonPressed = mHandBrakeButtonPressed = mTurnLeftButtonPressed =
        mTurnRightButtonPressed = mShiftUpButtonPressed = mShiftDownButtonPressed = mSelectorButtonPressed =
            mNitroButtonPressed = false;
}

void IOManager::ChangeNextCamera()
{
    if (mGameManagerHost && mGameManagerInterface)
        mGameManagerInterface->ChangeCamera();
}

void IOManager::Update()
{
    if (!mInitiated)
        return;
    InputUpdate();
    OutputUpdate();
}

void IOManager::InputUpdate()
{
    const DeviceInput device = ReadDevice();
    if (device.Mobile)
    {
        // Tilt and button layouts compute the steering here. With other layouts on a mobile
        // device, mSteerInput keeps what SetSteer last stored.
        if (IsControllerType(mControlMode, EControllerType::eTilt))
        {
            const float a = device.AccelerationX + mInputCalibration;
            float b = 0.0f;
            if (a > mAccelerationInputDeadzone)
                b = a * mAccelerationInputSlope - mAccelerationInputConstant;
            else if (a < -mAccelerationInputDeadzone)
                b = a * mAccelerationInputSlope + mAccelerationInputConstant;
            // With a corrected tilt of 0.1 and sensitivity 0.5, b is about 0.095 and the target
            // about 0.53; starting from 0, this frame's steer is 60% of that, about 0.32.
            const float target = b * mSensitivity * 11.0f;
            mSteerInput = mOldSteerInput = Mathf::Lerp(mOldSteerInput, target, 0.6f);
        }
        else if (IsControllerType(mControlMode, EControllerType::eButtons))
        {
            // Left wins when both buttons are held.
            const float target = mTurnLeftButtonPressed ? -1.0f : (mTurnRightButtonPressed ? 1.0f : 0.0f);
            mSteerInput = mOldSteerInput = Mathf::Lerp(mOldSteerInput, target, mSensitivity * 0.175f);
        }
    }
    else if (mControlMode < static_cast<int>(EControllerType::eWheel) * 2)
    {
        // Every layout below the wheel's steers with the arrow keys on a desktop.
        float target = 0.0f;
        if (device.LeftArrow || mTurnLeftButtonPressed)
            target = -1.0f;
        else if (device.RightArrow || mTurnRightButtonPressed)
            target = 1.0f;
        // At sensitivity 0.5 each frame closes a tenth of the gap, so holding right gives 0.1,
        // 0.19, 0.271 and so on.
        mSteerInput = mOldSteerInput = Mathf::Lerp(mOldSteerInput, target, mSensitivity * 0.2f);
    }

    float throttleTarget = (device.UpArrow || mThrottleButtonPressed) ? 1.0f : 0.0f;
    const float brakeTarget = (device.DownArrow || mBrakeButtonPressed) ? 1.0f : 0.0f;
    const float handBrakeTarget = (device.Q || mHandBrakeButtonPressed) ? 1.0f : 0.0f;
    // A key asks for a shift only in the frame it goes down, while an on-screen button reads true
    // until it is released.
    const bool shiftUp = device.WDown || mShiftUpButtonPressed;
    const bool shiftDown = device.DDown || mShiftDownButtonPressed;
    const bool selector = device.E || mSelectorButtonPressed;
    const bool nitro = device.F || mNitroButtonPressed;
    if (device.CDown)
        ChangeNextCamera();
    // Nitro implies full throttle, even when the throttle itself is not pressed.
    if (nitro)
        throttleTarget = 1.0f;

    const float frame = Time::DeltaTime();
    // At 60 frames per second the throttle closes a fifth of its gap per frame and the brakes a
    // tenth.
    mThrottleInput = Mathf::Lerp(mThrottleInput, throttleTarget, frame * 12.0f);
    mBrakeInput = Mathf::Lerp(mBrakeInput, brakeTarget, frame * 6.0f);
    mHandBrakeInput = Mathf::Lerp(mHandBrakeInput, handBrakeTarget, frame * 6.0f);
    // Brakes ease in but let go at once; without this they would keep dragging for several frames
    // after release. The throttle eases both ways.
    if (brakeTarget == 0.0f)
        mBrakeInput = 0.0f;
    if (handBrakeTarget == 0.0f)
        mHandBrakeInput = 0.0f;

    // Smoothing has already run at this point, so the input values stay current even without a
    // car.
    IVehicleControlInterface* car = Vehicle();
    if (car == nullptr)
        return;
    if (mInputsEnabled)
    {
        car->SetThrottle(mThrottleInput);
        car->SetBrake(mBrakeInput);
        // Takes back the extra braking that the disabled branch applies, so the car can drive off
        // once input is enabled.
        car->SetExtraBrake(0.0f);
        car->SetHandBrake(mHandBrakeInput);
        car->SetSteer(mSteerInput);
        car->SetIncrementGear(shiftUp);
        car->SetDecrementGear(shiftDown);
        car->SetSelector(selector);
        car->UseNitro(nitro);
    }
    else
    {
        // With input disabled the car is held every frame: partial extra brake and all other
        // controls at zero or off.
        car->SetThrottle(0.0f);
        car->SetExtraBrake(0.8f);
        car->SetBrake(0.0f);
        car->SetHandBrake(0.0f);
        car->SetSteer(0.0f);
        car->SetIncrementGear(false);
        car->SetDecrementGear(false);
        car->SetAutoShiftGearFromThrottleAndBrake(false);
        car->SetSelector(false);
        car->UseNitro(false);
    }
}

void IOManager::OutputUpdate()
{
    IVehicleControlInterface* car = Vehicle();
    if (car == nullptr)
        return;
    OutputManager& out = OutputManager::Instance();
    const std::string gear = car->GetGearStr();
    float speed = car->GetSpeed();
    // Metres become kilometres, and with imperial units both figures are then divided by 1.6: a
    // speed of 160 is shown as 100.
    float distance = static_cast<float>(car->GetDistanceMeters()) / 1000.0f;
    if (mMilageUnits)
    {
        speed /= 1.6f;
        distance /= 1.6f;
    }
    // Without a live race controller, the remaining time and score are sent as zero and the car's
    // own figures still go out.
    const bool race = mGameManagerHost && mGameManagerInterface;
    out.SetData(Channel::ZERO, car->GetRPM());
    out.SetData(Channel::ONE, speed);
    out.SetData(Channel::TWO, gear);
    out.SetData(Channel::THREE, ZQVFPS::Instance().GetFPS());
    out.SetData(Channel::FOUR, race ? mGameManagerInterface->RemainingRaceTime() : 0.0f);
    out.SetData(Channel::FIVE, race ? mGameManagerInterface->Score() : 0);
    out.SetData(Channel::SIX, distance);
    out.SetData(Channel::SEVEN, car->GetInstantReverseLineSeconds());
    out.SetData(Channel::EIGHT, car->GetNitroLevel());
    out.SetData(Channel::NINE, car->GetInstantHighSpeedSeconds());
}

} // namespace vel
