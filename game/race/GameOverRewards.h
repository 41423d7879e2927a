#pragma once

#include "game/race/RaceFigures.h"

#include <string>
#include <string_view>

namespace vel
{

// Fills the results record Config::Game::GameOverInfo from one race and pays what it earned:
// winnings (doubled), career progress and bonus, lifetime statistics, driver score, high
// scores and leaderboards. One instance per race; each payment happens at most once, a second
// request logs a line and changes nothing.
class GameOverRewards
{
public:
    static constexpr int DISTANCE_MONEY_PER_KM = 75;
    static constexpr int SPEEDING_MONEY_PER_SECOND = 5;
    static constexpr int OVERTAKE_MONEY = 10;
    static constexpr int OPPOSITE_LINE_MONEY_PER_SECOND = 5;
    static constexpr int ONLINE_WIN_MONEY = 1500;
    static constexpr int ONLINE_QUIT_PENALTY = -500;

    // Fills the record and pays the winnings into the cash. False (nothing done) when this
    // race was filled already.
    bool FillGameOverInfo(const RaceFigures& aFigures);
    // At the race's load: reads every stored value the race's end adds to, so the save on that
    // frame finds each one cached and writes through reused buffers, allocating nothing.
    static void PrepareSave();
    // The end sequence's writes beyond the title: career progress and bonus, online fields.
    bool WriteGameOverResults(const RaceFigures& aFigures);
    // Lifetime statistics, driver score and their leaderboards; nothing in free ride.
    bool UpdateStats(const RaceFigures& aFigures);
    // Stored bests per mode and road, with their leaderboards.
    bool UpdateHighScores(const RaceFigures& aFigures);
    // The results screen's video was watched: the winnings are paid once more.
    bool PayWatchedVideo();

    bool Filled() const { return mFilled; }
    bool Won() const { return mIwin; }

    // The result title of the race.
    static std::string GameOverTitle(const RaceFigures& aFigures, bool aWon);
    // Nearest integer, halves to the even neighbour.
    static int RoundHalfToEven(float aValue);
    // Cash after adding aAmount; never below 0.
    static int AddCash(int aAmount);

private:
    bool Once(bool& aDone, std::string_view aWhat);
    void FillBonuses(const RaceFigures& aFigures);

    bool mFilled = false;
    bool mResultsWritten = false;
    bool mStatsStored = false;
    bool mHighScoresStored = false;
    bool mVideoPaid = false;
    bool mIwin = false;
};

} // namespace vel
