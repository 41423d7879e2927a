#pragma once

#include "game/world/road/ObviousRandomTable.h"

#include <array>

namespace vel
{

// Seeded number source for every swap step of the spawn-slot shuffles in an online race, so both peers draw
// alike.
class ObviousRandomVehiclePositions
{
public:
    ObviousRandomVehiclePositions() = delete;

    // A value in [aFrom, aTo - 1]; aFrom, without consuming a value, when aTo - aFrom <= 1.
    static int Range(int aFrom, int aTo) { return ObviousRandomTable::Range(mWeights, mID, aFrom, aTo); }
    // Moves the position to the seed modulo the table length (never negative).
    static void Seed(int aSeed) { mID = ObviousRandomTable::PositionOf(aSeed); }
    static int Position() { return mID; }

private:
    static inline std::array<float, ObviousRandomTable::COUNT> mWeights = ObviousRandomTable::WEIGHTS;
    static inline int mID = 0;
};

} // namespace vel
