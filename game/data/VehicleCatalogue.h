/*
 * A compile-time table holds the fixed facts of the cars: the price, the upgrade cost and two
 * pairs of paint coordinates. Row position and storage index are separate numberings: the position
 * gives the garage order, the index ties a car to its stored record. A new car can therefore go
 * between two rows without disturbing saved data, provided it takes an index that no other row
 * uses.
 */
#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <string_view>

namespace vel
{

// One car of the catalogue. The storage index ends every stored key of the car's record:
// it must never change for a car.
struct VehicleCatalogueEntry
{
    std::string_view Key;
    // Not the row's position: HondaCrx stands in the fifth row but has index 26. Two rows with the
    // same index would write to the same stored keys. The rows use 0 to 28 with 24 left out.
    int StorageIndex;
    // Cash; a negative price means the car has no cash price and is owned from the start.
    int Price;
    // Set by hand and not derived from the price: HondaS2000 costs 110000 with 800 here, while the
    // cheaper bmw_1 has 1000.
    int UpgradeCost;
    // Both axes stay within 210 of zero in every row.
    Vector2 BodyPaint;
    // 16 of the 28 rows share the pair -41, -134.5.
    Vector2 RimPaint;
};

// The 28 cars in garage order.
inline constexpr std::array<VehicleCatalogueEntry, 28> VEHICLE_CATALOGUE = {{
    {"smart_fortwo", 0, 0, 50, {-119.93f, 11.92f}, {-41.0f, -134.5f}},
    {"FordFiesta", 1, 5000, 60, {-75.95f, -1.73f}, {-41.0f, -134.5f}},
    {"VWScirocco", 2, 18000, 200, {-35.01f, -129.14f}, {-41.0f, -134.5f}},
    {"MiniCooper", 3, 27000, 300, {-210.0f, -18.42f}, {-41.0f, -134.5f}},
    {"HondaCrx", 26, 31000, 300, {116.0915f, -131.5529f}, {5.799683f, -131.2729f}},
    {"VWAmarok", 19, 31000, 300, {86.5f, -24.7f}, {-2.2f, -126.3f}},
    {"SeatLeonFR", 4, 55000, 600, {-54.73f, -24.0f}, {-41.0f, -134.5f}},
    {"BMW_e39", 15, 64000, 600, {48.901f, -54.619f}, {7.857f, -128.761f}},
    {"ToyotaGT86", 12, 73000, 800, {-188.71f, 1.73f}, {65.53f, -141.64f}},
    {"BMW_e30", 27, 85000, 1000, {139.0f, -125.54f}, {-50.2f, -119.7f}},
    {"bmw_1", 5, 90000, 1000, {-156.31f, -18.41f}, {-41.0f, -134.5f}},
    {"HondaS2000", 21, 110000, 800, {210.0f, -14.6f}, {-49.4f, -131.7f}},
    {"RangeRoverAuto", 20, 120000, 1200, {-199.1f, -38.1f}, {-41.1f, -136.5f}},
    {"AudiA4", 17, 150000, 2000, {87.6f, -10.79f}, {28.4f, -127.0f}},
    {"RenaultMeganeCoupe", 6, 155000, 2000, {-112.7f, -5.61f}, {-41.0f, -134.5f}},
    {"ChevroletCamaro", 7, 215000, 2500, {-210.0f, -36.6f}, {-41.0f, -134.5f}},
    {"MitsubishiLancerEvoX", 8, 240000, 3000, {-210.0f, -36.6f}, {-41.0f, -134.5f}},
    {"SubaruImpreza22bsti", 28, 250000, 3000, {101.5f, -17.71f}, {-117.0f, 0.96f}},
    {"FordMustangBoss", 23, -1, 2500, {-164.2f, 124.6f}, {-36.8f, -136.1f}},
    {"VWGolfR", 18, 275000, 3300, {-132.7f, -5.7f}, {-18.6f, -134.1f}},
    {"FordFocusRS", 9, 320000, 3500, {81.7f, -10.71f}, {-41.0f, -134.5f}},
    {"AudiTTRS", 13, 350000, 4000, {-208.5f, -18.2f}, {62.8f, -147.0f}},
    {"BMW_M4", 10, 500000, 6000, {89.32f, -4.76f}, {-41.0f, -134.5f}},
    {"Porche911", 11, 650000, 8000, {-95.67f, 22.54f}, {-41.0f, -134.5f}},
    {"Giulia", 14, 750000, 10000, {-210.0f, -36.6f}, {-41.0f, -134.5f}},
    {"AudiR8", 25, 820000, 10000, {92.01837f, 8.048706f}, {-41.0f, -134.5f}},
    {"LamborghiniHurcan", 22, 875000, 10000, {-62.4f, -4.7f}, {-41.0f, -134.5f}},
    {"Ferrari488", 16, 1000000, 10000, {-210.0f, -36.6f}, {-41.0f, -134.5f}},
}};

} // namespace vel
