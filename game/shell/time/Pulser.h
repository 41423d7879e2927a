/*
 * Holds the settings and state of a pulse train. Start loads the count and the first period, and
 * Output, polled by the owner, counts them down and clears the running flag after the last period.
 */
#pragma once

namespace vel
{

// A train of pulses polled once a frame in game time: each period is high, then low.
class Pulser
{
public:
    Pulser() = default;
    Pulser(float aLowInterval, float aHighInterval, int aCount)
        : mHighInterval(aHighInterval), mLowInterval(aLowInterval), mTotalPulseCount(aCount)
    {
    }

    float HighInterval() const { return mHighInterval; }
    void SetHighInterval(float aInterval) { mHighInterval = aInterval; }
    float LowInterval() const { return mLowInterval; }
    void SetLowInterval(float aInterval) { mLowInterval = aInterval; }
    int TotalPulseCount() const { return mTotalPulseCount; }
    void SetTotalPulseCount(int aCount) { mTotalPulseCount = aCount; }
    float Value() const { return mValue; }
    // Periods finished since Start: with a total of 3 it reads 0 in the first period and 1 in the
    // second.
    int CurrentPulseCount() const { return mTotalPulseCount - mPulseCount; }
    bool IsRunning() const { return mStart; }

    void Start()
    {
        // Reloads the count and value, so a start after Pause also begins the whole train again.
        Stop();
        mStart = true;
    }
    void Stop()
    {
        mStart = false;
        mPulseCount = mTotalPulseCount;
        mValue = mLowInterval + mHighInterval;
    }
    void Pause() { mStart = false; }
    // Restarts only the current period; the pulses left and the running flag stay.
    void Reset() { mValue = mLowInterval + mHighInterval; }
    bool Output();

private:
    float mValue = 0.0f;
    float mHighInterval = 0.0f;
    float mLowInterval = 0.0f;
    int mTotalPulseCount = -1;
    int mPulseCount = 0;
    bool mStart = false;
};

} // namespace vel
