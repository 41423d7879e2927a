#pragma once

#include "game/shell/singletons/ZQVSingletone.h"

#include <array>
#include <deque>
#include <string>

namespace vel
{

// Frame-rate meter. A frame's rate is time scale / delta time (frames per real second);
// a frame with no time step counts as no frame, so nothing is divided by zero.
class ZQVFPS : public ZQVSingletone<ZQVFPS>
{
public:
    static constexpr int HISTORY = 7;
    static constexpr std::size_t QUEUE_LENGTH = 250;

    // Call once per frame: the text of the last half-second mean, "F2" formatted.
    std::string GetFPS();
    float GetAverageFPS() const { return mAverageFPS; }
    // Mean of the last 250 frame rates; call once per frame.
    float GetAverageFPS2();
    // Mean over periods of aInterval seconds of game time; call once per frame.
    float GetFPSInterval(float aInterval);

    // The same three steps with the frame's delta time and time scale given.
    std::string GetFPS(float aDeltaTime, float aTimeScale);
    float GetAverageFPS2(float aDeltaTime, float aTimeScale);
    float GetFPSInterval(float aInterval, float aDeltaTime, float aTimeScale);

private:
    static float FrameRate(float aDeltaTime, float aTimeScale);

    float mUpdateInterval = 0.5f;
    float mAccum = 0.0f;
    int mFrames = 0;
    float mTimeleft = 0.5f;
    std::string mFpsString;
    float mUpdateUnterval2 = 0.5f;
    float mAccum2 = 0.0f;
    int mFrames2 = 0;
    float mTimeleft2 = 0.5f;
    float mFps2 = 0.0f;
    std::array<float, HISTORY> mFPSArray{};
    float mAverageFPS = 0.0f;
    std::deque<float> mFpsQueue;
    float mFpsSum = 0.0f;
};

} // namespace vel
