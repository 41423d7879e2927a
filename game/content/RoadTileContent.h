#pragma once

#include "game/world/environment/LightingPresets.h"

#include <string_view>

namespace vel
{

class TimeOfDayManager;

// The road tiles of the three levels, the long online dummy tile and the two checkpoint
// templates, registered as object templates. Tiles are registered under "<Level>/<Name>", and
// with the road painted for one way under "<Level>/OneWay/<Name>".
namespace RoadTileContent
{

// The three looks a level is built in; night variants share their day level's.
enum class ELook
{
    eHighway,
    eDesert,
    eCity
};
ELook LookOf(std::string_view aLevel);

void RegisterTemplates();
// The template path of a tile of a level ("Highway", "Desert", "City", night variants too).
std::string_view LevelFolder(std::string_view aLevel);
float TileLength(std::string_view aLevel, std::string_view aName);
// Builds every tile object of the level's catalogue and the dummy tile into the active scene,
// the road marked for one way or for two; road streaming's copies keep the way.
void PlaceLevelTiles(std::string_view aLevel, bool aOneWay);
// Hands the glowing scenery's material (windows, lamp heads) to the lighting, tinted per preset.
void AddTintedMaterials(TimeOfDayManager& aLighting, const LightingPresetSet& aPresets);

} // namespace RoadTileContent

} // namespace vel
