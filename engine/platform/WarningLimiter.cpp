/*
 * Passes a source's warnings to the log up to a limit and reports the excess once.
 */
#include "engine/platform/WarningLimiter.h"

#include "engine/core/Log.h"

namespace vel
{

WarningLimiter::WarningLimiter(std::string aSource, int aLimit) : mSource(std::move(aSource)), mLimit(aLimit)
{
}

WarningLimiter::~WarningLimiter()
{
    Finish();
}

void WarningLimiter::Warn(std::string_view aText)
{
    ++mCount;
    if (mCount <= mLimit)
        Log::Warning(mSource + ": " + std::string(aText));
    else if (mCount == mLimit + 1)
        Log::Warning(mSource + ": further warnings like these are not shown");
}

void WarningLimiter::Finish()
{
    // An explicit Finish followed by the destructor logs the total only once.
    if (mFinished)
        return;
    mFinished = true;
    // With a limit of 20, 25 calls report 5, the one that brought the notice included.
    if (mCount > mLimit)
        Log::Warning(mSource + ": " + std::to_string(mCount - mLimit) + " warnings in all were not shown");
}

} // namespace vel
