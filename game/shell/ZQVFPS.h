#pragma once

#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "game/shell/ZQVSingletone.h"

namespace vel
{

// The frame-rate text: mean of time scale / frame time over the last interval, two decimals,
// refreshed once per interval.
class ZQVFPS : public ZQVSingletone<ZQVFPS>
{
public:
    static constexpr float INTERVAL = 0.5f;

    const std::string& GetFPS()
    {
        const float dt = Time::DeltaTime();
        if (dt > 0.0f)
        {
            mSum += Time::TimeScale() / dt;
            ++mFrames;
        }
        mClock += Time::UnscaledDeltaTime();
        if (mClock >= INTERVAL && mFrames > 0)
        {
            char text[32];
            std::snprintf(text, sizeof(text), "%.2f", mSum / static_cast<float>(mFrames));
            mText = text;
            mClock = 0.0f;
            mSum = 0.0f;
            mFrames = 0;
        }
        return mText;
    }

private:
    std::string mText = "0.00";
    float mClock = 0.0f;
    float mSum = 0.0f;
    int mFrames = 0;
};

} // namespace vel
