#pragma once

#include <span>

namespace vel
{

// Second-order filter with the usual audio cookbook responses (12 dB per octave).
class BiquadFilter
{
public:
    enum class EType
    {
        eLowPass,
        eHighPass,
        eBandPass,
        eNotch,
        ePeak
    };

    // aQ shapes the corner (0.707 is flat); aGainDb is used by ePeak only.
    BiquadFilter(EType aType, float aFrequency, float aQ, int aSampleRate, float aGainDb = 0.0f);

    void Set(EType aType, float aFrequency, float aQ, float aGainDb = 0.0f);
    void Reset();
    float Process(float aInput);
    void Process(std::span<float> aSamples);

private:
    float mSampleRate;
    float mB0 = 1.0f, mB1 = 0.0f, mB2 = 0.0f, mA1 = 0.0f, mA2 = 0.0f;
    float mX1 = 0.0f, mX2 = 0.0f, mY1 = 0.0f, mY2 = 0.0f;
};

} // namespace vel
