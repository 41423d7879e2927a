#pragma once

#include <string>

namespace vel
{

// Polled countdown in real seconds: the owner calls Tick() once a frame.
class Timer
{
public:
    explicit Timer(std::string aName) : mName(std::move(aName)) {}
    Timer(float aInterval, bool aStart, std::string aName)
        : mValue(aInterval), mInterval(aInterval), mStart(aStart), mName(std::move(aName))
    {
    }

    const std::string& Name() const { return mName; }
    bool AutoStart() const { return mAutoStart; }
    void SetAutoStart(bool aAutoStart) { mAutoStart = aAutoStart; }
    float Interval() const { return mInterval; }
    void SetInterval(float aInterval) { mInterval = mValue = aInterval; }
    float Value() const { return mValue; }
    bool IsRunning() const { return mStart; }
    bool IsPaused() const { return mPaused; }

    void Start();
    void Pause()
    {
        mPaused = true;
        mStart = false;
    }
    void Stop() { mStart = false; }
    void Reset() { mValue = mInterval; }
    // True on the frame the value falls below zero.
    bool Tick();

private:
    float mValue = 0.0f;
    float mInterval = 0.0f;
    bool mAutoStart = false;
    bool mPaused = false;
    bool mStart = false;
    std::string mName;
};

} // namespace vel
