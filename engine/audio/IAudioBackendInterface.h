#pragma once

#include <memory>
#include <span>

namespace vel
{

class AudioClip;

enum class EAudioBackend
{
    eDevice,   // the sound card through OpenAL; silent when there is none
    eSilent,   // no sound at all: playback is only timed (headless runs)
    eLoopback, // OpenAL rendered into memory (and a WAV file) instead of a device
};

// What a voice sounds like this frame, worked out by the audio system from its source, the listener
// and the global flags. Direction is in the listener's frame (+x right, +y up, +z forward); zero
// length means centred.
struct AudioVoiceParams
{
    float gain = 1.0f;
    float pitch = 1.0f;
    float directionX = 0.0f;
    float directionY = 0.0f;
    float directionZ = 0.0f;
    bool looping = false;
};

// One playing channel per audio source. Voices are small integers; -1 is "no voice".
class IAudioBackendInterface
{
public:
    virtual ~IAudioBackendInterface() = default;

    virtual EAudioBackend Kind() const = 0;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int aVoice) = 0;
    virtual void SetClip(int aVoice, const std::shared_ptr<AudioClip>& aClip) = 0;
    virtual void Apply(int aVoice, const AudioVoiceParams& aParams) = 0;
    // Play continues from the current position (0 after a stop or at the end of the clip).
    virtual void Play(int aVoice) = 0;
    virtual void Pause(int aVoice) = 0;
    virtual void Stop(int aVoice) = 0;
    virtual bool IsPlaying(int aVoice) const = 0;
    virtual float Time(int aVoice) const = 0;
    virtual void SetTime(int aVoice, float aSeconds) = 0;
    // Moves the sound on by real seconds: the silent backend times its voices, loopback renders.
    virtual void Advance(float aSeconds) = 0;
};

} // namespace vel
