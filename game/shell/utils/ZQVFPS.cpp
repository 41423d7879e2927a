/*
 * Measures frame rates in three independent ways: a text mean per half second with an average over
 * recent means, a running mean over a queue, and a mean over a caller's interval. Each keeps its
 * own sums and takes its rates from FrameRate. A call stands for one frame, so a second call
 * within a frame would count that frame twice.
 */
#include "game/shell/utils/ZQVFPS.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>

namespace vel
{

float ZQVFPS::FrameRate(float aDeltaTime, float aTimeScale)
{
    // The negated comparison turns away NaN as well as zero and negative steps. A step of 0.04 at
    // time scale 2 gives a rate of 50.
    if (!(aDeltaTime > 0.0f) || !std::isfinite(aTimeScale))
        return 0.0f;
    const float rate = aTimeScale / aDeltaTime;
    return std::isfinite(rate) ? rate : 0.0f;
}

std::string ZQVFPS::GetFPS() { return GetFPS(Time::DeltaTime(), Time::TimeScale()); }
float ZQVFPS::GetAverageFPS2() { return GetAverageFPS2(Time::DeltaTime(), Time::TimeScale()); }
float ZQVFPS::GetFPSInterval(float aInterval) { return GetFPSInterval(aInterval, Time::DeltaTime(), Time::TimeScale()); }

std::string ZQVFPS::GetFPS(float aDeltaTime, float aTimeScale)
{
    mTimeleft -= aDeltaTime;
    const float rate = FrameRate(aDeltaTime, aTimeScale);
    if (rate > 0.0f)
    {
        mAccum += rate;
        ++mFrames;
    }
    // Until the period has run out, the text of the previous one is returned; it is empty during
    // the first.
    if (mTimeleft > 0.0f)
        return mFpsString;

    const float mean = mFrames > 0 ? mAccum / static_cast<float>(mFrames) : 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(mean));
    mFpsString = text;
    mTimeleft = mUpdateInterval;
    mAccum = 0.0f;
    mFrames = 0;

    // A mean outside 2 to 80 still appears in the text but leaves the history and its average as
    // they were.
    if (mean > 2.0f && mean < 80.0f)
    {
        // Shifting from the far end copies an entry before it is overwritten.
        for (int i = HISTORY - 1; i > 0; --i)
            mFPSArray[i] = mFPSArray[i - 1];
        mFPSArray[0] = mean;
        float sum = 0.0f;
        int filled = 0;
        for (float entry : mFPSArray)
        {
            // Zero marks an unused slot. The mean just stored is above 2, so the count is at least
            // one for the division.
            if (entry != 0.0f)
            {
                sum += entry;
                ++filled;
            }
        }
        mAverageFPS = sum / static_cast<float>(filled);
    }
    return mFpsString;
}

float ZQVFPS::GetAverageFPS2(float aDeltaTime, float aTimeScale)
{
    const float rate = FrameRate(aDeltaTime, aTimeScale);
    if (rate > 0.0f)
    {
        mFpsSum += rate;
        mFpsQueue.push_back(rate);
        // The 251st rate pushes out the oldest, whose value leaves the running sum with it.
        if (mFpsQueue.size() > QUEUE_LENGTH)
        {
            mFpsSum -= mFpsQueue.front();
            mFpsQueue.pop_front();
        }
    }
    return mFpsQueue.empty() ? 0.0f : mFpsSum / static_cast<float>(mFpsQueue.size());
}

float ZQVFPS::GetFPSInterval(float aInterval, float aDeltaTime, float aTimeScale)
{
    // A new interval takes effect when the next period starts; the current one keeps its remaining
    // time.
    mUpdateUnterval2 = aInterval;
    mTimeleft2 -= aDeltaTime;
    const float rate = FrameRate(aDeltaTime, aTimeScale);
    if (rate > 0.0f)
    {
        mAccum2 += rate;
        ++mFrames2;
    }
    if (mTimeleft2 > 0.0f)
        return mFps2;
    mFps2 = mFrames2 > 0 ? mAccum2 / static_cast<float>(mFrames2) : 0.0f;
    mAccum2 = 0.0f;
    mFrames2 = 0;
    mTimeleft2 = mUpdateUnterval2;
    return mFps2;
}

} // namespace vel
