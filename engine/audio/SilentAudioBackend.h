#pragma once

#include "engine/audio/IAudioBackendInterface.h"

#include <vector>

namespace vel
{

// No output: each voice only keeps its play state and position so that IsPlaying and Time
// answer as they would with sound (a clip that is not looped stops at its end).
class SilentAudioBackend final : public IAudioBackendInterface
{
public:
    EAudioBackend Kind() const override { return EAudioBackend::eSilent; }
    int CreateVoice() override;
    void DestroyVoice(int aVoice) override;
    void SetClip(int aVoice, const std::shared_ptr<AudioClip>& aClip) override;
    void Apply(int aVoice, const AudioVoiceParams& aParams) override;
    void Play(int aVoice) override;
    void Pause(int aVoice) override;
    void Stop(int aVoice) override;
    bool IsPlaying(int aVoice) const override;
    float Time(int aVoice) const override;
    void SetTime(int aVoice, float aSeconds) override;
    void Advance(float aSeconds) override;

private:
    struct Voice
    {
        bool used = false;
        bool playing = false;
        bool looping = false;
        float pitch = 1.0f;
        float time = 0.0f;
        float length = 0.0f;
    };
    Voice* Find(int aVoice);
    const Voice* Find(int aVoice) const;

    std::vector<Voice> mVoices;
};

} // namespace vel
