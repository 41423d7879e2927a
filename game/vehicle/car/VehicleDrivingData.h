#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vel
{

// The body shapes the car meshes are built from.
enum class EBodyStyle
{
    eCity,
    eHatchback,
    eCoupe,
    eSedan,
    eRoadster,
    ePickup,
    eSuv,
    eMuscle,
    eSupercar
};

// One car's driving data, as its template carries it. Performance rises with the catalogue's
// price order; ExpectedAccTime and ExpectedTopSpeed are what a performance run measures with
// the stock setup (the headless table test holds each car to them).
struct VehicleDrivingData
{
    static constexpr int MAX_GEARS = 10;
    static constexpr int MAX_TORQUE_SAMPLES = 11;

    std::string_view Key;
    EBodyStyle Style;
    // Body size in metres: width, height, length.
    float Width, Height, Length;

    // Engine: torque samples every 1000 rpm from 0 (Nm).
    std::array<float, MAX_TORQUE_SAMPLES> TorqueCurve;
    int TorqueSamples;
    float TorqueCoefficient;
    float MinEngineRPM, MaxEngineRPM, RedLineRPM, MaxGaugeRPM;
    float EngineFriction, EngineInertia;
    // [0] reverse, [1] neutral, then the forward gears.
    std::array<float, MAX_GEARS> GearRatio;
    int GearCount;
    float FinalGearRatio;

    // Chassis.
    float Mass, Brake, Handling, Friction, WheelRadius;
    bool Fwd, Rwd;

    // Garage upgrades.
    int EngineUpgradeCount, EngineUpgradeGain;
    int BrakeUpgradeCount, BrakeUpgradeGain;
    int HandlingUpgradeCount;
    float HandlingUpgradeGain;
    int UpgradeCost, PaintCost;

    // Specification texts.
    std::string_view TorqueRPMText, PowerRPMText, EngineTypeText, EngineCylinderText, EngineSizeText;
    int CylinderType, CylinderCount;
    bool Turbo;

    float ExpectedAccTime, ExpectedTopSpeed;

    std::span<const float> Curve() const
    {
        return {TorqueCurve.data(), static_cast<std::size_t>(TorqueSamples)};
    }
    std::span<const float> Gears() const { return {GearRatio.data(), static_cast<std::size_t>(GearCount)}; }
};

// The 28 cars, in the catalogue's garage (price) order.
std::span<const VehicleDrivingData> VehicleDrivingTable();
// A car's data by catalogue key; null for a key that is not in the table.
const VehicleDrivingData* FindVehicleDrivingData(std::string_view aKey);

} // namespace vel
