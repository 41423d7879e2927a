#pragma once

#include <span>

namespace vel
{

// The cheapest smoothing filter: 6 dB per octave above (low-pass) or below (high-pass) the cut-off.
class OnePoleFilter
{
public:
    enum class EMode
    {
        eLowPass,
        eHighPass
    };

    OnePoleFilter(EMode aMode, float aCutoff, int aSampleRate);

    void SetCutoff(float aCutoff);
    float Cutoff() const { return mCutoff; }
    void Reset() { mState = 0.0f; }
    float Process(float aInput);
    void Process(std::span<float> aSamples);

private:
    EMode mMode;
    float mSampleRate;
    float mCutoff = 0.0f;
    float mCoefficient = 0.0f;
    float mState = 0.0f;
};

} // namespace vel
