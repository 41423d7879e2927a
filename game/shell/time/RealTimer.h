#pragma once

#include <string>

namespace vel
{

// Polled count-up of real time since its start; Tick() answers true when the interval is reached.
class RealTimer
{
public:
    explicit RealTimer(std::string aName) : mName(std::move(aName)) {}
    RealTimer(float aInterval, bool aStart, std::string aName);

    const std::string& Name() const { return mName; }
    bool AutoStart() const { return mAutoStart; }
    void SetAutoStart(bool aAutoStart) { mAutoStart = aAutoStart; }
    float Interval() const { return mInterval; }
    void SetInterval(float aInterval) { mInterval = aInterval; }
    float Value() const { return mValue; }
    bool IsRunning() const { return mStart; }

    void Start();
    void Pause() { mStart = false; }
    void Stop() { mStart = false; }
    // Measures afresh from now, keeping the running state: a counting-up timer has no
    // value to reload.
    void Reset();
    bool Tick();

private:
    float mValue = 0.0f;
    double mHiddenValue = 0.0;
    float mInterval = 0.0f;
    bool mAutoStart = false;
    bool mStart = false;
    std::string mName;
};

} // namespace vel
