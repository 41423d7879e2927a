#pragma once

#include "engine/audio/IAudioBackendInterface.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

class AudioSource;
class AudioListener;

struct AudioSystemOptions
{
    int loopbackFrequency = 48000;
    // Loopback: the rendered sound is written here when the engine shuts down ("" = nowhere).
    std::string wavPath;
};

// The audio part of the frame loop. At the end of every frame it moves each source's voice to
// where its object is heard from the listener, applies volume, distance, Doppler and the
// listener's pause and volume, starts delayed plays, and lets the backend run (loopback renders
// the frame's sound then).
class AudioSystem final : public IEngineSystemInterface
{
public:
    // Makes the audio system and adds it to the engine, replacing an earlier one. eDevice without
    // a device (or sound card) falls back to silent with one log line.
    static std::shared_ptr<AudioSystem> Create(EAudioBackend aBackend, AudioSystemOptions aOptions = {});
    // The current system; a silent one when the app made none.
    static AudioSystem& Instance();

    EAudioBackend Backend() const { return mBackend->Kind(); }

    void OnEndFrame() override;
    void OnShutdown() override;
    // One frame of aSeconds of real time (OnEndFrame passes the unscaled frame time).
    void Update(float aSeconds);

    // Loopback: interleaved stereo rendered so far, and its rate. Empty for other backends.
    const std::vector<float>& LoopbackSamples() const;
    int OutputFrequency() const;
    void ClearLoopback();
    bool SaveLoopbackWav(const std::string& aPath) const;

private:
    friend class AudioSource;
    friend class AudioListener;

    AudioSystem(std::unique_ptr<IAudioBackendInterface> aBackend, AudioSystemOptions aOptions);
    // The current system or null; never makes one (for teardown).
    static AudioSystem* Current();
    static std::vector<AudioSource*>& Sources();
    static std::vector<AudioListener*>& Listeners();
    IAudioBackendInterface& Voices() { return *mBackend; }
    uint64_t Serial() const { return mSerial; }
    // Works out what the source sounds like now and hands it to its voice.
    void Apply(AudioSource& aSource, float aSeconds);
    void TrackListener(float aSeconds);

    std::unique_ptr<IAudioBackendInterface> mBackend;
    AudioSystemOptions mOptions;
    uint64_t mSerial;
    Vector3 mListenerPosition;
    Quaternion mListenerRotation = Quaternion::Identity();
    Vector3 mListenerVelocity;
};

} // namespace vel
