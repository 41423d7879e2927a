/*
 * Declares the abstract contract through which a car's setup is read and changed, so that callers
 * depend neither on the component behind it nor on its engine. Brake and handling figures come in
 * three tiers: the Standart value, the value with bought upgrades, and the plain name, which adds
 * the tuning on top. Setters change the car at hand, while Load fills it from a stored record in
 * one go.
 */
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/data/PlayerData.h"
#include "game/data/VehicleInfo.h"

namespace vel
{

// A car's setup and specification: upgrade counts, gains and costs, engine figures and texts,
// brake and handling figures, tuning, paint, picker positions, plate, and loading the stored
// car record. Save does nothing: the garage writes the stored record itself.
class IVehicleSetupInterface
{
public:
    // Virtual, so that an implementation deleted through this interface runs its own destructor.
    virtual ~IVehicleSetupInterface() = default;

    // Count times gain is the largest total a car can have bought, such as 6 steps of 5 giving 30.
    // The trailing underscore keeps the getter's name apart from a field of the same name in the
    // implementing class.
    virtual int EngineUpgradeCount_() const = 0;
    virtual int EngineUpgradeGain_() const = 0;
    virtual int EngineUpgradeCost_() const = 0;
    virtual int BrakeUpgradeCount_() const = 0;
    virtual int BrakeUpgradeGain_() const = 0;
    virtual int BrakeUpgradeCost_() const = 0;
    virtual int PaintUpgradeCost_() const = 0;
    virtual int HandlingUpgradeCount_() const = 0;
    virtual float HandlingUpgradeGain_() const = 0;
    virtual int HandlingUpgradeCost_() const = 0;
    virtual float VehicleMass() const = 0;
    virtual float StandartTorque() const = 0;
    virtual float Torque() const = 0;
    virtual float StandartPower() const = 0;
    virtual float Power() const = 0;
    virtual float StandartBrake() const = 0;
    virtual float BrakeWithUpgrade() const = 0;
    virtual float Brake() const = 0;
    virtual float StandartHandling() const = 0;
    virtual float HandlingWithUpgrade() const = 0;
    virtual float Handling() const = 0;
    virtual int TransmissionSpeedCount() const = 0;
    virtual std::string DriveTerrain() const = 0;
    virtual std::string PowerRPM() const = 0;
    virtual std::string TorqueRPM() const = 0;
    virtual std::string EngineType() const = 0;
    virtual std::string EngineCylinder() const = 0;
    virtual std::string EngineSize() const = 0;
    virtual int EngineCylinderType() const = 0;
    virtual int EngineCylinderCount() const = 0;
    virtual bool IsTurbo() const = 0;
    virtual int EngineUpgrade() const = 0;
    // Takes the total gain, not a number of steps: three steps of 5 are passed as 15. The brake
    // and handling setters work alike.
    virtual void SetEngineUpgrade(int aValue) = 0;
    virtual int BrakeUpgrade() const = 0;
    virtual void SetBrakeUpgrade(int aValue) = 0;
    virtual float HandlingUpgrade() const = 0;
    virtual void SetHandlingUpgrade(float aValue) = 0;
    virtual int FinalDriveAdjustment() const = 0;
    virtual void SetFinalDriveAdjustment(int aValue) = 0;
    virtual int RideHeightAdjusment() const = 0;
    virtual void SetRideHeightAdjusment(int aValue) = 0;
    virtual float FrontCamberAdjustment() const = 0;
    virtual void SetFrontCamberAdjustment(float aValue) = 0;
    virtual float RearCamberAdjustment() const = 0;
    virtual void SetRearCamberAdjustment(float aValue) = 0;
    virtual void SetRimColor(const Color& aColor) = 0;
    virtual void SetBodyColor(const Color& aColor) = 0;
    virtual Vector2 BodyColorThumbPosition_() const = 0;
    virtual void SetBodyColorThumbPosition_(const Vector2& aValue) = 0;
    virtual Vector2 RimColorThumbPosition_() const = 0;
    virtual void SetRimColorThumbPosition_(const Vector2& aValue) = 0;
    virtual std::string Plate() const = 0;
    virtual void SetPlate(const std::string& aText) = 0;
    virtual void Save(PlayerData::VehicleInfo* aRecord) = 0;
    // With aWithColor false the car keeps its present paint, while upgrades, tuning and plate are
    // still taken from the record.
    virtual void Load(PlayerData::VehicleInfo* aRecord, bool aWithColor) = 0;
};

} // namespace vel
