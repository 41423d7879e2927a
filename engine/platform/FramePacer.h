#pragma once

#include <chrono>

namespace vel
{

// Holds a frame loop to a refresh rate: each Wait sleeps until one period after the last
// frame began. Where the swap already waits for the display (vsync) there is nothing left to
// wait for and it returns at once; a loop that falls behind is not made to catch up.
class FramePacer
{
public:
    static constexpr int DEFAULT_HZ = 60;

    // aHz outside 1..1000 (an unset or bad setting) gives DEFAULT_HZ.
    explicit FramePacer(int aHz = DEFAULT_HZ);

    int Hz() const { return mHz; }
    std::chrono::nanoseconds Period() const { return mPeriod; }
    // Sleeps until the next frame is due, or only until aWakeAt when that comes first: the
    // frame then runs between two periods and the cadence is kept.
    void Wait();
    void Wait(std::chrono::steady_clock::time_point aWakeAt);

    // The refresh rate to pace to: the setting when it is a rate, else the display's, else
    // DEFAULT_HZ.
    static int ChooseHz(int aSetting, int aDisplayHz);

private:
    using Clock = std::chrono::steady_clock;

    int mHz;
    std::chrono::nanoseconds mPeriod;
    Clock::time_point mNext{};
};

} // namespace vel
