/*
 * Declares the abstract surface through which other code commands the player car, reads its state
 * and subscribes to its events, with no data or behaviour of its own. Commands go in through
 * setters, state comes back through const getters, and changes are announced through events owned
 * by the implementation. A pointer kept across frames fits InterfaceRef, which turns empty once
 * the engine object behind it is gone. Apart from the destructor the members are pure virtual, so
 * an operation added here must be implemented before a concrete car class can be instantiated.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/data/VehiclePerformanceData.h"
#include "game/interfaces/EAutomaticGearMode.h"
#include "game/interfaces/VehicleBoxCollider.h"

namespace vel
{

// Forward declarations are enough because these types appear here only as pointers or references;
// code that uses what the getters return must include the full definitions. VehicleBoxCollider
// needs its include instead: it is an alias of BoxCollider, and declaring a class of that name
// would clash with the alias.
class Transform;
class CameraFollowData;
class IVehicleSetupInterface;

// How the rest of the game drives and reads the player car. Each event is reached through its
// accessor: Add subscribes, Remove unsubscribes; a raise reaches only current subscribers.
class IVehicleControlInterface
{
public:
    // Besides allowing destruction through this type, a virtual member makes it polymorphic, which
    // the dynamic_cast to Object in InterfaceRef::Set requires.
    virtual ~IVehicleControlInterface() = default;

    // The event accessors are not const, so code holding a const interface can read the car but
    // cannot subscribe. They return references: keep the result as a reference, because handlers
    // belong on the car's own event.
    virtual Event<>& OnConeHitEvent() = 0;
    virtual Event<Vector3, bool>& OnCrashEvent() = 0;
    virtual Event<>& OnDriftFailedEvent() = 0;
    virtual Event<>& OnVehicleStoppedEvent() = 0;
    virtual Event<bool>& OnOverTakeEvent() = 0;
    virtual Event<int>& OnShiftGearEvent() = 0;
    virtual Event<float>& OnTurboDischargedEvent() = 0;
    virtual Event<bool>& OnIntendedDirectionChangedEvent() = 0;
    virtual Event<bool>& OnReverseLineEvent() = 0;
    virtual Event<bool>& OnHighSpeedEvent() = 0;
    virtual Event<bool>& OnNitroAvailableEvent() = 0;
    virtual Event<bool>& OnNitroEvent() = 0;

    virtual void ResetVehicle(bool aResetSpeed) = 0;
    virtual void InitVehicle(bool aResetSpeed) = 0;
    virtual void SetDeltaTransform(const Vector3& aDelta) = 0;
    virtual void SetGear(int aGear, bool aSilent) = 0;
    virtual void SetThrottle(float aThrottle) = 0;
    virtual void SetBrake(float aBrake) = 0;
    virtual bool GetBrakeLights() const = 0;
    virtual void SetExtraBrake(float aBrake) = 0;
    virtual void SetHandBrake(float aBrake) = 0;
    virtual void SetSteer(float aSteer) = 0;
    virtual float GetSteer() const = 0;
    virtual void SetIncrementGear(bool aPressed) = 0;
    virtual void SetDecrementGear(bool aPressed) = 0;
    virtual void SetAutomaticGearMode(EAutomaticGearMode aMode) = 0;
    virtual void SetAutomaticTransmission(bool aAutomatic) = 0;
    virtual void SetSelector(bool aOn) = 0;
    virtual bool GetSelector() const = 0;
    virtual void SetLights(bool aOn) = 0;
    virtual bool LampState() const = 0;
    virtual bool GetNitroUsed() const = 0;
    virtual void UseNitro(bool aUse) = 0;
    virtual bool UsingNitro() const = 0;
    virtual void SetNitroLevel(float aLevel) = 0;
    virtual float GetNitroLevel() const = 0;
    virtual bool GetExhaustFireActive() const = 0;
    virtual bool GetExplosionActive() const = 0;
    virtual void SetAutoShiftGearFromThrottleAndBrake(bool aEnabled) = 0;
    virtual void ResetCounters() = 0;
    virtual void StartRace(bool aResetDistanceMeter) = 0;
    virtual void PauseRace(bool aApplyMinimumSpeed) = 0;
    virtual float GetRPM() const = 0;
    virtual float GetMaxReachedSpeed() const = 0;
    virtual float GetSpeed() const = 0;
    virtual float GetSpeedMs() const = 0;
    virtual float GetLateralSpeedMs() const = 0;
    virtual float GetSignedSpeed() const = 0;
    virtual int GetGear() const = 0;
    virtual bool IsAutomaticTransmission() const = 0;
    virtual std::string GetGearStr() const = 0;
    virtual float GetMaxRPM() const = 0;
    virtual float GetRedLineRPM() const = 0;
    virtual float GetGaugeMaxRPM() const = 0;
    virtual int GetDistanceMeters() const = 0;
    virtual int GetCollisionCount() const = 0;
    virtual void SetParticleEmissionsEnabled(bool aEnabled) = 0;
    virtual void SetPartsEnabledState(int aType) = 0;
    virtual float GetInstantReverseLineSeconds() const = 0;
    virtual float GetTotalReverseLineSeconds() const = 0;
    virtual float GetInstantHighSpeedSeconds() const = 0;
    virtual float GetTotalHighSpeedSeconds() const = 0;
    virtual int GetTotalOvertake() const = 0;
    virtual int CameraMode() const = 0;
    virtual void SetCameraMode(int aMode) = 0;
    virtual bool Crashed() const = 0;
    virtual Vector3 GetSize() const = 0;
    virtual Vector3 GetAcceleration() const = 0;
    // Hands out a mutable reference, so a caller's writes reach the object behind it directly.
    virtual CameraFollowData& GetCameraFollowData() = 0;
    virtual Transform* GetDriverTransform() const = 0;
    virtual Transform* GetHoodTransform() const = 0;
    virtual Transform* GetBackTransform() const = 0;
    virtual Transform* GetTopCamTransform() const = 0;
    virtual Transform* GetTrasnform() const = 0;
    // The time step comes from the caller rather than from RaceClock. Neither simulation is const,
    // so an implementation may change the car while it runs.
    virtual VehiclePerformanceData PerformanceSimulation(float aDT, float aMaxSeconds) = 0;
    virtual VehiclePerformanceData CarrierPerformanceSimulation(float aDT) = 0;
    virtual IVehicleSetupInterface* VehicleSetup() const = 0;
    virtual VehicleBoxCollider* GetMainCollider() const = 0;
};

} // namespace vel
