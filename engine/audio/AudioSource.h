#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace vel
{

class AudioClip;

// Plays a clip at its object's position. The audio system applies volume, pitch, 3D settings
// and the listener's pause and volume at the end of every frame; Play and Stop act at once.
// Switching the source off (or its object) stops it.
class AudioSource : public Behaviour
{
public:
    static constexpr float MIN_PITCH = 0.01f;

    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> aClip);

    // From the start (or from a Time set while stopped). Nothing while the source is switched off.
    void Play();
    // Starts after aDelay seconds of real time; counts as playing from now.
    void PlayDelayed(float aDelay);
    void Stop();
    void Pause();
    void UnPause();
    // True from Play or PlayDelayed until Stop or the end of a clip that does not loop; also while
    // held by the listener's pause. False while paused by Pause.
    bool IsPlaying() const;
    // Playback position in seconds of the clip.
    float Time() const;
    void SetTime(float aSeconds);

    bool Loop() const { return mLoop; }
    void SetLoop(bool aLoop) { mLoop = aLoop; }
    bool Mute() const { return mMute; }
    void SetMute(bool aMute) { mMute = aMute; }
    // 0..1.
    float Volume() const { return mVolume; }
    void SetVolume(float aVolume);
    // A pitch of 0 or below becomes MIN_PITCH.
    float Pitch() const { return mPitch; }
    void SetPitch(float aPitch);
    // 0 plays flat (no panning, distance or Doppler), 1 fully positioned.
    float SpatialBlend() const { return mSpatialBlend; }
    void SetSpatialBlend(float aBlend);
    // Logarithmic roll-off: full volume within MinDistance, then MinDistance / distance, no
    // further fall beyond MaxDistance.
    float MinDistance() const { return mMinDistance; }
    void SetMinDistance(float aDistance);
    float MaxDistance() const { return mMaxDistance; }
    void SetMaxDistance(float aDistance);
    // 0 switches the Doppler shift off, 1 is natural.
    float DopplerLevel() const { return mDopplerLevel; }
    void SetDopplerLevel(float aLevel);
    // Degrees 0..360: 0 pans fully towards the source, 180 and more not at all.
    float Spread() const { return mSpread; }
    void SetSpread(float aDegrees);
    bool IgnoreListenerPause() const { return mIgnoreListenerPause; }
    void SetIgnoreListenerPause(bool aIgnore) { mIgnoreListenerPause = aIgnore; }
    bool IgnoreListenerVolume() const { return mIgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool aIgnore) { mIgnoreListenerVolume = aIgnore; }
    // Plays whenever the source is switched on.
    bool PlayOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool aPlay) { mPlayOnAwake = aPlay; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    enum class EState
    {
        eStopped,
        eDelayed,
        ePlaying,
        ePaused
    };

    // The voice in the current audio system, made (with the clip) when there is none yet.
    int Voice();
    void StartVoice();

    std::shared_ptr<AudioClip> mClip;
    EState mState = EState::eStopped;
    bool mHeld = false; // stopped for the listener's pause, to go on when it ends
    float mDelay = 0.0f;
    float mStartTime = 0.0f; // where the next Play starts (set by SetTime while stopped)
    int mVoice = -1;
    uint64_t mVoiceSystem = 0; // serial of the system that made mVoice
    bool mRegistered = false;
    bool mHasLastPosition = false;
    Vector3 mLastPosition;
    Vector3 mVelocity;

    bool mLoop = false;
    bool mMute = false;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    float mSpatialBlend = 0.0f;
    float mMinDistance = 1.0f;
    float mMaxDistance = 500.0f;
    float mDopplerLevel = 1.0f;
    float mSpread = 0.0f;
    bool mIgnoreListenerPause = false;
    bool mIgnoreListenerVolume = false;
    bool mPlayOnAwake = false;
};

} // namespace vel
