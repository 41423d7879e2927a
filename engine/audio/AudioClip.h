#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

enum class EAudioSampleFormat
{
    eInt16,
    eFloat32
};

// Immutable PCM sound: mono or stereo, 16-bit or float, interleaved. Shared by every source that
// plays it; a backend uploads it once and keys the upload by Id().
class AudioClip
{
public:
    // A clip answers null (with one log line) when its data does not describe a sound.
    static std::shared_ptr<AudioClip> CreateFloat(std::string aName, std::vector<float> aSamples,
                                                  int aChannels, int aFrequency);
    static std::shared_ptr<AudioClip> CreateInt16(std::string aName, std::vector<int16_t> aSamples,
                                                  int aChannels, int aFrequency);
    // Decodes a RIFF WAVE file held in memory (8/16-bit PCM or 32-bit float).
    static std::shared_ptr<AudioClip> FromWav(std::string aName, std::span<const uint8_t> aBytes);

    const std::string& Name() const { return mName; }
    uint64_t Id() const { return mId; }
    int Channels() const { return mChannels; }
    int Frequency() const { return mFrequency; }
    EAudioSampleFormat Format() const { return mFormat; }
    // Sample frames per channel.
    int Samples() const { return mFrames; }
    float Length() const { return static_cast<float>(mFrames) / static_cast<float>(mFrequency); }

    const void* Data() const;
    size_t DataBytes() const;
    // One sample in [-1, 1]; 0 outside the clip.
    float SampleAt(int aFrame, int aChannel) const;

private:
    AudioClip() = default;
    static bool Validate(std::string_view aName, size_t aCount, int aChannels, int aFrequency);
    // A validated clip of either format without its samples; null (and logged) when rejected.
    static std::shared_ptr<AudioClip> Make(std::string aName, size_t aCount, int aChannels, int aFrequency,
                                           EAudioSampleFormat aFormat);

    std::string mName;
    uint64_t mId = 0;
    int mChannels = 1;
    int mFrequency = 44100;
    int mFrames = 0;
    EAudioSampleFormat mFormat = EAudioSampleFormat::eFloat32;
    std::vector<float> mFloat;
    std::vector<int16_t> mInt16;
};

} // namespace vel
