#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

namespace vel
{

// The 32 physics layers. A game object's layer is an index here; queries take a mask with one
// bit per layer. The table is fixed: the engine's built-in layers and the game's own.
class LayerTable
{
public:
    static constexpr int LAYER_COUNT = 32;

    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int ROAD = 8;
    static constexpr int ROAD_BARRIER = 9;
    static constexpr int TUNNEL = 10;
    static constexpr int AI_VEHICLE = 11;
    static constexpr int PLAYER_VEHICLE = 12;
    static constexpr int OPPONENT_VEHICLE = 13;
    static constexpr int OVERTAKE_COLLIDER = 14;

    static constexpr int ALL_LAYERS = -1;
    // Every layer but "Ignore Raycast": what a query uses when no mask is given.
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST);

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view aName);
    // "" for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int aLayer);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> aNames);
    template <class... Names> static int GetMask(Names... aNames)
    {
        return GetMask({std::string_view(aNames)...});
    }
    static int MaskOf(int aLayer)
    {
        return aLayer >= 0 && aLayer < LAYER_COUNT ? static_cast<int>(1u << static_cast<unsigned>(aLayer))
                                                   : 0;
    }
    static bool InMask(int aLayer, int aMask) { return (MaskOf(aLayer) & aMask) != 0; }

private:
    static constexpr std::array<std::string_view, LAYER_COUNT> NAMES = {"Default",
                                                                        "TransparentFX",
                                                                        "Ignore Raycast",
                                                                        "",
                                                                        "Water",
                                                                        "UI",
                                                                        "",
                                                                        "",
                                                                        "Road",
                                                                        "RoadBarrier",
                                                                        "Tunnel",
                                                                        "AIVehicle",
                                                                        "PlayerVehicle",
                                                                        "OpponentVehicle",
                                                                        "OvertakeCollider"};
};

} // namespace vel
