/*
 * Moves a state toward the input by a fixed share per sample; low-pass returns that state,
 * high-pass what remains of the input without it. SetCutoff changes the share and leaves the state
 * alone.
 */
#include "engine/audio/synth/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vel
{

OnePoleFilter::OnePoleFilter(EMode aMode, float aCutoff, int aSampleRate)
    : mMode(aMode), mSampleRate(static_cast<float>(std::max(1, aSampleRate)))
{
    SetCutoff(aCutoff);
}

void OnePoleFilter::SetCutoff(float aCutoff)
{
    mCutoff = std::clamp(aCutoff, 1.0f, mSampleRate * 0.49f);
    // 1000 Hz at a rate of 48000 gives about 0.123, the share of the gap closed per sample.
    mCoefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * mCutoff / mSampleRate);
}

float OnePoleFilter::Process(float aInput)
{
    mState += mCoefficient * (aInput - mState);
    return mMode == EMode::eLowPass ? mState : aInput - mState;
}

void OnePoleFilter::Process(std::span<float> aSamples)
{
    for (float& s : aSamples)
        s = Process(s);
}

} // namespace vel
