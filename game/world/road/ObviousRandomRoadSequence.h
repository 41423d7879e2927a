#pragma once

#include "game/world/road/ObviousRandomTable.h"

#include <array>

namespace vel
{

// Seeded number source for where the level's tile sequence starts in an online race, so both peers draw
// alike.
class ObviousRandomRoadSequence
{
public:
    ObviousRandomRoadSequence() = delete;

    // A value in [aFrom, aTo - 1]; aFrom, without consuming a value, when aTo - aFrom <= 1.
    static int Range(int aFrom, int aTo) { return ObviousRandomTable::Range(msWeights, msID, aFrom, aTo); }
    // Moves the position to the seed modulo the table length (never negative).
    static void Seed(int aSeed) { msID = ObviousRandomTable::PositionOf(aSeed); }
    static int Position() { return msID; }

private:
    static inline std::array<float, ObviousRandomTable::COUNT> msWeights = ObviousRandomTable::WEIGHTS;
    static inline int msID = 0;
};

} // namespace vel
