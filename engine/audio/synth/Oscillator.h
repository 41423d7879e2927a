#pragma once

#include <span>

namespace vel
{

enum class EWaveform
{
    eSine,
    eSaw,
    eSquare,
    eTriangle
};

// A periodic wave at a sample rate. Saw and square are band-limited (PolyBLEP) so that high
// notes do not fold back into audible aliasing.
class Oscillator
{
public:
    Oscillator(EWaveform aWaveform, float aFrequency, int aSampleRate);

    EWaveform Waveform() const { return mWaveform; }
    void SetWaveform(EWaveform aWaveform) { mWaveform = aWaveform; }
    float Frequency() const { return mFrequency; }
    void SetFrequency(float aFrequency);
    // Phase in cycles, [0, 1).
    float Phase() const { return mPhase; }
    void SetPhase(float aPhase);
    // Fraction of the cycle the square spends high, kept in [0.01, 0.99].
    float PulseWidth() const { return mPulseWidth; }
    void SetPulseWidth(float aWidth);

    // The next sample, in [-1, 1].
    float Next();
    void Render(std::span<float> aOut, float aGain = 1.0f);

private:
    EWaveform mWaveform;
    float mFrequency = 440.0f;
    float mSampleRate;
    float mPhase = 0.0f;
    float mStep = 0.0f;
    float mPulseWidth = 0.5f;
};

} // namespace vel
