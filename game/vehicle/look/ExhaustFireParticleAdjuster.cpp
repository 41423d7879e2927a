/*
 * Switches two flame nodes on and off and sets the start speed of their particles. The car given
 * to Init reports through events, and Update then times the shift flame and refreshes the nitro
 * flame's speed. The opponent's path sets both flames directly: there the caller must also put out
 * the shift flame, since no timer is started, and the start speed stays as it was at the last
 * call.
 */
#include "game/vehicle/look/ExhaustFireParticleAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/scene/ParticleSystem.h"
#include "game/data/ECameraMode.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/vehicle/car/OpponentVehicleController.h"

namespace vel
{

void ExhaustFireParticleAdjuster::Init(IVehicleControlInterface* aVehicle)
{
    mVehicle = aVehicle;
    // The interface pointer alone cannot tell whether the car still exists; the Behaviour behind
    // it gives a Ref that can, and Vehicle() checks it.
    mVehicleHost = dynamic_cast<Behaviour*>(aVehicle);
    if (mVehicle)
    {
        // Each Init adds a further pair of handlers holding this object, so one Init per car keeps
        // a shift from being handled twice.
        mVehicle->OnShiftGearEvent().Add([this](int aGear) { OnShiftGear(aGear); });
        mVehicle->OnNitroEvent().Add([this](bool aActive) { OnNitro(aActive); });
    }
    SetNodeActive(GearShiftEffect, false);
    SetNodeActive(NitrousEffect, false);
    mCurrentGear = 1.0f;
}

void ExhaustFireParticleAdjuster::InitOpponent(OpponentVehicleController* aOpponent)
{
    mOpponent = aOpponent;
    SetNodeActive(GearShiftEffect, false);
    SetNodeActive(NitrousEffect, false);
    mCurrentGear = 1.0f;
}

float ExhaustFireParticleAdjuster::OpponentStartSpeed() const
{
    const OpponentVehicleController* opponent = mOpponent.Get();
    // At 30 m/s the start speed is 3 - 30 = -27; with no opponent it is 3.
    return 3.0f - (opponent ? opponent->GetSpeedMs() : 0.0f);
}

void ExhaustFireParticleAdjuster::SetExhaustOpponent(bool aEnabled)
{
    mGearShiftStartSpeed = OpponentStartSpeed();
    SetStartSpeed(GearShiftEffect, mGearShiftStartSpeed);
    SetNodeActive(GearShiftEffect, aEnabled);
}

void ExhaustFireParticleAdjuster::UseNitroOpponent(bool aUse)
{
    mNitroStartSpeed = OpponentStartSpeed();
    SetStartSpeed(NitrousEffect, mNitroStartSpeed);
    SetNodeActive(NitrousEffect, aUse);
    mNitoEffectActive = aUse;
}

void ExhaustFireParticleAdjuster::SetNodeActive(const Ref<Transform>& aNode, bool aActive)
{
    if (Transform* node = aNode.Get(); node && node->GetGameObject()->ActiveSelf() != aActive)
        node->GetGameObject()->SetActive(aActive);
}

IVehicleControlInterface* ExhaustFireParticleAdjuster::Vehicle() const
{
    return mVehicleHost ? mVehicle : nullptr;
}

void ExhaustFireParticleAdjuster::SetStartSpeed(const Ref<Transform>& aNode, float aSpeed)
{
    Transform* node = aNode.Get();
    if (!node)
        return;
    // Runs at every gear shift: the list keeps its storage between shifts.
    static std::vector<ParticleSystem*> found;
    found.clear();
    node->GetGameObject()->CollectInChildren<ParticleSystem>(found, true);
    for (ParticleSystem* particles : found)
        particles->SetStartSpeed(aSpeed);
    // Emptied again so that no pointers to particle systems are kept between calls.
    found.clear();
}

bool ExhaustFireParticleAdjuster::HiddenView() const
{
    const auto mode = static_cast<ECameraMode>(Vehicle() ? Vehicle()->CameraMode() : 0);
    return mode == ECameraMode::Inside || mode == ECameraMode::Hood;
}

float ExhaustFireParticleAdjuster::StartSpeed() const
{
    return 3.0f - (Vehicle() ? Vehicle()->GetSpeedMs() : 0.0f);
}

bool ExhaustFireParticleAdjuster::GearShiftEffectActive() const
{
    Transform* node = GearShiftEffect.Get();
    return node && node->GetGameObject()->ActiveInHierarchy();
}

void ExhaustFireParticleAdjuster::OnShiftGear(int aGear)
{
    if (HiddenView())
    {
        SetNodeActive(GearShiftEffect, false);
        return;
    }
    // A downshift lights the flame every time; an upshift or a repeat of the gear does so about
    // half the time.
    if (mCurrentGear > static_cast<float>(aGear) || Random::Shared().Range(0, 100) < 50)
    {
        mGearShiftStartSpeed = StartSpeed();
        SetStartSpeed(GearShiftEffect, mGearShiftStartSpeed);
        SetNodeActive(GearShiftEffect, true);
        mGearShiftTimeLeft = GearShiftEffectLength;
    }
    mCurrentGear = static_cast<float>(aGear);
}

void ExhaustFireParticleAdjuster::OnNitro(bool aActive)
{
    if (HiddenView())
    {
        SetNodeActive(NitrousEffect, false);
        mNitoEffectActive = false;
        return;
    }
    mNitroStartSpeed = StartSpeed();
    SetStartSpeed(NitrousEffect, mNitroStartSpeed);
    SetNodeActive(NitrousEffect, aActive);
    mNitoEffectActive = aActive;
}

void ExhaustFireParticleAdjuster::Update()
{
    // The flame goes out on the frame clock; a delayed call per shift would allocate mid-race.
    if (mGearShiftTimeLeft > 0.0f)
    {
        // Unscaled time keeps the flame's length the same in slow motion.
        mGearShiftTimeLeft -= Time::UnscaledDeltaTime();
        if (mGearShiftTimeLeft <= 0.0f)
            SetNodeActive(GearShiftEffect, false);
    }
    // The nitro flame burns while the speed changes: from 20 to 40 m/s its start speed goes from
    // -17 to -37.
    if (mNitoEffectActive && Vehicle())
    {
        mNitroStartSpeed = StartSpeed();
        SetStartSpeed(NitrousEffect, mNitroStartSpeed);
    }
}

} // namespace vel
