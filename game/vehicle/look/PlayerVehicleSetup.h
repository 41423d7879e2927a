/*
 * Keeps a car's base figures, bought upgrades and tuning terms apart and adds them up on request,
 * so any layer can change without disturbing the others. Engine figures are not stored here but
 * asked of the bound EngineSimulator. Painting goes out through a callback, which leaves this
 * class free of renderer handling; it keeps only the counts and flags that decide whether there is
 * anything to paint. A loaded record is held by plain pointer and receives later picker positions.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicle/look/IVehicleSetupInterface.h"

namespace vel
{

// Forward declarations suffice, as this header only holds references and pointers to these types.
class EngineSimulator;
class WheelController;
class WorldText;

// A car's specification sheet and its stored setup: upgrades, final drive, ride height, camber,
// plate and paint; turns the tuning into the friction, brake and handling terms of the driving
// model.
class PlayerVehicleSetup : public Behaviour, public IVehicleSetupInterface
{
public:
    // Paints the body (true) or the rims (false); aShared colours the shared material (garage)
    // rather than the renderer's own copy (race). Bound by the car's look once it has renderers.
    using PaintTarget = std::function<void(bool aBody, const Color& aColor, bool aShared)>;

    bool RideHeightEffectsSuspensionStiffness = false;
    // Base of the brake sum. With 30 bought and a tuning term of -7.745, Brake() gives 200 + 30 -
    // 7.745 = 222.255.
    float StandartBrakeForce = 200.0f;
    // The bought total, not a step count; Load replaces it with the record's value, or with 0 when
    // that exceeds count times gain.
    float AdditionalBrakeForce = 0.0f;
    float StandartHandlingAcc = 0.8f;
    float AdditionalHandlingAcc = 0.0f;
    float WheelRadius = 0.284f;
    float StandartFrictionCefficient = 0.0f;
    // This and the next two terms are results of SetupTunings. A value written from outside lasts
    // only until the next accepted ride height or camber change.
    float TuningFrictionCoefficient = 0.0f;
    float TuningHandlingAcc = 0.0f;
    float TuningBrakeForce = 0.0f;
    float Mass = 1250.0f;
    // Load multiplies count by gain to get the highest upgrade it accepts, 6 x 5 = 30 here, so
    // lowering either one can turn a stored upgrade into 0.
    int EngineUpgradeCount = 6;
    int EngineUpgradeGain = 5;
    int EngineUpgradeCost = 500;
    int BrakeUpgradeCount = 6;
    int BrakeUpgradeGain = 5;
    int BrakeUpgradeCost = 500;
    int PaintUpgradeCost = 500;
    int HandlingUpgradeCount = 6;
    float HandlingUpgradeGain = 5.0f;
    int HandlingUpgradeCost = 500;
    Vector2 BodyColorThumbPosition;
    Vector2 RimColorThumbPosition;
    // Optional: without it, ride height changes are ignored and the adjustment stays at 0.
    Ref<Transform> RideHeightAdjustPosition;
    // Used in pairs per axle. If either side is missing, that axle's camber can't be set.
    Ref<Transform> FLCamberTransform, FRCamberTransform, RLCamberTransform, RRCamberTransform;
    // The plate labels, in list order.
    std::vector<Ref<WorldText>> Plates;
    // Renderer counts decide between the renderer lists and the single materials.
    int BodyRendererCount = 0;
    // Rims count as a renderer list from four upwards; with fewer, HasRimMaterial decides whether
    // they can be painted.
    int RimRendererCount = 0;
    bool HasBodyMaterial = false;
    bool HasRimMaterial = false;
    // May be empty. A colour set before it is bound is remembered but not applied later by itself,
    // so the binder has to paint from LastBodyColor and LastRimColor.
    PaintTarget Paint;

    void Awake() override;
    // Call before Load, since upgrade and final drive are handed straight to the engine and are
    // lost without one.
    void Init(EngineSimulator* aEngine, WheelController* aWheels);

    // The driving model's figures. Friction never goes below 0: lowering the car reduces drag,
    // but a negative drag would push the car forward.
    float FrictionDampingCoefficient() const;

    // The underscore is needed because C++ does not let a field and a method of one class share a
    // name.
    int EngineUpgradeCount_() const override { return EngineUpgradeCount; }
    int EngineUpgradeGain_() const override { return EngineUpgradeGain; }
    int EngineUpgradeCost_() const override { return EngineUpgradeCost; }
    int BrakeUpgradeCount_() const override { return BrakeUpgradeCount; }
    int BrakeUpgradeGain_() const override { return BrakeUpgradeGain; }
    int BrakeUpgradeCost_() const override { return BrakeUpgradeCost; }
    int PaintUpgradeCost_() const override { return PaintUpgradeCost; }
    int HandlingUpgradeCount_() const override { return HandlingUpgradeCount; }
    float HandlingUpgradeGain_() const override { return HandlingUpgradeGain; }
    int HandlingUpgradeCost_() const override { return HandlingUpgradeCost; }
    float VehicleMass() const override { return Mass; }
    float StandartTorque() const override;
    float Torque() const override;
    float StandartPower() const override;
    float Power() const override;
    float StandartBrake() const override { return StandartBrakeForce; }
    float BrakeWithUpgrade() const override { return StandartBrakeForce + AdditionalBrakeForce; }
    // Tuning can lower this below BrakeWithUpgrade(), as positive camber on either axle takes
    // brake force away.
    float Brake() const override { return StandartBrakeForce + AdditionalBrakeForce + TuningBrakeForce; }
    float StandartHandling() const override { return StandartHandlingAcc; }
    float HandlingWithUpgrade() const override { return StandartHandlingAcc + AdditionalHandlingAcc; }
    float Handling() const override
    {
        return StandartHandlingAcc + AdditionalHandlingAcc + TuningHandlingAcc;
    }
    int TransmissionSpeedCount() const override;
    std::string DriveTerrain() const override;
    std::string PowerRPM() const override;
    std::string TorqueRPM() const override;
    std::string EngineType() const override;
    std::string EngineCylinder() const override;
    std::string EngineSize() const override;
    int EngineCylinderType() const override;
    int EngineCylinderCount() const override;
    bool IsTurbo() const override;
    int EngineUpgrade() const override;
    void SetEngineUpgrade(int aValue) override;
    int BrakeUpgrade() const override;
    // Replaces the total and applies no ceiling; the check against count times gain is made only
    // in Load.
    void SetBrakeUpgrade(int aValue) override { AdditionalBrakeForce = static_cast<float>(aValue); }
    float HandlingUpgrade() const override { return AdditionalHandlingAcc; }
    void SetHandlingUpgrade(float aValue) override { AdditionalHandlingAcc = aValue; }
    int FinalDriveAdjustment() const override;
    void SetFinalDriveAdjustment(int aValue) override;
    int RideHeightAdjusment() const override { return mRideHeightAdjusment; }
    void SetRideHeightAdjusment(int aValue) override;
    float FrontCamberAdjustment() const override;
    void SetFrontCamberAdjustment(float aValue) override;
    float RearCamberAdjustment() const override;
    void SetRearCamberAdjustment(float aValue) override;
    void SetRimColor(const Color& aColor) override;
    void SetBodyColor(const Color& aColor) override;
    Vector2 BodyColorThumbPosition_() const override { return BodyColorThumbPosition; }
    void SetBodyColorThumbPosition_(const Vector2& aValue) override;
    Vector2 RimColorThumbPosition_() const override { return RimColorThumbPosition; }
    void SetRimColorThumbPosition_(const Vector2& aValue) override;
    std::string Plate() const override;
    void SetPlate(const std::string& aText) override;
    void Save(PlayerData::VehicleInfo* aRecord) override;
    void Load(PlayerData::VehicleInfo* aRecord, bool aWithColor) override;

    // The last colour PaintOne accepted, even if no paint callback was bound at the time.
    Color LastBodyColor() const { return mBodyColor; }
    Color LastRimColor() const { return mRimColor; }

private:
    void SetupTunings();
    void PaintOne(bool aBody, const Color& aColor);

    // Not owned, and null until the first successful Load; a later Load points it at the new
    // record.
    PlayerData::VehicleInfo* mVehicleInfo = nullptr;
    Ref<EngineSimulator> mEngine;
    Ref<WheelController> mWheels;
    // Resting position taken in Awake. Setting a ride height before that would measure from the
    // wrong place.
    Vector3 mInitialRideHeight;
    // Changes only together with the node's position, so it matches what the car shows.
    int mRideHeightAdjusment = 0;
    // Camber values are stored only after both sides of the axle were turned, and both feed
    // SetupTunings.
    float mFrontCamberAdjustment = 0.0f;
    float mRearCamberAdjustment = 0.0f;
    Color mBodyColor;
    Color mRimColor;
};

} // namespace vel
