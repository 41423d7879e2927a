/*
 * Sleeps a loop onto a steady cadence by keeping the next due time in mNext, whose zero value
 * means no frame has been timed yet.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace vel
{

namespace
{

bool IsRate(int aHz)
{
    return aHz >= 1 && aHz <= 1000;
}

} // namespace

FramePacer::FramePacer(int aHz)
    : mHz(IsRate(aHz) ? aHz : DEFAULT_HZ), mPeriod(std::chrono::nanoseconds(1000000000LL / mHz))
{
}

int FramePacer::ChooseHz(int aSetting, int aDisplayHz)
{
    if (IsRate(aSetting))
        return aSetting;
    return IsRate(aDisplayHz) ? aDisplayHz : DEFAULT_HZ;
}

void FramePacer::Wait(Clock::time_point aWakeAt)
{
    // An early wake leaves mNext alone, so the next call still aims at the same due time.
    if (mNext != Clock::time_point{} && aWakeAt < mNext && Clock::now() < mNext + mPeriod)
    {
        std::this_thread::sleep_until(aWakeAt);
        return;
    }
    Wait();
}

void FramePacer::Wait()
{
    const Clock::time_point now = Clock::now();
    if (mNext == Clock::time_point{} || now >= mNext + mPeriod)
    {
        // First frame, or a frame late by more than a period: start counting from now.
        mNext = now + mPeriod;
        return;
    }
    if (now < mNext)
        std::this_thread::sleep_until(mNext);
    // Counting from the old due time, not from now, keeps sleep overshoot from adding up.
    mNext += mPeriod;
}

} // namespace vel
