#pragma once

#include <algorithm>

namespace vel
{

// Timed linear blend; the first call returns the start value.
class ZQVLerp
{
public:
    static constexpr float MIN_DURATION = 0.001f;

    ZQVLerp() = default;
    ZQVLerp(float aFrom, float aTo, float aDuration)
        : From(aFrom), To(aTo), Duration(std::max(aDuration, MIN_DURATION))
    {
    }

    void Init(float aFrom, float aTo, float aDuration)
    {
        From = aFrom;
        To = aTo;
        Duration = aDuration;
        mLerpVal = 0.0f;
    }

    float Lerp(float aDT) { return Step(aDT, Duration); }
    float Lerp(float aDT, float aDuration) { return Step(aDT, std::max(aDuration, MIN_DURATION)); }
    void Reset() { mLerpVal = 0.0f; }

    float From = 0.0f;
    float To = 1.0f;
    float Duration = 1.0f;

private:
    float Step(float aDT, float aDuration)
    {
        const float value = From + (To - From) * std::clamp(mLerpVal, 0.0f, 1.0f);
        // A duration of 0 set through Init would divide by zero: finish the blend instead.
        if (mLerpVal < 1.0f)
            mLerpVal = aDuration > 0.0f ? mLerpVal + aDT / aDuration : 1.0f;
        return value;
    }

    float mLerpVal = 0.0f;
};

} // namespace vel
