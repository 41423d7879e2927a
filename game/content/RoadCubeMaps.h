#pragma once

#include <memory>
#include <string_view>

namespace vel
{

class Cubemap;
class GameObject;

// The reflections a car picks up from the road piece it drives on, painted by code from the
// track's lighting presets: open road (sky, horizon, fields or sand), city blocks (facades and
// their windows), a park, a bridge over water and a tunnel (lining and its lamps).
namespace RoadCubeMaps
{

// Pixels along a face's side: reflections are blurred on a car's curves, so small faces do.
inline constexpr int FACE_SIZE = 32;
// The reflection volume's height above the road: out of reach of the tunnel and checkpoint
// triggers, within the 20 m the car looks up.
inline constexpr float VOLUME_HEIGHT = 10.0f;

enum class EPiece
{
    eOpenRoad,
    eCityBlocks,
    eCityPark,
    eBridge,
    eTunnel
};

// The kind of a tile of a level ("Highway", "Desert", "City", night variants too).
EPiece PieceOf(std::string_view aLevel, std::string_view aTileName);

// A kind's cube map under one of the level's six lighting presets. One picture per level,
// kind and preset while anything holds it; every copy of every tile shares it.
std::shared_ptr<Cubemap> For(std::string_view aLevel, EPiece aPiece, int aPreset);

// Adds the tile's reflection volume: a thin box on "Ignore Raycast" over the whole tile with
// its RoadCubeMapInfo, carrying the pictures of the race's time of day (the first preset of
// that time, and the second morning preset as the alternative).
GameObject* AddVolume(GameObject& aTile, std::string_view aLevel, std::string_view aTileName, float aLength);

} // namespace RoadCubeMaps

} // namespace vel
