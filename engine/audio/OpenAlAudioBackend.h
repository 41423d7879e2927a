#pragma once

#include "engine/audio/IAudioBackendInterface.h"

#include <memory>
#include <vector>

namespace vel
{

// OpenAL Soft: either the default output device, or a loopback device (ALC_SOFT_loopback) that
// renders float stereo into memory when Advance is called. Attenuation, Doppler and blending
// are worked out by the audio system; OpenAL only pans, resamples and mixes.
class OpenAlAudioBackend final : public IAudioBackendInterface
{
public:
    // Null when OpenAL has no device (or no loopback support); the caller logs and goes silent.
    static std::unique_ptr<OpenAlAudioBackend> OpenDevice();
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int aFrequency);
    ~OpenAlAudioBackend() override;

    EAudioBackend Kind() const override;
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

    // Loopback only: interleaved stereo samples rendered so far.
    const std::vector<float>& Rendered() const;
    void ClearRendered();
    int OutputFrequency() const;
    // Loopback only: renders exactly this many frames now.
    void RenderFrames(int aFrames);

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> aImpl);

    std::unique_ptr<Impl> mImpl;
};

} // namespace vel
