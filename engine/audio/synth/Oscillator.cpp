/*
 * Produces waveform samples from a phase counted in cycles. Next evaluates the shape at the
 * current phase and only then advances it by frequency over sample rate, so the first sample
 * belongs to the phase that was set. Changing frequency or waveform keeps the phase.
 */
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vel
{
namespace
{
// Smooths the jump of a discontinuity that lies within one sample of phase t.
float PolyBlep(float aT, float aStep)
{
    if (aT < aStep)
    {
        const float x = aT / aStep;
        return x + x - x * x - 1.0f;
    }
    if (aT > 1.0f - aStep)
    {
        const float x = (aT - 1.0f) / aStep;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

float Wrap(float aPhase)
{
    return aPhase - std::floor(aPhase);
}
} // namespace

Oscillator::Oscillator(EWaveform aWaveform, float aFrequency, int aSampleRate)
    : mWaveform(aWaveform), mSampleRate(static_cast<float>(std::max(1, aSampleRate)))
{
    SetFrequency(aFrequency);
}

void Oscillator::SetFrequency(float aFrequency)
{
    mFrequency = std::max(0.0f, aFrequency);
    // Half a cycle per sample is the highest pitch a sample rate can carry; Frequency() still
    // reports the uncapped value.
    mStep = std::min(mFrequency / mSampleRate, 0.5f);
}

void Oscillator::SetPhase(float aPhase)
{
    mPhase = Wrap(aPhase);
}

void Oscillator::SetPulseWidth(float aWidth)
{
    mPulseWidth = std::clamp(aWidth, 0.01f, 0.99f);
}

float Oscillator::Next()
{
    const float t = mPhase;
    float value = 0.0f;
    switch (mWaveform)
    {
    case EWaveform::eSine:
        value = std::sin(2.0f * std::numbers::pi_v<float> * t);
        break;
    case EWaveform::eSaw:
        // At t = 0 the correction is -1, so the sample is 0, midway through the drop from 1 to -1.
        value = 2.0f * t - 1.0f - (mStep > 0.0f ? PolyBlep(t, mStep) : 0.0f);
        break;
    case EWaveform::eSquare:
        value = t < mPulseWidth ? 1.0f : -1.0f;
        // The wave rises at phase 0 and falls at the pulse width, so each edge gets its own
        // correction, with opposite signs.
        if (mStep > 0.0f)
            value += PolyBlep(t, mStep) - PolyBlep(Wrap(t - mPulseWidth + 1.0f), mStep);
        break;
    case EWaveform::eTriangle:
        value = 1.0f - 4.0f * std::fabs(t - 0.5f);
        break;
    }
    mPhase = Wrap(mPhase + mStep);
    return value;
}

void Oscillator::Render(std::span<float> aOut, float aGain)
{
    for (float& s : aOut)
        s = Next() * aGain;
}

} // namespace vel
