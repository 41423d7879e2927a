/*
 * Turns fixed layer names into layer numbers and layer masks, asking the engine's LayerTable on
 * first use and answering from gCache afterwards. Each public function ties one gCache slot to one
 * name and goes through Mask or Layer, which fill the slot when it still holds -1. ResetCache is
 * the way back to the unfilled state.
 */
#include "game/data/Config.h"

#include "engine/physics/LayerTable.h"

#include <string_view>

namespace vel::Config::Layers
{
namespace
{
int EngineLayer(std::string_view aName)
{
    return LayerTable::NameToLayer(aName);
}

int EngineMask(std::string_view aName)
{
    return LayerTable::GetMask({aName});
}

// Five names have both a mask slot and a slot ending in Layer. The two are filled by different
// LayerTable calls, so they must not stand in for each other.
struct Cache
{
    int IgnoreRaycast = -1;
    int Road = -1;
    int RoadBarrier = -1;
    int Tunnel = -1;
    int AIVehicle = -1;
    int PlayerVehicle = -1;
    int OpponentVehicle = -1;
    int OvertakeCollider = -1;
    int PlayerVehicleLayer = -1;
    int OpponentVehicleLayer = -1;
    int AIVehicleLayer = -1;
    int OvertakeColliderLayer = -1;
    int RoadBarrierLayer = -1;
};

Cache gCache;

int Mask(int& aCache, std::string_view aName)
{
    // A result of -1 is returned but not remembered, because it equals the unfilled mark; the next
    // call asks the table again.
    if (aCache == -1)
        aCache = EngineMask(aName);
    return aCache;
}

int Layer(int& aCache, std::string_view aName)
{
    if (aCache == -1)
        aCache = EngineLayer(aName);
    return aCache;
}
} // namespace

// clang-format off
int IgnoreRaycastLayermask() { return Mask(gCache.IgnoreRaycast, "Ignore Raycast"); }
int RoadLayerMask() { return Mask(gCache.Road, "Road"); }
int RoadBarrierLayerMask() { return Mask(gCache.RoadBarrier, "RoadBarrier"); }
int TunnelLayerMask() { return Mask(gCache.Tunnel, "Tunnel"); }
int AIVehicleLayerMask() { return Mask(gCache.AIVehicle, "AIVehicle"); }
int PlayerVehicleLayerMask() { return Mask(gCache.PlayerVehicle, "PlayerVehicle"); }
int OpponentVehicleLayerMask() { return Mask(gCache.OpponentVehicle, "OpponentVehicle"); }
int OvertakeColliderLayerMask() { return Mask(gCache.OvertakeCollider, "OvertakeCollider"); }
int PlayerVehicleLayer() { return Layer(gCache.PlayerVehicleLayer, "PlayerVehicle"); }
int OpponentVehicleLayer() { return Layer(gCache.OpponentVehicleLayer, "OpponentVehicle"); }
int AIVehicleLayer() { return Layer(gCache.AIVehicleLayer, "AIVehicle"); }
int OvertakeColliderLayer() { return Layer(gCache.OvertakeColliderLayer, "OvertakeCollider"); }
int RoadBarrierLayer() { return Layer(gCache.RoadBarrierLayer, "RoadBarrier"); }
// clang-format on

void ResetCache()
{
    // Puts every slot back to -1. Names already looked up keep their old numbers until this runs,
    // even if the layer table changes.
    gCache = Cache{};
}

} // namespace vel::Config::Layers
