/*
 * Counts down in frame time with the time scale divided out: a delta of 0.01 at scale 0.5 takes
 * off 0.02. At scale 0 the value stands still.
 */
#include "game/shell/time/Timer.h"

#include "engine/core/Time.h"

namespace vel
{

void Timer::Start()
{
    if (mStart)
        return;
    // After a pause the countdown goes on from the value it had.
    if (!mPaused)
        mValue = mInterval;
    mPaused = false;
    mStart = true;
}

bool Timer::Tick()
{
    const float scale = Time::TimeScale();
    if (!mStart || !(scale > 0.0f))
        return false;
    mValue -= Time::DeltaTime() / scale;
    if (mValue >= 0.0f)
        return false;
    if (mAutoStart)
        mValue = mInterval;
    else
        mStart = false;
    return true;
}

} // namespace vel
