/*
 * Turns the real length of each frame into the times the game reads. BeginFrame derives a capped,
 * scaled delta and adds it to game time, while unscaled time takes the full delta. Between
 * BeginFixedStep and EndFixedStep, DeltaTime reports the fixed step instead, so code reading it
 * works in both kinds of update. Real time comes from a replaceable source.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace vel
{
namespace
{
using Clock = std::chrono::steady_clock;
const Clock::time_point gStart = Clock::now();

double SteadySeconds()
{
    return std::chrono::duration<double>(Clock::now() - gStart).count();
}

std::function<double()>& RealtimeSource()
{
    static std::function<double()> sSource = SteadySeconds;
    return sSource;
}

// Weight of the newest frame in the smoothed frame time.
constexpr double SMOOTHING = 0.2;
} // namespace

float Time::DeltaTime()
{
    return static_cast<float>(mInFixedStep ? mFixedDeltaTime : mDeltaTime);
}

float Time::UnscaledDeltaTime()
{
    return static_cast<float>(mUnscaledDeltaTime);
}

float Time::SmoothDeltaTime()
{
    return static_cast<float>(mSmoothDeltaTime);
}

void Time::SetFixedDeltaTime(float aSeconds)
{
    // The negated test also turns away NaN, which a plain "<= 0" would let through.
    if (!(aSeconds > 0.0f))
    {
        Log::Warning("Time: a fixed step must be positive; keeping " + std::to_string(mFixedDeltaTime));
        return;
    }
    mFixedDeltaTime = aSeconds;
}

void Time::SetTimeScale(float aScale)
{
    if (!(aScale >= 0.0f))
    {
        Log::Warning("Time: the time scale cannot be negative; using 0");
        aScale = 0.0f;
    }
    mTimeScale = aScale;
}

double Time::RealtimeSinceStartup()
{
    return RealtimeSource()();
}

double Time::TimeSinceLevelLoad()
{
    return mTime - mLevelLoadTime;
}

void Time::SetRealtimeSource(std::function<double()> aSource)
{
    // An empty function restores the steady clock, so the source can be called without a check.
    RealtimeSource() = aSource ? std::move(aSource) : std::function<double()>(SteadySeconds);
}

void Time::BeginFrame(double aUnscaledDelta)
{
    aUnscaledDelta = std::max(0.0, aUnscaledDelta);
    ++mFrameCount;
    mUnscaledDeltaTime = aUnscaledDelta;
    mUnscaledTime += aUnscaledDelta;
    // The cap comes before the scale: with a cap of 1/3, a 2 s stall at scale 0.5 adds 1/6 s of
    // game time.
    mDeltaTime = std::min(aUnscaledDelta, mMaximumDeltaTime) * mTimeScale;
    mTime += mDeltaTime;
    // The first frame seeds the average; later, 0.010 followed by a 0.020 frame gives 0.012.
    mSmoothDeltaTime = mFrameCount == 1 ? mDeltaTime : mSmoothDeltaTime + (mDeltaTime - mSmoothDeltaTime) * SMOOTHING;
}

void Time::BeginFixedStep()
{
    mInFixedStep = true;
}

void Time::EndFixedStep()
{
    mInFixedStep = false;
}

// An installed real-time source stays in place.
void Time::Reset()
{
    mDeltaTime = 0.0;
    mUnscaledDeltaTime = 0.0;
    mSmoothDeltaTime = 0.0;
    mFixedDeltaTime = 0.02;
    mMaximumDeltaTime = 1.0 / 3.0;
    mTimeScale = 1.0;
    mTime = 0.0;
    mUnscaledTime = 0.0;
    mLevelLoadTime = 0.0;
    mFrameCount = 0;
    mInFixedStep = false;
}

} // namespace vel
