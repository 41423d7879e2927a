/*
 * Turns a traffic car's lamp switches into lens-flare brightness. The signal setters and the blink
 * clock change boolean states; AdjustBrightness later reads them, switches the flare groups and
 * scales them by camera distance. Awake has to record the authored brightness before Init, because
 * switching a group off writes zero into its flares. The mPrevious flags hold what was last
 * applied so that unchanged groups are skipped, and Init bypasses them to start from a known
 * state.
 */
#include "game/world/traffic/AIVehicleBackLights.h"

#include "engine/core/Time.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "game/data/GameScenario.h"
#include "game/world/environment/EnvManager.h"
#include "game/world/traffic/AIVehicle.h"

#include <cmath>

namespace vel
{

namespace
{
constexpr float BLINK_SECONDS = 0.6f;
}

void AIVehicleBackLights::Awake()
{
    Read(BackLights, mBackLightsInitial);
    Read(LeftSignals, mLeftSignalsInitial);
    Read(RightSignals, mRightSignalsInitial);
    Read(HeadLamps, mHeadLampsInitial);
    Init();
    EnvManager::Instance().Add(*this);
}

void AIVehicleBackLights::OnEnable()
{
    // Derives the lamps from the time of day again, since OnDisable clears switches but leaves
    // flares and planes as they were.
    Init();
    mAdjustmentEnabled = true;
}

void AIVehicleBackLights::OnDisable()
{
    mAdjustmentEnabled = false;
    mBrakeLightState = mLeftSignalSwitch = mRightSignalSwitch = mFlashorSwitch = false;
    mBlinkerState = mBlinkerOutput = mLongHeadLightState = false;
    mLeftSignalLampState = mRightSignalLampState = false;
}

void AIVehicleBackLights::Read(const std::vector<Ref<LensFlare>>& aFlares, std::vector<float>& aInitial)
{
    aInitial.clear();
    // A missing flare still gets an entry of 0, which keeps the two vectors matched by index for
    // Scale.
    for (const Ref<LensFlare>& flare : aFlares)
        aInitial.push_back(flare ? flare->Brightness() : 0.0f);
}

void AIVehicleBackLights::Init()
{
    mBackLightState = mBrakeLightState = mFlashorSwitch = false;
    mLeftSignalSwitch = mRightSignalSwitch = false;
    mShortHeadLightState = mLongHeadLightState = false;
    SetBlinkerState(false);
    SetLightPlanes();
    // Far mode holds until AdjustBrightness finds the car near the player, so the forced calls
    // below light at most two flares per group.
    mFarMode = true;
    const bool open = NeedToOpenLamps();
    mBackLightState = mShortHeadLightState = open;
    SetLightPlanes();
    SetBackLightFlares(open, true, true);
    SetHeadLampFlares(open, true, true);
    SetLeftSignalFlares(false, true);
    SetRightSignalFlares(false, true);
}

void AIVehicleBackLights::SetFlashor(bool aOn)
{
    mFlashorSwitch = aOn;
    // A turn signal that is still set keeps the blinker running, so ending the hazard flash does
    // not cancel it.
    SetBlinkerState(aOn || mLeftSignalSwitch || mRightSignalSwitch);
}

void AIVehicleBackLights::SetLeftSignal(bool aOn)
{
    mLeftSignalSwitch = aOn;
    // The two turn signals exclude each other: switching one on clears the other, while switching
    // one off leaves the other as it was.
    if (aOn)
        mRightSignalSwitch = false;
    SetBlinkerState(mFlashorSwitch || aOn || mRightSignalSwitch);
}

void AIVehicleBackLights::SetRightSignal(bool aOn)
{
    mRightSignalSwitch = aOn;
    if (aOn)
        mLeftSignalSwitch = false;
    SetBlinkerState(mFlashorSwitch || aOn || mLeftSignalSwitch);
}

void AIVehicleBackLights::SetBlinkerState(bool aOn)
{
    if (aOn)
    {
        // A running cycle is not restarted, so repeated calls cannot hold the lamps lit. A switch
        // changed mid-cycle reaches the lamps at the next Blink(true), up to 1.2 s later.
        if (mBlinkerState)
            return;
        mBlinkerState = true;
        Blink(true);
        return;
    }
    mBlinkerState = false;
    Blink(false);
}

// On begins a lit half: the switches are copied to the lamp states and the clock restarts. Off
// ends the blinking altogether, as it clears mBlinkerState too.
void AIVehicleBackLights::Blink(bool aOn)
{
    if (!aOn)
    {
        mBlinkerOutput = mBlinkerState = false;
        mLeftSignalLampState = mRightSignalLampState = false;
        return;
    }
    mBlinkerOutput = true;
    mLeftSignalLampState = mLeftSignalSwitch || mFlashorSwitch;
    mRightSignalLampState = mRightSignalSwitch || mFlashorSwitch;
    mBlinkClock = 0.0f;
}

// The blink runs on the frame clock: forty cars blinking through delayed calls would allocate
// every cycle of a race.
void AIVehicleBackLights::Update()
{
    if (!mBlinkerState)
        return;
    mBlinkClock += Time::UnscaledDeltaTime();
    // One cycle is 0.6 s lit and 0.6 s dark, and at 1.2 s Blink(true) starts the next.
    // mBlinkerOutput lets the change to dark run once per cycle.
    if (mBlinkClock >= 2.0f * BLINK_SECONDS)
        Blink(true);
    else if (mBlinkClock >= BLINK_SECONDS && mBlinkerOutput)
    {
        mLeftSignalLampState = mRightSignalLampState = false;
        mBlinkerOutput = false;
    }
}

void AIVehicleBackLights::SetLongHeadLightState(bool aOn)
{
    mLongHeadLightState = aOn;
    SetLightPlanes();
}

void AIVehicleBackLights::SetShortLamps(bool aOn)
{
    mShortHeadLightState = aOn;
    SetLightPlanes();
}

void AIVehicleBackLights::SetLightPlanes()
{
    if (GameObject* plane = HeadLightPlaneLong.Get())
        plane->SetActive(mLongHeadLightState);
    if (GameObject* plane = HeadLightPlaneShort.Get())
        plane->SetActive(mShortHeadLightState);
}

bool AIVehicleBackLights::NeedToOpenLamps()
{
    return GameScenario::Instance().TimeOfDayType() != GameScenario::ETimeOfDayType::eMORNING;
}

void AIVehicleBackLights::OpenLamps(bool aOpen)
{
    mShortHeadLightState = mBackLightState = aOpen;
    SetLightPlanes();
    const AIVehicle* car = Vehicle.Get();
    // Without a linked car the lamps are treated as far.
    const bool far = car == nullptr || !car->CloseToPlayerVehicle();
    SetBackLightFlares(aOpen, far, true);
    SetHeadLampFlares(aOpen, far, true);
}

void AIVehicleBackLights::SwitchGroup(const std::vector<Ref<LensFlare>>& aFlares, bool aEnabled,
                                      bool aFarMode)
{
    for (std::size_t i = 0; i < aFlares.size(); ++i)
    {
        LensFlare* flare = aFlares[i].Get();
        if (flare == nullptr)
            continue;
        if (!aEnabled)
            flare->SetBrightness(0.0f);
        // In far mode an enabled group lights just its first two entries: of four flares, 0 and 1
        // are on, 2 and 3 off. A null entry still uses up its index.
        flare->SetEnabled(aEnabled && aFarMode ? i < 2 : aEnabled);
    }
}

void AIVehicleBackLights::SetBackLightFlares(bool aEnabled, bool aFarMode, bool aIgnoreToggle)
{
    // The remembered flag covers on and off but not far mode, so a caller that changes aFarMode
    // must pass aIgnoreToggle for the number of lit flares to change.
    if (aEnabled == mPreviousBackLightFlareState && !aIgnoreToggle)
        return;
    SwitchGroup(BackLights, aEnabled, aFarMode);
    mPreviousBackLightFlareState = aEnabled;
}

void AIVehicleBackLights::SetHeadLampFlares(bool aEnabled, bool aFarMode, bool aIgnoreToggle)
{
    if (aEnabled == mPreviousHeadLampFlareState && !aIgnoreToggle)
        return;
    SwitchGroup(HeadLamps, aEnabled, aFarMode);
    mPreviousHeadLampFlareState = aEnabled;
}

void AIVehicleBackLights::SetLeftSignalFlares(bool aEnabled, bool aIgnoreToggle)
{
    if (aEnabled == mPreviousLeftSignalState && !aIgnoreToggle)
        return;
    SwitchGroup(LeftSignals, aEnabled, false);
    mPreviousLeftSignalState = aEnabled;
}

void AIVehicleBackLights::SetRightSignalFlares(bool aEnabled, bool aIgnoreToggle)
{
    if (aEnabled == mPreviousRightSignalState && !aIgnoreToggle)
        return;
    SwitchGroup(RightSignals, aEnabled, false);
    mPreviousRightSignalState = aEnabled;
}

// Brightness factor that falls from about 3.55 at the 0.8 m floor to about 0.014 at the 1000 m
// cap. The two pieces nearly meet at 13 m, 0.404 below against 0.406 above, so a car crossing that
// distance does not jump in brightness; change them together.
float AIVehicleBackLights::Curve(float aDistance)
{
    const float d = Mathf::Clamp(aDistance, 0.8f, 1000.0f);
    if (d > 13.0f)
        return 3.0f / std::pow(d, 0.78f);
    return 4.6f / std::pow(d + 0.5f, 0.78f) - 0.2f;
}

float AIVehicleBackLights::CheckDistance() const
{
    const Camera* camera = Camera::Main();
    // Keeps the last factor while there is no main camera.
    if (camera == nullptr)
        return mDistanceMultiplier;
    const Vector3 here = GetTransform()->Position();
    const Vector3 eye = camera->GetTransform()->Position();
    const float dz = std::fabs(here.z - eye.z);
    // From 50 m on, a sideways offset hardly counts: 10 m of it adds about 1 m to the true
    // distance.
    return Curve(dz >= 50.0f ? dz : Vector3::Distance(here, eye));
}

// Multiplies the recorded brightness, not the current one, so repeated calls do not compound. The
// shorter vector sets the end, so flares without a recorded value are left alone.
void AIVehicleBackLights::Scale(const std::vector<Ref<LensFlare>>& aFlares,
                                const std::vector<float>& aInitial, float aFactor)
{
    for (std::size_t i = 0; i < aFlares.size() && i < aInitial.size(); ++i)
        if (LensFlare* flare = aFlares[i].Get())
            flare->SetBrightness(aFactor * aInitial[i]);
}

void AIVehicleBackLights::AdjustBrightness()
{
    if (!mAdjustmentEnabled)
        return;
    mDistanceMultiplier = CheckDistance();
    const AIVehicle* car = Vehicle.Get();
    const bool close = car != nullptr && car->CloseToPlayerVehicle();
    // Taken before mFarMode is overwritten; it forces the switch when the car crosses the near
    // limit with its lamps already on.
    const bool farChanged = mFarMode != !close;
    mFarMode = !close;

    // Signals are switched with far mode off, so their full flare set is used at any distance.
    SetLeftSignalFlares(mLeftSignalLampState, false);
    if (mLeftSignalLampState)
        Scale(LeftSignals, mLeftSignalsInitial, mDistanceMultiplier);
    SetRightSignalFlares(mRightSignalLampState, false);
    if (mRightSignalLampState)
        Scale(RightSignals, mRightSignalsInitial, mDistanceMultiplier);

    // Far cars get 1.4 times the brightness. With the default brake multiplier, a far car braking
    // at 100 m shows 1.4 * 2.0 * 0.083, about 0.23 of its recorded value.
    const float nearFactor = close ? 1.0f : 1.4f;
    const float brake = mBrakeLightState ? BrakeLightMultiplier : 1.0f;
    const bool roadDirection = car == nullptr || !car->IsInverse();
    const bool behind = car != nullptr && car->BehindOfPlayerVehicle();
    // Tail and brake light share one flare group, so either state lights it. An oncoming car shows
    // it once it is behind the player.
    if ((mBackLightState || mBrakeLightState) && (roadDirection || behind))
    {
        SetBackLightFlares(true, mFarMode, farChanged);
        Scale(BackLights, mBackLightsInitial, nearFactor * brake * mDistanceMultiplier);
    }
    else
        SetBackLightFlares(false, mFarMode, false);

    const bool ahead = car != nullptr && car->FrontOfPlayerVehicle();
    // Head lamps are hidden on a car that goes along the road direction ahead of the player, as
    // its rear faces the player.
    if ((mShortHeadLightState || mLongHeadLightState) && !(roadDirection && ahead))
    {
        SetHeadLampFlares(true, mFarMode, farChanged);
        const float beam = mLongHeadLightState ? LongHeadLampMultiplier : 1.0f;
        Scale(HeadLamps, mHeadLampsInitial, nearFactor * beam * mDistanceMultiplier);
    }
    else
        SetHeadLampFlares(false, mFarMode, false);
}

} // namespace vel
