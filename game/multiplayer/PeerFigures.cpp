/*
 * Clamps the three figures of a peer's set-up to their limits and gathers those that were outside
 * into a single warning.
 */
#include "game/multiplayer/PeerFigures.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace vel
{

PeerFigures::Figures PeerFigures::Bound(const Figures& aFigures, const char* aWho)
{
    std::string outside;
    // Appends each changed figure with its original value. Wins of -5 and a rating of 2500 become
    // 0 and 2000, and the text reads "online wins -5, rating 2500".
    const auto bound = [&outside](std::int32_t aValue, std::int32_t aMax, const char* aName)
    {
        const std::int32_t kept = std::clamp<std::int32_t>(aValue, 0, aMax);
        if (kept != aValue)
            outside += std::string(outside.empty() ? "" : ", ") + aName + " " + std::to_string(aValue);
        return kept;
    };
    Figures bounded;
    bounded.RaceWins = bound(aFigures.RaceWins, MAX_RACE_WINS, "online wins");
    bounded.PerformanceIndex = bound(aFigures.PerformanceIndex, MAX_PERFORMANCE_INDEX, "rating");
    bounded.DriverScore = bound(aFigures.DriverScore, MAX_DRIVER_SCORE, "driver score");
    if (!outside.empty())
        Log::Warning(std::string("PeerFigures: ") + aWho + " sent figures no player can have (" + outside +
                     "); the nearest possible ones are shown");
    return bounded;
}

} // namespace vel
