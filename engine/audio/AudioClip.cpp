/*
 * Builds sound clips from float samples, 16-bit samples or WAVE bytes and gives read access to
 * them. Each route goes through Make, which validates the description and fills in the shared
 * fields, after which the creator moves the samples into the vector that matches the format. The
 * format then decides which of the two vectors the readers use; the other stays empty.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>

namespace vel
{
namespace
{
// Counting starts at 1, so a finished clip does not carry the default id 0. The counter is atomic,
// so clips made on different threads still get different ids.
std::atomic<uint64_t> gNextId{1};
}

bool AudioClip::Validate(std::string_view aName, size_t aCount, int aChannels, int aFrequency)
{
    std::string problem;
    // The channel count is tested first because the last test divides by it. Seven samples in
    // stereo are rejected, as they leave half a frame.
    if (aChannels != 1 && aChannels != 2)
        problem = "channel count must be 1 or 2";
    else if (aFrequency <= 0)
        problem = "frequency must be positive";
    else if (aCount == 0 || aCount % static_cast<size_t>(aChannels) != 0)
        problem = "sample count must be a positive multiple of the channel count";
    if (problem.empty())
        return true;
    Log::Error("AudioClip: '" + std::string(aName) + "' rejected: " + problem);
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string aName, size_t aCount, int aChannels, int aFrequency,
                                           EAudioSampleFormat aFormat)
{
    if (!Validate(aName, aCount, aChannels, aFrequency))
        return nullptr;
    // The constructor is private, which std::make_shared cannot reach, so the clip is created with
    // new.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->mName = std::move(aName);
    clip->mId = gNextId++;
    clip->mChannels = aChannels;
    clip->mFrequency = aFrequency;
    // Samples of all channels are counted together, so 88200 stereo samples are 44100 frames.
    clip->mFrames = static_cast<int>(aCount / static_cast<size_t>(aChannels));
    clip->mFormat = aFormat;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateFloat(std::string aName, std::vector<float> aSamples,
                                                  int aChannels, int aFrequency)
{
    std::shared_ptr<AudioClip> clip =
        Make(std::move(aName), aSamples.size(), aChannels, aFrequency, EAudioSampleFormat::eFloat32);
    if (!clip)
        return nullptr;
    // Out-of-range input is limited here once, which lets SampleAt return float samples as they
    // are.
    for (float& s : aSamples)
        s = std::clamp(s, -1.0f, 1.0f);
    clip->mFloat = std::move(aSamples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateInt16(std::string aName, std::vector<int16_t> aSamples,
                                                  int aChannels, int aFrequency)
{
    std::shared_ptr<AudioClip> clip =
        Make(std::move(aName), aSamples.size(), aChannels, aFrequency, EAudioSampleFormat::eInt16);
    if (!clip)
        return nullptr;
    clip->mInt16 = std::move(aSamples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string aName, std::span<const uint8_t> aBytes)
{
    WavFile::Data data;
    if (!WavFile::Decode(aBytes, data))
    {
        Log::Error("AudioClip: '" + aName + "' is not a readable WAVE file");
        return nullptr;
    }
    // Decoded data takes the float route, so its channel count, rate and length are validated like
    // any other clip's.
    return CreateFloat(std::move(aName), std::move(data.samples), data.channels, data.frequency);
}

const void* AudioClip::Data() const
{
    return mFormat == EAudioSampleFormat::eFloat32 ? static_cast<const void*>(mFloat.data())
                                                   : static_cast<const void*>(mInt16.data());
}

size_t AudioClip::DataBytes() const
{
    return mFormat == EAudioSampleFormat::eFloat32 ? mFloat.size() * sizeof(float)
                                                   : mInt16.size() * sizeof(int16_t);
}

float AudioClip::SampleAt(int aFrame, int aChannel) const
{
    if (aFrame < 0 || aFrame >= mFrames || aChannel < 0 || aChannel >= mChannels)
        return 0.0f;
    // Samples are interleaved: in stereo, frame 3 of channel 1 is at index 3 * 2 + 1 = 7.
    const size_t index =
        static_cast<size_t>(aFrame) * static_cast<size_t>(mChannels) + static_cast<size_t>(aChannel);
    if (mFormat == EAudioSampleFormat::eFloat32)
        return mFloat[index];
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
    return static_cast<float>(mInt16[index]) / 32768.0f;
}

} // namespace vel
