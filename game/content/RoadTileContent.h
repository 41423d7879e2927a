#pragma once

#include <string_view>

namespace vel
{

// The road tiles of the three levels, the long online dummy tile and the two checkpoint
// templates, registered as object templates. Tiles are registered under "<Level>/<Name>".
namespace RoadTileContent
{

void RegisterTemplates();
// The template path of a tile of a level ("Highway", "Desert", "City", night variants too).
std::string_view LevelFolder(std::string_view aLevel);
float TileLength(std::string_view aLevel, std::string_view aName);
// Builds every tile object of the level's catalogue and the dummy tile into the active scene.
void PlaceLevelTiles(std::string_view aLevel);

} // namespace RoadTileContent

} // namespace vel
