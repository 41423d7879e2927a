/*
 * Poses the cockpit's moving parts and fills the dashboard from the car's state. Steering and
 * handbrake calls only store a pose, which Update writes to the transforms, while a gear shift
 * runs as a coroutine that swings the lever out and back over several frames. LateUpdate reads the
 * car's speed and then, when the dashboard is enabled, its revs and gear. Disabling stops running
 * lever throws before the levers are reset.
 */
#include "game/vehicle/controls/CarInteriorController.h"
#include "game/vehicle/controls/SpeedReadout.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/TextUtils.h"
#include "engine/render/scene/WorldText.h"
#include "game/vehicle/car/PlayerVehicleController.h"

namespace vel
{

namespace
{
// Time for one leg of a throw; out and back together take about 0.2 s.
constexpr float LEVER_THROW_SECONDS = 0.1f;

void Show(const Ref<GameObject>& aLamp, bool aOn)
{
    // SetActive is called only when the lamp's state really changes, so the per-frame calls from
    // UpdateDashboard cost just a comparison.
    if (GameObject* lamp = aLamp.Get(); lamp && lamp->ActiveSelf() != aOn)
        lamp->SetActive(aOn);
}
} // namespace

void CarInteriorController::Awake()
{
    if (!CarControl)
        CarControl = GetComponent<PlayerVehicleController>();
}

void CarInteriorController::OnEnable()
{
    // The resting rotation is read on the first enable only. Later enables must not take it again,
    // since a throw or OnDisable may have changed the lever's pose by then.
    if (!mRecorded)
    {
        mRecorded = true;
        if (Transform* lever = GearLever.Get())
        {
            mInitialGearLeverRotation = lever->LocalRotation();
            mUpGearLeverRotation = Quaternion::Euler(-GearMoveAngle, 0.0f, 0.0f);
            mDownGearLeverRotation = Quaternion::Euler(GearMoveAngle, 0.0f, 0.0f);
        }
    }
    mHandbrakeValue = 0.0f;
}

void CarInteriorController::OnDisable()
{
    // A throw left running would go on writing the lever's rotation after the reset below.
    StopAllCoroutines();
    mHandbrakeValue = 0.0f;
    if (Transform* handbrake = HandBrakeLever.Get())
        handbrake->SetLocalRotation(Quaternion::Identity());
    if (Transform* lever = GearLever.Get())
        lever->SetLocalRotation(Quaternion::Identity());
}

void CarInteriorController::SetSteer(float aSteer)
{
    if (IsLive())
        mTargetSteeringRotation = Quaternion::Euler(0.0f, 0.0f, SteeringWheelAngle * aSteer);
}

// Moves a share of the remaining gap on each call, so the lever eases instead of jumping. At 60
// frames per second the share is 15/60 = 0.25: pulling from 0 to 1 gives 0.25, then 0.4375.
void CarInteriorController::SetHandbrake(float aHandBrake)
{
    if (IsLive() && HandBrakeLever)
        mHandbrakeValue = Mathf::Lerp(mHandbrakeValue, aHandBrake, Time::DeltaTime() * 15.0f);
}

void CarInteriorController::ShiftGearUp()
{
    if (IsLive() && GearLever)
        StartCoroutine(ThrowLever(mUpGearLeverRotation));
}

void CarInteriorController::ShiftGearDown()
{
    if (IsLive() && GearLever)
        StartCoroutine(ThrowLever(mDownGearLeverRotation));
}

// aTarget is taken by value because the coroutine outlives the call that started it. The first leg
// starts from the lever's current rotation, so a shift made during another throw starts without a
// jump.
Routine CarInteriorController::ThrowLever(Quaternion aTarget)
{
    Transform* lever = GearLever.Get();
    if (lever == nullptr)
        co_return;
    const Quaternion from = lever->LocalRotation();
    for (const auto& [start, end] : {std::pair{from, aTarget}, std::pair{aTarget, mInitialGearLeverRotation}})
    {
        for (float t = 0.0f; t < LEVER_THROW_SECONDS; t += Time::DeltaTime())
        {
            // The lever is looked up again after each suspension, as it may have been destroyed
            // between frames.
            if (Transform* live = GearLever.Get())
                live->SetLocalRotation(Quaternion::Slerp(start, end, t / LEVER_THROW_SECONDS));
            co_await NextFrame{};
        }
    }
    // A leg ends before its fraction reaches 1: with 0.04 s frames, t runs 0, 0.04, 0.08 and stops
    // at 80%. This last write puts the lever exactly at rest.
    if (Transform* live = GearLever.Get())
        live->SetLocalRotation(mInitialGearLeverRotation);
}

float CarInteriorController::RpmFill(float aRpm) const
{
    if (aRpm > MidRpmValue)
        return MidRpmFillValue +
               (aRpm - MidRpmValue) * (MaxRpmFillValue - MidRpmFillValue) / (MaxRpmValue - MidRpmValue);
    return MinRpmFillValue +
           (aRpm - MinRpmValue) * (MidRpmFillValue - MinRpmFillValue) / (MidRpmValue - MinRpmValue);
}

void CarInteriorController::Update()
{
    if (Transform* wheel = SteeringWheel.Get())
        wheel->SetLocalRotation(mTargetSteeringRotation);
    if (Transform* handbrake = HandBrakeLever.Get())
        handbrake->SetLocalRotation(Quaternion::Euler(-mHandbrakeValue * HandBrakeAngle, 0.0f, 0.0f));
}

void CarInteriorController::LateUpdate()
{
    // Speed is kept up to date even with the dashboard off. UpdateDashboard uses the car without a
    // null check, so it may only be called after this one.
    PlayerVehicleController* car = CarControl.Get();
    if (car != nullptr)
        mSpeed = car->GetSpeed();
    if (DashboardEnabled && car != nullptr)
        UpdateDashboard();
}

void CarInteriorController::UpdateDashboard()
{
    PlayerVehicleController* car = CarControl.Get();
    mRPM = car->GetRPM();
    // Like a sprite's fill, the bar stays within 0..1 (kept off 0, where its scale would fold).
    if (Transform* bar = RpmSprite.Get())
        bar->SetLocalScale(Vector3(std::clamp(RpmFill(mRPM), 0.001f, 1.0f), 1.0f, 1.0f));
    if (WorldText* gear = GearLabel.Get())
        gear->SetText(car->GetGearStr());
    if (WorldText* speed = SpeedLabel.Get())
        speed->SetText(std::to_string(SpeedReadout(mSpeed)));
    // The lamps add up: at 6000 rpm with the default thresholds, the low and mid lamps are lit and
    // the high one is not.
    Show(LowRPMOn, mRPM > LowRPM);
    Show(MidRPMOn, mRPM > MidRPM);
    Show(HighRPMOn, mRPM > HighRPM);
}

} // namespace vel
