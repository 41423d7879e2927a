/*
 * Measures elapsed real time as the clock reading minus a stored start reading, so time between
 * polls is counted however rarely Tick is called.
 */
#include "game/shell/time/RealTimer.h"

#include "engine/core/Time.h"

namespace vel
{

RealTimer::RealTimer(float aInterval, bool aStart, std::string aName) : mInterval(aInterval), mName(std::move(aName))
{
    if (aStart)
        Start();
}

void RealTimer::Start()
{
    if (mStart)
        return;
    mValue = 0.0f;
    mHiddenValue = Time::RealtimeSinceStartup();
    mStart = true;
}

void RealTimer::Reset()
{
    mValue = 0.0f;
    mHiddenValue = Time::RealtimeSinceStartup();
}

bool RealTimer::Tick()
{
    if (!mStart)
        return false;
    const double now = Time::RealtimeSinceStartup();
    mValue = static_cast<float>(now - mHiddenValue);
    if (mValue < mInterval)
        return false;
    if (mAutoStart)
    {
        // The next interval runs from this poll, not from the due time: interval 1 polled at 1.3
        // is next due at 2.3.
        mValue = 0.0f;
        mHiddenValue = now;
    }
    else
        mStart = false;
    return true;
}

} // namespace vel
