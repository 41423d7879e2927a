#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vel
{

class AudioClip;

// A mono float sound being built: render generators into it, mix other buffers in, shape it, and
// turn it into a clip. Used by the game's content code, since no sound files are shipped.
class SynthBuffer
{
public:
    SynthBuffer(float aSeconds, int aSampleRate);

    int SampleRate() const { return mSampleRate; }
    size_t Frames() const { return mSamples.size(); }
    float Length() const { return static_cast<float>(mSamples.size()) / static_cast<float>(mSampleRate); }
    std::span<float> Samples() { return mSamples; }
    std::span<const float> Samples() const { return mSamples; }

    // Adds aGain x aGenerator() to every sample (an oscillator's or noise's Next, or any lambda).
    SynthBuffer& Add(const std::function<float()>& aGenerator, float aGain = 1.0f);
    // Mixes another buffer in, starting aOffset seconds in; what runs past the end is dropped.
    SynthBuffer& Mix(const SynthBuffer& aOther, float aGain = 1.0f, float aOffset = 0.0f);
    SynthBuffer& Gain(float aGain);
    // Runs every sample through aFilter (a filter's or envelope's Process/Next).
    SynthBuffer& Map(const std::function<float(float)>& aFunction);
    // Scales so that the loudest sample has this magnitude (nothing for a silent buffer).
    SynthBuffer& Normalize(float aPeak = 0.9f);
    // Linear fades at both ends, against clicks.
    SynthBuffer& Fade(float aFadeIn, float aFadeOut);
    // Makes the end flow into the start: the last aCrossfade seconds are blended over the first
    // ones and cut off, so a looping source has no seam.
    SynthBuffer& MakeLoop(float aCrossfade);
    float Peak() const;
    float Rms() const;

    std::shared_ptr<AudioClip> ToClip(std::string aName) const;

private:
    int mSampleRate;
    std::vector<float> mSamples;
};

} // namespace vel
