/*
 * Drives a car's lamps from a few on/off flags: head lights, tail lights, brake, high beam and
 * park lights. Each switching method compares the request with the flags, then updates the lamp
 * materials, the single spot light, the flares and the light planes together. Switching a flare on
 * doesn't give it brightness; AdjustBrightness does that, scaling the values stored in Awake by
 * camera distance and viewing side. Tail and brake lights share one material and one set of
 * flares, so their methods check each other's flag before dimming anything.
 */
#include "game/vehicle/look/PlayerVehicleLightController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LensFlare.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/data/Config.h"
#include "game/data/GameUtils.h"
#include "game/world/environment/EnvManager.h"

#include <cmath>

namespace vel
{

namespace
{
// The head lamps look this far down at the road.
constexpr float SPOT_PITCH = 15.0f;
// Multiplied once into the stored front flare brightness in Awake, outside the garage only: a
// flare set to 2.0 is kept as 3.0.
constexpr float RACE_HEAD_FLARE_GAIN = 1.5f;

void Switch(const std::vector<Ref<LensFlare>>& aFlares, bool aEnabled)
{
    for (const Ref<LensFlare>& entry : aFlares)
        if (LensFlare* flare = entry.Get())
        {
            // A flare is left at zero when switched off, so on being enabled again it stays dark
            // until AdjustBrightness scales it, instead of flashing at an outdated brightness.
            if (!aEnabled)
                flare->SetBrightness(0.0f);
            flare->SetEnabled(aEnabled);
        }
}

void Scale(const std::vector<Ref<LensFlare>>& aFlares, const std::vector<float>& aInitial, float aFactor)
{
    // Both lists are matched by index and the loop stops at the shorter one, so a flare without a
    // stored brightness is left alone.
    for (std::size_t i = 0; i < aFlares.size() && i < aInitial.size(); ++i)
        if (LensFlare* flare = aFlares[i].Get())
            flare->SetBrightness(aFactor * aInitial[i]);
}
} // namespace

void PlayerVehicleLightController::Awake()
{
    // Has to be known before the front flare values are stored and before Init chooses the
    // materials.
    mIsGarageScene = Config::GameUtils::IsGarageScene();
    // The brightness must be read before Init, which switches the flares off and sets them to
    // zero. An empty reference still stores a 0 so that the indices keep matching.
    for (const Ref<LensFlare>& flare : BackLightsLensFlare)
        mBackLightsFlareInitial.push_back(flare ? flare->Brightness() : 0.0f);
    for (const Ref<LensFlare>& flare : FrontLightsLensFlare)
        mFrontLightsFlareInitial.push_back((flare ? flare->Brightness() : 0.0f) *
                                           (mIsGarageScene ? 1.0f : RACE_HEAD_FLARE_GAIN));
    if (Camera* camera = Camera::Main())
        mMainCameraTransform = camera->GetTransform();
    Init();
    // Registered last, when the stored brightness and the lamp state are ready for
    // AdjustBrightness.
    EnvManager::Instance().Add(*this);
}

void PlayerVehicleLightController::OnEnable()
{
    Init();
    // Must follow Init, whose flare calls clear these flags. Lamps that are off still get no
    // brightness, since AdjustBrightness checks the lamp flags as well.
    mBackLightFlareAdjustmentEnabled = mFrontLightFlareAdjustmentEnabled = mAdjustmentEnabled = true;
}

void PlayerVehicleLightController::OnDisable()
{
    mBackLightFlareAdjustmentEnabled = mFrontLightFlareAdjustmentEnabled = mAdjustmentEnabled = false;
}

void PlayerVehicleLightController::Init()
{
    // The garage lights the shared materials; a race car lights its own copies.
    if (MeshRenderer* back = BackLightsRenderer.Get())
        BackLightsMaterial = mIsGarageScene ? back->SharedMaterial() : back->GetMaterial();
    if (MeshRenderer* front = FrontLightsRenderer.Get())
        FrontLightsMaterial = mIsGarageScene ? front->SharedMaterial() : front->GetMaterial();
    // With these flags cleared, the brake, head light and selector calls below find nothing to
    // switch off, so the spot, materials and flares are turned off directly. The park flag is not
    // cleared here: SetParkLights(false) needs its old value to notice a change.
    mBackLightState = mBrakeLightState = mHeadlightState = mSelectorState = false;
    SpotOff();
    SetFront(0.0f);
    SetBack(BackLightDefaultIntensity);
    SetParkLights(false);
    SetBrakeLights(false);
    SetLights(false);
    SetSelector(false);
    SetLightPlanes();
    SetBackLightFlares(false);
    SetFrontLightFlares(false);
    // The garage shows its car with park lights on. This works on a repeated Init too, because the
    // flag was brought back to false above; otherwise the call would return early and leave the
    // lamps dark.
    if (mIsGarageScene)
        SetParkLights(true);
}

void PlayerVehicleLightController::SetFront(float aIntensity)
{
    if (FrontLightsMaterial)
        FrontLightsMaterial->SetFloat("_Intensity", aIntensity);
}

void PlayerVehicleLightController::SetBack(float aIntensity)
{
    if (BackLightsMaterial)
        BackLightsMaterial->SetFloat("_Intensity", aIntensity);
}

void PlayerVehicleLightController::LowBeam()
{
    if (Light* spot = HeadLightSource.Get())
    {
        // Both beams use the same spot light, so each writes range, intensity and angle in full
        // and nothing of the other beam remains.
        spot->SetEnabled(true);
        spot->SetRange(ShortLightRange);
        spot->SetIntensity(ShortLightInensity);
        spot->SetSpotAngle(ShortLightSpotAngle);
        spot->GetTransform()->SetLocalRotation(Quaternion::Euler(SPOT_PITCH, 0.0f, 0.0f));
    }
}

void PlayerVehicleLightController::HighBeam()
{
    if (Light* spot = HeadLightSource.Get())
    {
        spot->SetEnabled(true);
        spot->SetRange(LongLightRange);
        spot->SetIntensity(LongLightInensity);
        spot->SetSpotAngle(LongLightSpotAngle);
        spot->GetTransform()->SetLocalRotation(Quaternion::Euler(SPOT_PITCH, 0.0f, 0.0f));
    }
}

void PlayerVehicleLightController::SpotOff()
{
    if (Light* spot = HeadLightSource.Get())
        spot->SetEnabled(false);
}

void PlayerVehicleLightController::SetBackLightFlares(bool aEnabled)
{
    Switch(BackLightsLensFlare, aEnabled);
    mBackLightFlareAdjustmentEnabled = aEnabled;
    // The common flag stays up while either group needs scaling, so turning off the tail flares
    // does not stop the head lamp flares.
    mAdjustmentEnabled = aEnabled || mFrontLightFlareAdjustmentEnabled;
}

void PlayerVehicleLightController::SetFrontLightFlares(bool aEnabled)
{
    Switch(FrontLightsLensFlare, aEnabled);
    mFrontLightFlareAdjustmentEnabled = aEnabled;
    mAdjustmentEnabled = aEnabled || mBackLightFlareAdjustmentEnabled;
}

void PlayerVehicleLightController::SetLightPlanes()
{
    if (Transform* plane = HeadLightPlaneLong.Get())
        plane->GetGameObject()->SetActive(mSelectorState);
    // The short plane shows with either beam and the long one with the high beam only: low beam
    // gives short alone, high beam gives both.
    if (Transform* plane = HeadLightPlaneShort.Get())
        plane->GetGameObject()->SetActive(mSelectorState || mHeadlightState);
}

void PlayerVehicleLightController::SetLights(bool aOn)
{
    bool changed = false;
    if (aOn)
    {
        if (!mHeadlightState)
        {
            LowBeam();
            SetFront(FrontLightIntensity);
            SetFrontLightFlares(true);
            changed = true;
        }
        // A tail lamp that is already lit is left as it is, so turning the lights on while braking
        // keeps the brake glow of 1.5 instead of dropping it to 1.1. The flags are still set, and
        // SetBrakeLights reads them on release.
        if (mBackLightState || mBrakeLightState)
        {
            mHeadlightState = mBackLightState = true;
            if (!changed)
                return;
        }
        else
        {
            SetBack(BackLightIntensity);
            SetBackLightFlares(true);
            mHeadlightState = mBackLightState = true;
        }
    }
    else
    {
        if (mHeadlightState)
        {
            SpotOff();
            SetFront(0.0f);
            SetFrontLightFlares(false);
            changed = true;
        }
        // While the brake is held, only the flags are cleared and the glow stays. Releasing the
        // brake then finds mBackLightState false and takes the lamp down to its default intensity.
        if (!mBackLightState || mBrakeLightState)
        {
            mHeadlightState = mBackLightState = false;
            if (!changed)
                return;
        }
        else
        {
            SetBack(BackLightDefaultIntensity);
            SetBackLightFlares(false);
            mHeadlightState = mBackLightState = false;
        }
    }
    SetLightPlanes();
}

void PlayerVehicleLightController::SetBrakeLights(bool aOn)
{
    if (aOn && !mBrakeLightState)
    {
        SetBack(BrakeLightIntensity);
        SetBackLightFlares(true);
    }
    else if (!aOn && mBrakeLightState)
    {
        // Releasing the brake falls back to the tail light level: with the default values, 1.5
        // goes to 1.1 when the tail lights are on, or to 0 with the flares off when they are not.
        SetBack(mBackLightState ? BackLightIntensity : BackLightDefaultIntensity);
        if (!mBackLightState)
            SetBackLightFlares(false);
    }
    mBrakeLightState = aOn;
}

void PlayerVehicleLightController::SetSelector(bool aOn)
{
    if (aOn)
    {
        if (mSelectorState)
            return;
        HighBeam();
        SetFront(FrontLightIntensity);
        mSelectorState = true;
    }
    else
    {
        if (!mSelectorState)
            return;
        // Leaving high beam returns to whatever the head light flag asks for: low beam if the
        // lights are on, darkness if not.
        if (!mHeadlightState)
        {
            SpotOff();
            SetFront(0.0f);
        }
        else
        {
            LowBeam();
            SetFront(FrontLightIntensity);
        }
        mSelectorState = false;
    }
    SetLightPlanes();
}

void PlayerVehicleLightController::SetParkLights(bool aOn)
{
    // Repeated calls do nothing, so they don't turn off a spot light that was lit in the meantime.
    if (aOn == mParkLightsState)
        return;
    SpotOff();
    SetFront(aOn ? FrontLightIntensity : 0.0f);
    SetBack(aOn ? BackLightIntensity : BackLightDefaultIntensity);
    SetBackLightFlares(aOn);
    SetFrontLightFlares(aOn);
    mParkLightsState = aOn;
    SetLightPlanes();
}

void PlayerVehicleLightController::ChangeLayersForOpponent()
{
    // Limits the opponent's spot to road, barrier and tunnel layers; objects on other layers take
    // no light from it.
    if (Light* spot = HeadLightSource.Get())
        spot->SetCullingMask(Config::Layers::RoadLayerMask() | Config::Layers::RoadBarrierLayerMask() |
                             Config::Layers::TunnelLayerMask());
}

float PlayerVehicleLightController::Curve(float aDistance, bool aGarage)
{
    // The lower bound keeps the power term finite when the camera sits on the car. The two
    // formulas nearly meet at 10, with about 0.50 on both sides; at 5 the near one gives about
    // 1.14 against 0.85, so race flares are stronger close up.
    const float d = Mathf::Clamp(aDistance, 0.8f, 1000.0f);
    if (d > 10.0f || aGarage)
        return 3.0f / std::pow(d, 0.78f);
    return 8.0f / std::pow(d + 1.7f, 0.78f) - 0.67f;
}

float PlayerVehicleLightController::Facing(bool aFront) const
{
    // Flares are not hidden by the body, so a lamp that looks away from the camera stays dark:
    // no head-lamp glow over the roof in the chase view, none on the hood from the driver's seat.
    const Transform* camera = mMainCameraTransform.Get();
    if (camera == nullptr || mIsGarageScene)
        return 1.0f;
    // The camera's offset is projected on the car's forward axis and fades over 2 units beyond
    // each end. With a LampSpan of 4, a camera 6 behind gives 1 for the tail and 0 for the head
    // lamps; one 3 ahead gives the head lamps 0.5.
    const Vector3 forward = GetTransform()->Rotation() * Vector3::Forward();
    const float ahead = Vector3::Dot(camera->Position() - GetTransform()->Position(), forward);
    const float half = 0.5f * LampSpan;
    return aFront ? Mathf::Clamp01((ahead - half) / 2.0f) : Mathf::Clamp01((-ahead - half) / 2.0f);
}

float PlayerVehicleLightController::CheckDistance() const
{
    const Transform* camera = mMainCameraTransform.Get();
    // Without a camera the last multiplier is kept, which is 1 until a first distance has been
    // measured.
    if (camera == nullptr)
        return mDistanceMultiplier;
    return Curve(Vector3::Distance(GetTransform()->Position(), camera->Position()), mIsGarageScene);
}

void PlayerVehicleLightController::AdjustBrightness()
{
    if (!mAdjustmentEnabled)
        return;
    // Looks the camera up again when Awake found none or the stored reference has become empty.
    if (!mMainCameraTransform)
        if (Camera* camera = Camera::Main())
            mMainCameraTransform = camera->GetTransform();
    mDistanceMultiplier = CheckDistance();
    // Braking doubles the tail flares by default: a stored brightness of 1 seen from 10 units
    // behind gives about 2 x 0.5 x 1 = 1.
    const float brake = mBrakeLightState ? BrakeLightLensFlareMultiplier : 1.0f;
    if (mBackLightFlareAdjustmentEnabled && (mBackLightState || mBrakeLightState))
        Scale(BackLightsLensFlare, mBackLightsFlareInitial, brake * mDistanceMultiplier * Facing(false));
    if (mFrontLightFlareAdjustmentEnabled && (mParkLightsState || mHeadlightState))
        Scale(FrontLightsLensFlare, mFrontLightsFlareInitial, mDistanceMultiplier * Facing(true));
}

} // namespace vel
