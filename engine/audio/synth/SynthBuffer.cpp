/*
 * Holds mono samples and edits them in place; the editing calls return the buffer, so they chain
 * and take effect in the order written. Times in seconds become sample counts through the buffer's
 * own rate, with negative times taken as 0. Values may exceed [-1, 1] while a sound is being
 * built; ToClip limits them when it converts to 16 bits.
 */
#include "engine/audio/synth/SynthBuffer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace vel
{

SynthBuffer::SynthBuffer(float aSeconds, int aSampleRate)
    : mSampleRate(std::max(1, aSampleRate)),
      mSamples(static_cast<size_t>(std::lround(std::max(0.0f, aSeconds) * static_cast<float>(mSampleRate))),
               0.0f)
{
}

SynthBuffer& SynthBuffer::Add(const std::function<float()>& aGenerator, float aGain)
{
    for (float& s : mSamples)
        s += aGain * aGenerator();
    return *this;
}

SynthBuffer& SynthBuffer::Mix(const SynthBuffer& aOther, float aGain, float aOffset)
{
    // The offset uses this buffer's rate and samples are added one for one, without resampling, so
    // both buffers need the same rate to keep pitch and length.
    const size_t start = static_cast<size_t>(std::max(0.0f, aOffset) * static_cast<float>(mSampleRate));
    for (size_t i = 0; i < aOther.mSamples.size() && start + i < mSamples.size(); ++i)
        mSamples[start + i] += aGain * aOther.mSamples[i];
    return *this;
}

SynthBuffer& SynthBuffer::Gain(float aGain)
{
    for (float& s : mSamples)
        s *= aGain;
    return *this;
}

SynthBuffer& SynthBuffer::Map(const std::function<float(float)>& aFunction)
{
    for (float& s : mSamples)
        s = aFunction(s);
    return *this;
}

SynthBuffer& SynthBuffer::Normalize(float aPeak)
{
    const float peak = Peak();
    if (peak > 0.0f)
        Gain(aPeak / peak);
    return *this;
}

SynthBuffer& SynthBuffer::Fade(float aFadeIn, float aFadeOut)
{
    const size_t n = mSamples.size();
    const size_t in =
        std::min(n, static_cast<size_t>(std::max(0.0f, aFadeIn) * static_cast<float>(mSampleRate)));
    const size_t out =
        std::min(n, static_cast<size_t>(std::max(0.0f, aFadeOut) * static_cast<float>(mSampleRate)));
    // The first sample becomes 0 and full level returns just after the last faded one; the loop
    // below mirrors this from the end.
    for (size_t i = 0; i < in; ++i)
        mSamples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        mSamples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    return *this;
}

// With 1000 samples and a crossfade of 100 samples, old samples 900 to 999 blend into 0 to 99, and
// 900 samples remain. When the loop wraps, sample 899 is followed by the new sample 0, which is
// almost entirely old sample 900, so the join continues the original sound.
SynthBuffer& SynthBuffer::MakeLoop(float aCrossfade)
{
    const size_t n = mSamples.size();
    // At most half the buffer, so the head and the tail never overlap.
    const size_t x =
        std::min(n / 2, static_cast<size_t>(std::max(0.0f, aCrossfade) * static_cast<float>(mSampleRate)));
    if (x == 0)
        return *this;
    // Equal-power blend: the tail fades out over the head fading in.
    for (size_t i = 0; i < x; ++i)
    {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(x);
        const float fadeIn = std::sin(t * 1.5707963f);
        const float fadeOut = std::cos(t * 1.5707963f);
        mSamples[i] = mSamples[i] * fadeIn + mSamples[n - x + i] * fadeOut;
    }
    mSamples.resize(n - x);
    return *this;
}

float SynthBuffer::Peak() const
{
    float peak = 0.0f;
    for (float s : mSamples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float SynthBuffer::Rms() const
{
    if (mSamples.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : mSamples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mSamples.size())));
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string aName) const
{
    // 16-bit: half the memory of floats, here and in the sound device's copy, and finer than
    // anything a synthesised effect needs.
    std::vector<std::int16_t> pcm(mSamples.size());
    // Clamping comes first because larger values would not fit in 16 bits; 1 becomes 32767 and -1
    // becomes -32767.
    for (std::size_t i = 0; i < mSamples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(mSamples[i], -1.0f, 1.0f) * 32767.0f));
    return AudioClip::CreateInt16(std::move(aName), std::move(pcm), 1, mSampleRate);
}

} // namespace vel
