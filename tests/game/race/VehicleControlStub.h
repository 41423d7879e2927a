/*
 * Implements the whole vehicle control interface with do-nothing setters and fixed answers, so a
 * test car needs to write only the parts its test reads. The real state is the set of events and
 * the camera data, which the accessors return by reference; nothing here ever raises an event. The
 * other readings are constants, unconnected to the setters and to one another. A derived car that
 * overrides one method therefore has to override its partners as well if the two should agree.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/vehicle/controls/CameraFollowData.h"

namespace vel::test
{

// Every control and reading of the car with a neutral answer; test cars override what they use.
class VehicleControlStub : public Behaviour, public IVehicleControlInterface
{
public:
    // The accessors return the members themselves, not copies, so a listener added through the
    // interface hears what a derived car invokes on the same member.
    Event<>& OnConeHitEvent() override { return mOnConeHitEvent; }
    Event<Vector3, bool>& OnCrashEvent() override { return mOnCrashEvent; }
    Event<>& OnDriftFailedEvent() override { return mOnDriftFailedEvent; }
    Event<>& OnVehicleStoppedEvent() override { return mOnVehicleStoppedEvent; }
    Event<bool>& OnOverTakeEvent() override { return mOnOverTakeEvent; }
    Event<int>& OnShiftGearEvent() override { return mOnShiftGearEvent; }
    Event<float>& OnTurboDischargedEvent() override { return mOnTurboDischargedEvent; }
    Event<bool>& OnIntendedDirectionChangedEvent() override { return mOnIntendedDirectionChangedEvent; }
    Event<bool>& OnReverseLineEvent() override { return mOnReverseLineEvent; }
    Event<bool>& OnHighSpeedEvent() override { return mOnHighSpeedEvent; }
    Event<bool>& OnNitroAvailableEvent() override { return mOnNitroAvailableEvent; }
    Event<bool>& OnNitroEvent() override { return mOnNitroEvent; }
    void ResetVehicle(bool /*aResetSpeed*/) override {}
    void InitVehicle(bool /*aResetSpeed*/) override {}
    void SetDeltaTransform(const Vector3& /*aDelta*/) override {}
    // The value is dropped: GetGear still answers 0 afterwards. The same goes for the other
    // setters, such as throttle, steer and lights.
    void SetGear(int /*aGear*/, bool /*aSilent*/) override {}
    void SetThrottle(float /*aThrottle*/) override {}
    void SetBrake(float /*aBrake*/) override {}
    bool GetBrakeLights() const override { return false; }
    void SetExtraBrake(float /*aBrake*/) override {}
    void SetHandBrake(float /*aBrake*/) override {}
    void SetSteer(float /*aSteer*/) override {}
    float GetSteer() const override { return 0; }
    void SetIncrementGear(bool /*aPressed*/) override {}
    void SetDecrementGear(bool /*aPressed*/) override {}
    void SetAutomaticGearMode(EAutomaticGearMode /*aMode*/) override {}
    void SetAutomaticTransmission(bool /*aAutomatic*/) override {}
    void SetSelector(bool /*aOn*/) override {}
    bool GetSelector() const override { return false; }
    void SetLights(bool /*aOn*/) override {}
    bool LampState() const override { return false; }
    bool GetNitroUsed() const override { return false; }
    void UseNitro(bool /*aUse*/) override {}
    bool UsingNitro() const override { return false; }
    // A car that should remember its nitro has to override this together with GetNitroLevel, as
    // ScriptedCar does; with just one of them the level would still read 0.
    void SetNitroLevel(float /*aLevel*/) override {}
    float GetNitroLevel() const override { return 0; }
    bool GetExhaustFireActive() const override { return false; }
    bool GetExplosionActive() const override { return false; }
    void SetAutoShiftGearFromThrottleAndBrake(bool /*aEnabled*/) override {}
    void ResetCounters() override {}
    // Starting and pausing leave no trace here, so a car that must stand still while paused has to
    // keep its own flags.
    void StartRace(bool /*aResetDistanceMeter*/) override {}
    void PauseRace(bool /*aApplyMinimumSpeed*/) override {}
    float GetRPM() const override { return 0; }
    float GetMaxReachedSpeed() const override { return 0; }
    // The speed readings do not derive from each other. Overriding this one alone would leave
    // GetSpeedMs at 0, and the race would see a car that moves and stands still at once.
    float GetSpeed() const override { return 0; }
    float GetSpeedMs() const override { return 0; }
    float GetLateralSpeedMs() const override { return 0; }
    float GetSignedSpeed() const override { return 0; }
    int GetGear() const override { return 0; }
    bool IsAutomaticTransmission() const override { return false; }
    std::string GetGearStr() const override { return {}; }
    float GetMaxRPM() const override { return 0; }
    float GetRedLineRPM() const override { return 0; }
    float GetGaugeMaxRPM() const override { return 0; }
    // Stays 0 however far the transform moves; a test about distance has to supply its own metres.
    int GetDistanceMeters() const override { return 0; }
    int GetCollisionCount() const override { return 0; }
    void SetParticleEmissionsEnabled(bool /*aEnabled*/) override {}
    void SetPartsEnabledState(int /*aType*/) override {}
    // The instant and total times are separate constants, so raising one in a derived car does not
    // add to the other.
    float GetInstantReverseLineSeconds() const override { return 0; }
    float GetTotalReverseLineSeconds() const override { return 0; }
    float GetInstantHighSpeedSeconds() const override { return 0; }
    float GetTotalHighSpeedSeconds() const override { return 0; }
    int GetTotalOvertake() const override { return 0; }
    int CameraMode() const override { return 0; }
    void SetCameraMode(int /*aMode*/) override {}
    // Not tied to the crash event: a derived car that raises the event still answers false here
    // unless it overrides this too.
    bool Crashed() const override { return false; }
    Vector3 GetSize() const override { return {}; }
    Vector3 GetAcceleration() const override { return {}; }
    // Returns the stored object, so what a camera writes into it is still there on the next call.
    CameraFollowData& GetCameraFollowData() override { return mCameraFollowData; }
    // The mounting points are null, so code that follows one of them has to check first or be
    // given a car that provides it.
    Transform* GetDriverTransform() const override { return nullptr; }
    Transform* GetHoodTransform() const override { return nullptr; }
    Transform* GetBackTransform() const override { return nullptr; }
    Transform* GetTopCamTransform() const override { return nullptr; }
    // Null although the stub is a Behaviour with a transform of its own; a car that is to be moved
    // or followed through the interface must return it here.
    Transform* GetTrasnform() const override { return nullptr; }
    // Gives a value-initialised result without simulating anything, whatever step and time limit
    // are passed.
    VehiclePerformanceData PerformanceSimulation(float /*aDT*/, float /*aMaxSeconds*/) override { return {}; }
    VehiclePerformanceData CarrierPerformanceSimulation(float /*aDT*/) override { return {}; }
    // There is no setup object and, below, no collider, so tests of tuning or collisions need a
    // fuller car.
    IVehicleSetupInterface* VehicleSetup() const override { return nullptr; }
    VehicleBoxCollider* GetMainCollider() const override { return nullptr; }

protected:
    // Protected, so raising an event is left to derived cars, which wrap it in methods such as
    // ScriptedCar's Crash and Overtake.
    Event<> mOnConeHitEvent;
    Event<Vector3, bool> mOnCrashEvent;
    Event<> mOnDriftFailedEvent;
    Event<> mOnVehicleStoppedEvent;
    Event<bool> mOnOverTakeEvent;
    Event<int> mOnShiftGearEvent;
    Event<float> mOnTurboDischargedEvent;
    Event<bool> mOnIntendedDirectionChangedEvent;
    Event<bool> mOnReverseLineEvent;
    Event<bool> mOnHighSpeedEvent;
    Event<bool> mOnNitroAvailableEvent;
    Event<bool> mOnNitroEvent;
    CameraFollowData mCameraFollowData;
};

} // namespace vel::test
