#pragma once

#include <cstdint>
#include <span>

namespace vel
{

enum class ENoiseColour
{
    eWhite, // flat spectrum: hiss, wind, skids
    ePink,  // -3 dB per octave: rumble with some air
    eBrown  // -6 dB per octave: deep rumble
};

// Seeded noise: the same seed gives the same samples on every run and platform.
class Noise
{
public:
    explicit Noise(ENoiseColour aColour = ENoiseColour::eWhite, uint32_t aSeed = 1);

    // The next sample, roughly in [-1, 1].
    float Next();
    void Render(std::span<float> aOut, float aGain = 1.0f);

private:
    float White();

    ENoiseColour mColour;
    uint32_t mState;
    float mPink[7] = {};
    float mBrown = 0.0f;
};

} // namespace vel
