/*
 * Holds the career's fixed tables as compile-time constants: the missions themselves, the cash
 * reward for each group of three and the bonus for each range. The tables are joined by career
 * number, so renumbering a mission also moves it to another reward and bonus. Saved progress hangs
 * on the separate storage index instead, which lets a mission's place in the career differ from
 * the place of its stored data. Nothing here changes at run time.
 */
#pragma once

#include "game/data/CarrierInfo.h"

#include <array>
#include <string_view>

namespace vel
{

// One career mission of the catalogue. The storage index ends every stored key of the
// mission's progress: it must never change for a mission.
struct CarrierCatalogueEntry
{
    // Starts at 1 and follows the row order without gaps, so mission 4 sits at array index 3.
    int Number;
    // Decides how Count and Distance are read: mission 1 is a checkpoint run with 2 checkpoints
    // spaced 1200 m and 35 seconds, mission 6 a time run over 4000 m with 110 seconds.
    PlayerData::CarrierInfo::ECarrierInfoType Type;
    // Seconds on the race clock.
    int Time;
    // Checkpoints, vehicles to overtake or points; 1 for time missions.
    int Count;
    // Metres: checkpoint spacing or the distance of a time mission.
    int Distance;
    // "City", "Desert" or "Highway" in the rows below. The view points at a string literal, which
    // lives as long as the program; a view of a temporary string would dangle.
    std::string_view LevelType;
    // GameScenario::ETimeOfDayType and EWayType values.
    int TimeOfDayType;
    // 1 is one-way and 2 is two-way traffic. In the table every overtake mission is one-way and
    // every point mission two-way.
    int WayType;
    // Must be unique, since two missions with one index would share their progress. The rows use 0
    // to 79 once each but not in career order: mission 4 has 50 and mission 5 has 3. A new mission
    // needs an unused index, wherever it is inserted.
    int StorageIndex;
    // Climbs from 90 at mission 1 to 400 at mission 80 and never falls from one row to the next.
    int PerformanceRating;
};

// The cash reward by groups of three missions: before version 104, and since.
struct CarrierPrice
{
    // Missions 4 to 6, for example, have 300 here and 200 in Current.
    int Old;
    int Current;
};

// Must equal the number of rows in MISSIONS. Too many rows fail to compile, but too few leave
// zeroed entries at the end, whose storage index 0 is that of mission 1.
inline constexpr int CARRIER_MISSION_COUNT = 80;
// The first version on the Current prices; 103 still belongs to Old.
inline constexpr int CARRIER_OLD_PRICE_VERSION = 104;

// The group of a mission is (Number - 1) / 3 in whole numbers: missions 1 to 3 give 0, and mission
// 80 gives 26, the last entry. More than 81 missions would need another group.
inline constexpr std::array<CarrierPrice, 27> CARRIER_PRICES = {{
    {200, 150},     {300, 200},     {400, 250},     {500, 300},     {750, 400},     {1000, 600},
    {1250, 800},    {1500, 1000},   {1750, 1250},   {2000, 1500},   {2500, 1750},   {3000, 2250},
    {4000, 2500},   {5000, 3000},   {6000, 4000},   {8000, 5000},   {10000, 6000},  {12500, 8000},
    {15000, 10000}, {17500, 12500}, {20000, 15000}, {25000, 17500}, {30000, 20000}, {35000, 22500},
    {40000, 25000}, {45000, 30000}, {50000, 35000},
}};

// Bonus (gold or online credits) and bonus seconds by the last mission of each range.
struct CarrierBonus
{
    // Inclusive: mission 20 still belongs to the first range and mission 21 starts the second.
    int LastNumber;
    int Bonus;
    int BonusTime;
};

// Kept in ascending order of LastNumber, because a range starts just after the previous entry's
// end. The last entry has to reach CARRIER_MISSION_COUNT, or the final missions would belong to no
// range.
inline constexpr std::array<CarrierBonus, 6> CARRIER_BONUSES = {{
    {20, 1, 10},
    {36, 2, 10},
    {47, 3, 12},
    {58, 4, 14},
    {70, 5, 16},
    {80, 6, 18},
}};

namespace CarrierCatalogueTable
{
using K = PlayerData::CarrierInfo::ECarrierInfoType;

// clang-format off
inline constexpr std::array<CarrierCatalogueEntry, CARRIER_MISSION_COUNT> MISSIONS = {{
    {1, K::eCheckPoint, 35, 2, 1200, "City", 1, 1, 0, 90},
    {2, K::eCheckPoint, 30, 2, 1200, "Desert", 2, 1, 1, 90},
    {3, K::eCheckPoint, 25, 2, 1200, "Highway", 1, 2, 2, 90},
    {4, K::ePointBased, 75, 5000, 4000, "City", 3, 2, 50, 100},
    {5, K::eCheckPoint, 25, 3, 1200, "City", 3, 1, 3, 110},
    {6, K::eTime, 110, 1, 4000, "Highway", 1, 1, 4, 110},
    {7, K::ePointBased, 75, 10000, 4000, "Desert", 1, 2, 51, 120},
    {8, K::eOvertake, 50, 10, 4000, "Highway", 2, 1, 5, 130},
    {9, K::eCheckPoint, 22, 3, 1200, "City", 3, 1, 52, 140},
    {10, K::eTime, 105, 1, 4000, "Desert", 1, 2, 6, 145},
    {11, K::eTime, 100, 1, 4000, "City", 2, 2, 7, 150},
    {12, K::eOvertake, 50, 15, 5000, "Highway", 1, 1, 8, 155},
    {13, K::eOvertake, 60, 20, 5000, "Desert", 1, 1, 9, 160},
    {14, K::eCheckPoint, 29, 3, 1600, "Highway", 2, 2, 53, 163},
    {15, K::ePointBased, 75, 16000, 4000, "Highway", 3, 2, 54, 165},
    {16, K::eTime, 115, 1, 5000, "Desert", 3, 1, 10, 175},
    {17, K::eTime, 110, 1, 5000, "City", 1, 2, 11, 180},
    {18, K::ePointBased, 90, 24000, 4000, "Highway", 2, 2, 55, 185},
    {19, K::eOvertake, 95, 30, 5000, "Desert", 1, 1, 12, 190},
    {20, K::ePointBased, 90, 26000, 4000, "Highway", 1, 2, 56, 195},
    {21, K::eTime, 125, 1, 6000, "Desert", 3, 2, 13, 200},
    {22, K::eCheckPoint, 28, 3, 1600, "Highway", 2, 2, 14, 205},
    {23, K::ePointBased, 90, 28000, 4000, "City", 1, 2, 57, 210},
    {24, K::eCheckPoint, 27, 3, 1600, "City", 3, 1, 15, 213},
    {25, K::eOvertake, 90, 30, 2400, "City", 2, 1, 16, 216},
    {26, K::eCheckPoint, 38, 3, 2400, "City", 1, 1, 17, 220},
    {27, K::eCheckPoint, 37, 3, 2400, "Desert", 2, 2, 18, 223},
    {28, K::ePointBased, 90, 31000, 4000, "Highway", 3, 2, 58, 226},
    {29, K::eTime, 100, 1, 5000, "Highway", 1, 1, 19, 230},
    {30, K::eTime, 130, 1, 7000, "Highway", 1, 2, 20, 233},
    {31, K::eTime, 95, 1, 5000, "City", 1, 2, 21, 236},
    {32, K::eTime, 125, 1, 7000, "City", 3, 2, 22, 240},
    {33, K::ePointBased, 95, 38000, 4000, "Desert", 1, 2, 59, 243},
    {34, K::ePointBased, 100, 42000, 4000, "Highway", 3, 2, 60, 246},
    {35, K::eOvertake, 115, 40, 1, "Desert", 1, 1, 23, 250},
    {36, K::eOvertake, 125, 45, 2400, "Highway", 1, 1, 24, 253},
    {37, K::eCheckPoint, 35, 4, 2400, "Desert", 2, 2, 25, 256},
    {38, K::ePointBased, 100, 44000, 4000, "City", 3, 2, 61, 260},
    {39, K::eOvertake, 130, 50, 1, "Highway", 1, 1, 26, 263},
    {40, K::ePointBased, 100, 46000, 4000, "City", 3, 2, 62, 266},
    {41, K::eOvertake, 125, 50, 1, "Desert", 1, 1, 27, 270},
    {42, K::eCheckPoint, 34, 4, 2400, "Highway", 3, 2, 28, 273},
    {43, K::ePointBased, 100, 48000, 4000, "City", 3, 2, 63, 276},
    {44, K::eCheckPoint, 33, 4, 2400, "City", 2, 2, 29, 280},
    {45, K::ePointBased, 110, 56000, 4000, "Highway", 1, 2, 64, 283},
    {46, K::eCheckPoint, 32, 4, 2400, "Desert", 3, 2, 30, 286},
    {47, K::eTime, 90, 1, 5000, "Highway", 2, 2, 31, 290},
    {48, K::eOvertake, 190, 80, 1, "Highway", 1, 1, 32, 293},
    {49, K::ePointBased, 110, 58000, 4000, "Desert", 3, 2, 65, 296},
    {50, K::eOvertake, 200, 85, 1, "City", 1, 1, 33, 300},
    {51, K::eOvertake, 210, 90, 1, "Highway", 1, 1, 66, 303},
    {52, K::ePointBased, 110, 62000, 4000, "City", 3, 2, 67, 306},
    {53, K::eTime, 135, 1, 8000, "Desert", 2, 2, 34, 310},
    {54, K::eOvertake, 205, 90, 1, "City", 1, 1, 68, 313},
    {55, K::ePointBased, 110, 66000, 4000, "City", 1, 2, 69, 316},
    {56, K::eCheckPoint, 31, 4, 2400, "City", 2, 2, 35, 320},
    {57, K::ePointBased, 110, 68000, 4000, "Highway", 3, 2, 70, 323},
    {58, K::eOvertake, 200, 90, 1, "City", 1, 1, 71, 326},
    {59, K::eTime, 130, 1, 8000, "Desert", 1, 1, 36, 330},
    {60, K::ePointBased, 120, 78000, 4000, "City", 2, 2, 72, 333},
    {61, K::eCheckPoint, 30, 4, 2400, "Highway", 1, 1, 37, 336},
    {62, K::eOvertake, 195, 90, 1, "Highway", 1, 1, 38, 340},
    {63, K::eOvertake, 215, 100, 1, "Highway", 3, 1, 73, 343},
    {64, K::ePointBased, 120, 84000, 4000, "City", 2, 2, 74, 346},
    {65, K::eTime, 115, 1, 7000, "Desert", 2, 2, 39, 350},
    {66, K::eCheckPoint, 29, 4, 2400, "Highway", 1, 1, 75, 353},
    {67, K::eTime, 150, 1, 10000, "Desert", 1, 2, 40, 356},
    {68, K::eTime, 145, 1, 10000, "City", 2, 1, 41, 360},
    {69, K::ePointBased, 120, 88000, 4000, "City", 2, 2, 76, 363},
    {70, K::eOvertake, 210, 100, 1, "Highway", 3, 1, 42, 366},
    {71, K::eOvertake, 230, 110, 1, "City", 3, 1, 43, 370},
    {72, K::eCheckPoint, 37, 4, 3200, "Desert", 2, 2, 44, 373},
    {73, K::eCheckPoint, 36, 4, 3200, "Desert", 3, 1, 45, 376},
    {74, K::eCheckPoint, 35, 4, 3200, "Highway", 1, 2, 46, 380},
    {75, K::ePointBased, 130, 108000, 4000, "City", 2, 2, 77, 383},
    {76, K::ePointBased, 130, 110000, 4000, "City", 2, 2, 78, 386},
    {77, K::eOvertake, 245, 120, 1, "Highway", 1, 1, 47, 390},
    {78, K::eOvertake, 260, 130, 1, "City", 1, 1, 48, 393},
    {79, K::ePointBased, 130, 114000, 4000, "City", 2, 2, 79, 396},
    {80, K::eTime, 195, 1, 15000, "City", 3, 2, 49, 400},
}};
// clang-format on
} // namespace CarrierCatalogueTable

// A reference to the table, not a second copy; it keeps the short alias K inside the nested
// namespace.
inline constexpr const auto& CARRIER_CATALOGUE = CarrierCatalogueTable::MISSIONS;

} // namespace vel
