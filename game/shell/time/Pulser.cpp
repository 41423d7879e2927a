/*
 * Counts each period down from low plus high: the output is true while the value is above the low
 * interval.
 */
#include "game/shell/time/Pulser.h"

#include "engine/core/Time.h"

namespace vel
{

bool Pulser::Output()
{
    if (!mStart)
        return false;
    mValue -= Time::DeltaTime();
    if (mValue > mLowInterval)
        return true;
    if (mValue > 0.0f)
        return false;
    --mPulseCount;
    if (mPulseCount >= 1)
        mValue = mLowInterval + mHighInterval;
    else
        mStart = false;
    return false;
}

} // namespace vel
