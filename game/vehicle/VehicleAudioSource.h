#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace vel
{

// The car's sound sources. The engine's audio source is not yet available, so this stand-in
// keeps the state a source has (playing, volume, pitch, loop, delayed start) and lets headless
// runs read it; the car code only uses the members below.
class AudioSourceStandIn : public Behaviour
{
public:
    std::string ClipName;
    bool Loop = false;

    float Volume() const { return mVolume; }
    void SetVolume(float aVolume) { mVolume = aVolume < 0.0f ? 0.0f : (aVolume > 1.0f ? 1.0f : aVolume); }
    float Pitch() const { return mPitch; }
    void SetPitch(float aPitch) { mPitch = aPitch; }
    bool IsPlaying() const { return mPlaying; }
    void Play() { PlayDelayed(0.0f); }
    void PlayDelayed(float aDelay)
    {
        mPlaying = true;
        mStartedAt = Time::UnscaledTime() + aDelay;
        ++mPlayCount;
    }
    void Stop() { mPlaying = false; }
    // Seconds the current play has run.
    float PlayTime() const { return mPlaying ? static_cast<float>(Time::UnscaledTime() - mStartedAt) : 0.0f; }
    int PlayCount() const { return mPlayCount; }

private:
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mPlaying = false;
    double mStartedAt = 0.0;
    int mPlayCount = 0;
};

using VehicleAudioSource = AudioSourceStandIn;

} // namespace vel
