#pragma once

#include <cstdint>
#include <functional>

namespace vel
{

// The frame clock. Game time runs at the time scale; unscaled and real time do not.
class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float FixedDeltaTime() { return static_cast<float>(mFixedDeltaTime); }
    static void SetFixedDeltaTime(float aSeconds);
    static float MaximumDeltaTime() { return static_cast<float>(mMaximumDeltaTime); }
    static void SetMaximumDeltaTime(float aSeconds) { mMaximumDeltaTime = aSeconds; }

    static float TimeScale() { return static_cast<float>(mTimeScale); }
    static void SetTimeScale(float aScale);

    // Game time since start-up (scaled), unscaled time, and wall time since start-up.
    static double TimeSinceStartup() { return mTime; }
    static double UnscaledTime() { return mUnscaledTime; }
    static double RealtimeSinceStartup();
    static double TimeSinceLevelLoad();

    static std::int64_t FrameCount() { return mFrameCount; }
    static bool InFixedStep() { return mInFixedStep; }

    // The real-time source; runs with a fixed step install one that advances by the step,
    // so every run is repeatable.
    static void SetRealtimeSource(std::function<double()> aSource);

    // Engine side.
    static void BeginFrame(double aUnscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkLevelLoaded() { mLevelLoadTime = mTime; }
    static void Reset();

private:
    static inline double mDeltaTime = 0.0;
    static inline double mUnscaledDeltaTime = 0.0;
    static inline double mSmoothDeltaTime = 0.0;
    static inline double mFixedDeltaTime = 0.02;
    static inline double mMaximumDeltaTime = 1.0 / 3.0;
    static inline double mTimeScale = 1.0;
    static inline double mTime = 0.0;
    static inline double mUnscaledTime = 0.0;
    static inline double mLevelLoadTime = 0.0;
    static inline std::int64_t mFrameCount = 0;
    static inline bool mInFixedStep = false;
};

} // namespace vel
