/*
 * Filters samples one at a time with a recursive equation over the last two inputs and outputs.
 * Set turns the response type, frequency, Q and gain into five coefficients, and both Process
 * forms apply them while carrying the history from call to call. Set leaves that history alone, so
 * settings can change in the middle of a sound; Reset clears it before an unrelated one.
 */
#include "engine/audio/synth/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vel
{

BiquadFilter::BiquadFilter(EType aType, float aFrequency, float aQ, int aSampleRate, float aGainDb)
    : mSampleRate(static_cast<float>(std::max(1, aSampleRate)))
{
    Set(aType, aFrequency, aQ, aGainDb);
}

void BiquadFilter::Set(EType aType, float aFrequency, float aQ, float aGainDb)
{
    const float f = std::clamp(aFrequency, 1.0f, mSampleRate * 0.49f);
    const float q = std::max(aQ, 0.01f);
    const float w = 2.0f * std::numbers::pi_v<float> * f / mSampleRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    // Half the decibels, because the peak response multiplies by a in the numerator and divides by
    // it in the denominator: 20 dB gives a = 3.162, and the gain at the centre is a * a = 10.
    const float a = std::pow(10.0f, aGainDb / 40.0f);
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a0 = 1.0f, a1 = 0.0f, a2 = 0.0f;
    switch (aType)
    {
    case EType::eLowPass:
        b0 = (1.0f - cw) / 2.0f, b1 = 1.0f - cw, b2 = (1.0f - cw) / 2.0f;
        a0 = 1.0f + alpha, a1 = -2.0f * cw, a2 = 1.0f - alpha;
        break;
    case EType::eHighPass:
        b0 = (1.0f + cw) / 2.0f, b1 = -(1.0f + cw), b2 = (1.0f + cw) / 2.0f;
        a0 = 1.0f + alpha, a1 = -2.0f * cw, a2 = 1.0f - alpha;
        break;
    case EType::eBandPass:
        b0 = alpha, b1 = 0.0f, b2 = -alpha;
        a0 = 1.0f + alpha, a1 = -2.0f * cw, a2 = 1.0f - alpha;
        break;
    case EType::eNotch:
        b0 = 1.0f, b1 = -2.0f * cw, b2 = 1.0f;
        a0 = 1.0f + alpha, a1 = -2.0f * cw, a2 = 1.0f - alpha;
        break;
    case EType::ePeak:
        b0 = 1.0f + alpha * a, b1 = -2.0f * cw, b2 = 1.0f - alpha * a;
        a0 = 1.0f + alpha / a, a1 = -2.0f * cw, a2 = 1.0f - alpha / a;
        break;
    }
    mB0 = b0 / a0, mB1 = b1 / a0, mB2 = b2 / a0, mA1 = a1 / a0, mA2 = a2 / a0;
}

void BiquadFilter::Reset()
{
    mX1 = mX2 = mY1 = mY2 = 0.0f;
}

float BiquadFilter::Process(float aInput)
{
    const float y = mB0 * aInput + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    // The older values move first, or mX2 and mY2 would receive the new sample.
    mX2 = mX1, mX1 = aInput, mY2 = mY1, mY1 = y;
    return y;
}

void BiquadFilter::Process(std::span<float> aSamples)
{
    for (float& s : aSamples)
        s = Process(s);
}

} // namespace vel
