/*
 * Generates white, pink or brown noise from a 32-bit xorshift state. Next draws exactly one white
 * value per sample and shapes it with the filter state of the chosen colour, so a sample depends
 * on the seed and on how many were drawn before it.
 */
#include "engine/audio/synth/Noise.h"

#include <algorithm>

namespace vel
{

// A zero state would stay zero under xorshift, so seed 0 is replaced.
Noise::Noise(ENoiseColour aColour, uint32_t aSeed)
    : mColour(aColour), mState(aSeed == 0 ? 0x9E3779B9u : aSeed)
{
}

float Noise::White()
{
    // xorshift32: tiny, fast and identical everywhere.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // The top 24 bits fit a float exactly and map to [-1, 1): 8388608 gives 0.
    return static_cast<float>(mState >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Noise::Next()
{
    const float w = White();
    switch (mColour)
    {
    case ENoiseColour::eWhite:
        return w;
    case ENoiseColour::ePink:
    {
        // Paul Kellet's economical pink filter.
        mPink[0] = 0.99886f * mPink[0] + w * 0.0555179f;
        mPink[1] = 0.99332f * mPink[1] + w * 0.0750759f;
        mPink[2] = 0.96900f * mPink[2] + w * 0.1538520f;
        mPink[3] = 0.86650f * mPink[3] + w * 0.3104856f;
        mPink[4] = 0.55000f * mPink[4] + w * 0.5329522f;
        mPink[5] = -0.7616f * mPink[5] - w * 0.0168980f;
        const float pink =
            mPink[0] + mPink[1] + mPink[2] + mPink[3] + mPink[4] + mPink[5] + mPink[6] + w * 0.5362f;
        mPink[6] = w * 0.115926f;
        return std::clamp(pink * 0.11f, -1.0f, 1.0f);
    }
    case ENoiseColour::eBrown:
        // Dividing by 1.02 leaks the running sum back toward 0, so it cannot drift away.
        mBrown = std::clamp((mBrown + 0.02f * w) / 1.02f, -1.0f, 1.0f);
        return std::clamp(mBrown * 3.5f, -1.0f, 1.0f);
    }
    return w;
}

void Noise::Render(std::span<float> aOut, float aGain)
{
    for (float& s : aOut)
        s = Next() * aGain;
}

} // namespace vel
