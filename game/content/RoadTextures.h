#pragma once

#include <memory>

namespace vel
{

class Material;

// The road's surfaces painted by code, one shared material each (so a tile's pieces of one
// surface merge into one draw). Textures repeat: u across a surface, v along the road.
namespace RoadTextures
{

// Metres of road one repeat of the road texture covers (one dash and its gap).
inline constexpr float ROAD_REPEAT = 12.0f;
// Metres of ground, pavement or tunnel wall one repeat covers.
inline constexpr float GROUND_REPEAT = 8.0f;
inline constexpr float WALL_REPEAT = 4.0f;

enum class EGround
{
    eGrass,
    eSand,
    ePavement
};

// Asphalt with grain, worn lanes and the painted marks of the four-lane road: u 0..1 across
// the road between the barriers' faces. The middle has the double yellow line of a two-way road.
std::shared_ptr<Material> Road();
// The same road where every lane runs one way: a dashed lane line down the middle. A material
// of its own, so a race's way never changes the road of another.
std::shared_ptr<Material> OneWayRoad();
// The verge beyond the barriers: grass, sand or paving slabs.
std::shared_ptr<Material> Ground(EGround aGround);
// Ploughed or mown rows, pale so that a vertex colour tints them to a crop or a lawn.
std::shared_ptr<Material> Field();
// Concrete barrier with a darker foot and a reflector band.
std::shared_ptr<Material> Barrier();
// A soft round pool of lamp light on the road (alpha falls off to the rim), drawn blended;
// its colour, alpha included, follows the time of day.
std::shared_ptr<Material> LightPool();
// Tunnel lining: pale tiled panels over a darker band, joints every repeat.
std::shared_ptr<Material> TunnelWall();

} // namespace RoadTextures

} // namespace vel
