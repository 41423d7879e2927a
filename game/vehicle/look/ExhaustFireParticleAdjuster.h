#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

class IVehicleControlInterface;
class OpponentVehicleController;

// The exhaust's shift flame and nitro flame. Their particles start at 3 minus the car's speed,
// so they trail the car; both are hidden in the cockpit and hood views.
class ExhaustFireParticleAdjuster : public Behaviour
{
public:
    Ref<Transform> GearShiftEffect;
    float GearShiftEffectLength = 0.2f;
    Ref<Transform> NitrousEffect;

    void Init(IVehicleControlInterface* aVehicle);
    // The online opponent's puppet drives the flames from the states it receives.
    void InitOpponent(OpponentVehicleController* aOpponent);
    void SetExhaustOpponent(bool aEnabled);
    void UseNitroOpponent(bool aUse);
    void OnShiftGear(int aGear);
    void OnNitro(bool aActive);
    void Update() override;

    bool GearShiftEffectActive() const;
    bool NitroEffectActive() const { return mNitoEffectActive; }
    // The start speed last given to the particle systems of each effect.
    float GearShiftStartSpeed() const { return mGearShiftStartSpeed; }
    float NitroStartSpeed() const { return mNitroStartSpeed; }

private:
    bool HiddenView() const;
    float StartSpeed() const;
    float OpponentStartSpeed() const;
    static void SetNodeActive(const Ref<Transform>& aNode, bool aActive);
    static void SetStartSpeed(const Ref<Transform>& aNode, float aSpeed);

    IVehicleControlInterface* Vehicle() const;

    // The car as its interface, read only while the car's component is alive.
    IVehicleControlInterface* mVehicle = nullptr;
    Ref<Behaviour> mVehicleHost;
    Ref<OpponentVehicleController> mOpponent;
    bool mNitoEffectActive = false;
    float mCurrentGear = 1.0f;
    float mGearShiftStartSpeed = 0.0f;
    float mGearShiftTimeLeft = 0.0f;
    float mNitroStartSpeed = 0.0f;
};

} // namespace vel
