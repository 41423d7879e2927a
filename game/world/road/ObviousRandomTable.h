#pragma once

#include <array>

namespace vel
{

// The fixed cyclic table of percentages shared by the three seeded sources, and the draw they
// all make from it. Every value from 0 to 100 in steps of 5 occurs once.
namespace ObviousRandomTable
{

inline constexpr int COUNT = 21;
inline constexpr std::array<float, COUNT> WEIGHTS = {50.0f, 35.0f,  80.0f, 15.0f, 30.0f, 85.0f, 20.0f,
                                                     60.0f, 100.0f, 5.0f,  45.0f, 70.0f, 95.0f, 55.0f,
                                                     10.0f, 25.0f,  0.0f,  65.0f, 90.0f, 75.0f, 40.0f};

// A value in [aFrom, aTo - 1] read at aPosition, which then moves on; aFrom without a move
// when the range holds at most one value.
int Range(const std::array<float, COUNT>& aWeights, int& aPosition, int aFrom, int aTo);

// The position a seed gives; negative seeds wrap like positive ones (never a negative index).
int PositionOf(int aSeed);

} // namespace ObviousRandomTable

} // namespace vel
