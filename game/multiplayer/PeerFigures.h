#pragma once

#include <cstdint>

namespace vel
{

// The bounds of the figures a peer's room set-up carries, wide enough for any figure this game
// can give a player and no wider: a figure outside is set to the nearest bound, with one line
// for the set-up, so a peer can never show -2147483648 on the pre-race panel.
class PeerFigures
{
public:
    // One online race a minute for two years.
    static constexpr std::int32_t MAX_RACE_WINS = 1'000'000;
    // The fastest car of the catalogue, fully upgraded, rates under a thousand.
    static constexpr std::int32_t MAX_PERFORMANCE_INDEX = 2'000;
    // Every point source of the driver score at a lifetime's play.
    static constexpr std::int32_t MAX_DRIVER_SCORE = 100'000'000;

    struct Figures
    {
        std::int32_t RaceWins = 0;
        std::int32_t PerformanceIndex = 0;
        std::int32_t DriverScore = 0;
    };

    // aFigures within the bounds; logs one line naming the figures that were outside.
    static Figures Bound(const Figures& aFigures, const char* aWho);
};

} // namespace vel
