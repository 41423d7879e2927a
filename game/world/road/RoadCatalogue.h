/*
 * Holds the constant tables from which RoadManager stocks its tile pool and orders the road.
 * ForLevel picks a tile list and a sequence as a pair; the numbers in a sequence are indices into
 * the list beside it, so the two must change together. RoadManager finds each tile in the scene by
 * its name, makes the listed number of copies and then walks the sequence cyclically.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vel
{

// The road tiles of each level, their copy counts and the cyclic tile sequences. An entry's ID
// is its position in its level's list.
namespace RoadCatalogue
{

// The two counts include the scene's own tile, so 1 means that no duplicate is made.
struct Entry
{
    std::string_view Name;
    int Copies;
    // Used instead of Copies in an online race, where the track is laid in one go from the pool
    // and runs short if a tile has no free copy. It is not always the larger number: Highway11 has
    // 3 and 2.
    int OnlineCopies;
};

// Views of the constant arrays below, which live as long as the program, so a Level can be copied
// and kept freely.
struct Level
{
    std::span<const Entry> Tiles;
    std::span<const int> Sequence;
};

// Reordering or inserting entries changes the IDs that follow and so the meaning of CITY_SEQUENCE.
inline constexpr std::array<Entry, 14> CITY_TILES = {{{"City1A", 1, 2},
                                                      {"City1B", 1, 3},
                                                      {"City2A", 2, 7},
                                                      {"City2B", 1, 3},
                                                      {"City3A", 1, 3},
                                                      {"City3B", 1, 2},
                                                      {"CityPark", 1, 5},
                                                      {"CityHighwayEntrance", 1, 2},
                                                      {"CityHighway", 1, 2},
                                                      {"CityTunnelEntrance", 1, 2},
                                                      {"CityTunnel", 5, 13},
                                                      {"CityTunnelExit", 1, 2},
                                                      {"CityHighwayExit", 1, 3},
                                                      {"CityBridge", 3, 5}}};

// Also the list for unrecognised level names. IDs belong to one list only: HighwayTunnelTerrain is
// 12 here but 10 in the desert.
inline constexpr std::array<Entry, 13> HIGHWAY_TILES = {{{"Highway1", 1, 2},
                                                         {"Highway2", 3, 6},
                                                         {"Highway3", 1, 2},
                                                         {"Highway4", 3, 7},
                                                         {"Highway5", 1, 4},
                                                         {"Highway6", 1, 3},
                                                         {"Highway7", 2, 4},
                                                         {"Highway8", 2, 4},
                                                         {"Highway9", 3, 6},
                                                         {"Highway10", 3, 6},
                                                         {"Highway11", 3, 2},
                                                         {"Highway12", 3, 2},
                                                         {"HighwayTunnelTerrain", 6, 13}}};

// The desert scene names its tiles like the highway scene.
inline constexpr std::array<Entry, 11> DESERT_TILES = {{{"Highway1", 1, 2},
                                                        {"Highway2", 2, 14},
                                                        {"Highway3", 2, 4},
                                                        {"Highway4", 2, 4},
                                                        {"Highway5", 1, 6},
                                                        {"Highway6", 1, 2},
                                                        {"Highway7", 1, 2},
                                                        {"Highway8", 1, 2},
                                                        {"Highway9", 5, 11},
                                                        {"Highway10", 2, 2},
                                                        {"HighwayTunnelTerrain", 6, 13}}};

// The start index is drawn between 0 and 19 and used without a bounds check, so a sequence needs
// at least 20 entries. After the last entry the road goes on with the first.
inline constexpr std::array<int, 33> CITY_SEQUENCE = {0,  2,  1,  3,  2,  4,  5,  2,  6,  13, 13,
                                                      13, 13, 6,  1,  2,  3,  2,  4,  2,  6,  7,
                                                      8,  9,  10, 10, 10, 10, 10, 10, 11, 12, 6};
// A run such as the six 12s lays the same tile several times in a row, and each needs its own
// object while it is on the road.
inline constexpr std::array<int, 37> HIGHWAY_SEQUENCE = {0, 1, 1, 1,  1,  2,  3,  3,  3,  4,  5, 6, 7,
                                                         6, 7, 4, 8,  8,  8,  8,  9,  9,  9,  9, 5, 4,
                                                         3, 3, 3, 10, 11, 12, 12, 12, 12, 12, 12};
// IDs count from 0 while the names count from 1: the 4 at index 3 means Highway5, not Highway4.
inline constexpr std::array<int, 30> DESERT_SEQUENCE = {0, 1, 1, 4, 2, 3, 2, 3, 4, 1,  5,  6,  7,  1,  1,
                                                        8, 8, 8, 8, 8, 1, 4, 1, 9, 10, 10, 10, 10, 10, 10};

// "City"/"CityNight", "Desert"/"DesertNight"; anything else is the highway.
constexpr Level ForLevel(std::string_view aLevel)
{
    if (aLevel == "City" || aLevel == "CityNight")
        return {CITY_TILES, CITY_SEQUENCE};
    if (aLevel == "Desert" || aLevel == "DesertNight")
        return {DESERT_TILES, DESERT_SEQUENCE};
    // The fallback is silent, so a caller that wants to report a bad name has to ask IsKnownLevel
    // first.
    return {HIGHWAY_TILES, HIGHWAY_SEQUENCE};
}

// Compares whole names, case included. A level added to ForLevel must be added here too, or
// RoadManager will replace it with its base level.
constexpr bool IsKnownLevel(std::string_view aLevel)
{
    return aLevel == "Highway" || aLevel == "HighwayNight" || aLevel == "Desert" || aLevel == "DesertNight" ||
           aLevel == "City" || aLevel == "CityNight";
}

// Looked up in the scene by name and kept outside the level lists, so it has no place in a
// sequence.
inline constexpr std::string_view DUMMY_TILE = "DummyMultiplayer";
inline constexpr std::string_view CHECKPOINT_TEMPLATE = "CheckPoint";
// Takes the place of the ordinary checkpoint for the last one of a race.
inline constexpr std::string_view FINISH_CHECKPOINT_TEMPLATE = "FinishCheckPoint";

} // namespace RoadCatalogue

} // namespace vel
