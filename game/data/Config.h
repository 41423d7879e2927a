#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/data/VehiclePerformanceData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vel
{

// The game's compile-time constants and a few pieces of shared state, in nested groups.
namespace Config
{

// The online map type, in the game-variant word.
enum class EMapType : std::uint32_t
{
    eONE = 1,
    eTWO = 2,
    eTHREE = 4
};

// The same values as GameScenario::EWayType.
enum class EWayType
{
    eONE_WAY = 1,
    eTWO_WAY = 2
};

namespace Game
{
// The player car's measured performance; empty until the garage or the race measures it.
inline std::optional<VehiclePerformanceData> PlayerVehiclePerformancedata;
inline bool IsIosSimulation = false;
inline constexpr float TimeScale = 1.2f;
inline constexpr int TargetFrameRate = 60;
inline constexpr bool AchievementEnabled = true;
inline constexpr int SoftwareVersion = 129;
inline constexpr std::int64_t SoftwareVersionBuild = 1162;
// Lateral centres of the four lanes, index 0 to 3.
inline constexpr std::array<float, 4> Lines = {-4.94f, -1.67f, 1.67f, 4.94f};
inline constexpr float ComboOverakeInterval = 4.0f;
inline constexpr float HighSpeedThrehsold = 100.0f;
inline constexpr float MinTrafficDensity = 0.0f;
inline constexpr float MaxTrafficDensity = 30.0f;
inline constexpr bool SavedGamesEnabled = true;
inline constexpr bool EventsAndQuestsEnabled = false;
inline constexpr float GroundHeight = 0.0f;
inline std::optional<VehiclePerformanceData> OpponentVehiclePerformanceData;

constexpr bool IsIphoneX()
{
    return false;
}

// The traffic slider's position 0..1 on the density scale.
constexpr float TrafficDensityFromSlider(float aPosition)
{
    return MinTrafficDensity + aPosition * (MaxTrafficDensity - MinTrafficDensity);
}

namespace Ads
{
// Real time since start-up of the last interstitial; -1 = never.
inline float LastInterstitialShownTime = -1.0f;
} // namespace Ads

namespace Graphics
{
// Forward to the stored player values.
bool MirrorsEnabled();
void SetMirrorsEnabled(bool aValue);
bool FloatingDashboardEnabled();
void SetFloatingDashboardEnabled(bool aValue);
} // namespace Graphics

namespace Multiplayer
{
inline constexpr int RaceDistance = 3000;
inline constexpr bool MultiplayerEnabled = true;
inline constexpr std::uint32_t MultiplayerCompatibilityVersion = 1;
inline constexpr int MultiplayerTimerStartValue = 99999;
inline bool SimulationEnabled = false;
inline bool IsFriendRace = false;

// Bits 0-7 the map type, 8-15 the compatibility version, 16 and up the lap count.
void SetGameVariant(EMapType aMapType, std::uint32_t aLapCount);
std::uint32_t GameVariant();
void SetGameVariatRaw(std::uint32_t aVariant);
// The low byte when it is 1, 2 or 4, otherwise eONE.
EMapType GetMapTypeFromVariant();
// Bits 16 to 19.
int GetLapCountFromVariant();
} // namespace Multiplayer

namespace Prices
{
inline constexpr int DesertTrackPrice = 4000;
inline constexpr int CityTrackPrice = 8000;
inline constexpr int HighwayEveningPrice = 2000;
inline constexpr int HighwayNightPrice = 4000;
inline constexpr int DesertEveningPrice = 4000;
inline constexpr int DesertNightPrice = 8000;
inline constexpr int CityEveningPrice = 8000;
inline constexpr int CityNightPrice = 16000;
} // namespace Prices

namespace Upgrades
{
inline constexpr int UpgradeCost = 100;
inline constexpr float TurboUpgradeCoefficient = 0.0052f;
inline constexpr float BrakeUpgradeCoefficient = 0.04f;
inline constexpr float ExhaustUpgradeCoefficient = 0.0052f;
inline constexpr float SuspensionUpgradeCoefficient = 0.006f;
} // namespace Upgrades

namespace CameraFollowData
{
inline constexpr float CameraFar = 0.0f;
inline constexpr float CameraTilt = 0.0f;
inline constexpr float CameraFOV = 61.0f;
inline constexpr float CameraHeight = 0.0f;
} // namespace CameraFollowData

namespace Controllers
{
enum class EControllerType
{
    eTilt = 0,
    eButtons = 1,
    eWheel = 2
};
} // namespace Controllers
} // namespace Game

namespace Menu
{
inline bool LoadCarrierMenu = false;
inline constexpr Vector3 DownPos{0.0f, -2000.0f, 0.0f};
inline constexpr Vector3 UpPos{0.0f, 2000.0f, 0.0f};
inline constexpr Vector3 LeftPos{-4000.0f, 0.0f, 0.0f};
inline constexpr Vector3 RightPos{2000.0f, 0.0f, 0.0f};
inline constexpr float MenuTransitionTime = 0.12f;
inline constexpr float MenuTransitionTimeOnStart = 1.2f;
inline constexpr float GameOverPointCountTime = 0.5f;
inline constexpr std::string_view GreenColoredTextTag = "[00ff00]";
inline constexpr std::string_view YellowColoredTextTag = "[FFB900]";
inline constexpr std::string_view RedColoredTextTag = "[ff0000]";
inline constexpr std::string_view WhiteColoredTextTag = "[ffffff]";
inline constexpr Color32 YellowColor{255, 185, 0, 255};
inline constexpr Color32 DarkYellowColor{152, 110, 0, 255};
inline constexpr Color32 GreenColor{0, 255, 0, 255};
inline constexpr Color32 DarkGreenColor{0, 139, 0, 255};
inline constexpr Color32 RedColor{197, 0, 0, 255};
inline constexpr Color32 WhitColor{255, 255, 255, 255};
} // namespace Menu

// The physics layers the game uses, found by name in the engine's layer table on first use.
// A mask is cached whatever it is; a layer number only once the name is known.
namespace Layers
{
int IgnoreRaycastLayermask();
int RoadLayerMask();
int RoadBarrierLayerMask();
int TunnelLayerMask();
int AIVehicleLayerMask();
int PlayerVehicleLayerMask();
int OpponentVehicleLayerMask();
int OvertakeColliderLayerMask();
int PlayerVehicleLayer();
int OpponentVehicleLayer();
int AIVehicleLayer();
int OvertakeColliderLayer();
int RoadBarrierLayer();
// Forgets the cached values (tests, a changed layer table).
void ResetCache();
} // namespace Layers

} // namespace Config

} // namespace vel
