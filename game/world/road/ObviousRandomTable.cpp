/*
 * Draws repeatable integers by scaling table percentages to a range; the caller owns the position.
 */
#include "game/world/road/ObviousRandomTable.h"

#include <cmath>

namespace vel::ObviousRandomTable
{

int Range(const std::array<float, COUNT>& aWeights, int& aPosition, int aFrom, int aTo)
{
    // The largest offset, so a weight of 100 yields aTo - 1.
    const int n = aTo - aFrom - 1;
    if (n <= 0)
        return aFrom;
    if (aPosition < 0 || aPosition >= COUNT)
        aPosition = PositionOf(aPosition);
    const float weight = aWeights[static_cast<std::size_t>(aPosition)];
    aPosition = (aPosition + 1) % COUNT;
    // Range(0, 20) at weight 50 gives 9.5, which rounds to 10.
    const float value = weight / 100.0f * static_cast<float>(n) + static_cast<float>(aFrom);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(value));
}

int PositionOf(int aSeed)
{
    // -1 % 21 is -1 in C++; adding 21 gives 20.
    return ((aSeed % COUNT) + COUNT) % COUNT;
}

} // namespace vel::ObviousRandomTable
