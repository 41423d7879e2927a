/*
 * Turns play, pause and seek requests into calls on a backend voice, while tracking its own state
 * for what the voice cannot tell: a delayed start, a hold by the listener's pause, or a start time
 * set while stopped. The voice is made on first need and belongs to one audio system, identified
 * by serial. Volume, pitch and the other setters only store values, which reach the voice when the
 * audio system applies them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace vel
{

AudioSource::~AudioSource()
{
    if (mRegistered)
        std::erase(AudioSystem::Sources(), this);
    // The voice number means something only in the system that made it. Without the serial check,
    // a source that outlived its system could destroy a voice of another source in the new one.
    if (AudioSystem* system = AudioSystem::Current();
        system && mVoice >= 0 && mVoiceSystem == system->Serial())
        system->Voices().DestroyVoice(mVoice);
}

int AudioSource::Voice()
{
    AudioSystem& system = AudioSystem::Instance();
    if (mVoice >= 0 && mVoiceSystem == system.Serial())
        return mVoice;
    // Reached when there is no voice yet or the system has changed. A negative result means no
    // voice was available, and the next call tries again.
    mVoice = system.Voices().CreateVoice();
    mVoiceSystem = system.Serial();
    if (mVoice >= 0)
        system.Voices().SetClip(mVoice, mClip);
    return mVoice;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> aClip)
{
    if (aClip == mClip)
        return;
    // Stop also clears a start time set earlier, so SetTime has to follow SetClip, not precede it.
    Stop();
    mClip = std::move(aClip);
    if (AudioSystem* system = AudioSystem::Current();
        system && mVoice >= 0 && mVoiceSystem == system->Serial())
        system->Voices().SetClip(mVoice, mClip);
}

void AudioSource::StartVoice()
{
    const int voice = Voice();
    mDelay = 0.0f;
    if (voice < 0)
    {
        mState = EState::eStopped;
        return;
    }
    AudioSystem& system = AudioSystem::Instance();
    IAudioBackendInterface& voices = system.Voices();
    // Stopping first makes a repeated Play restart the clip, and the offset is set on a stopped
    // voice.
    voices.Stop(voice);
    if (mStartTime > 0.0f)
        voices.SetTime(voice, mStartTime);
    mStartTime = 0.0f;
    mState = EState::ePlaying;
    // Settings first, so the first sound out already has them; the listener's pause may hold it.
    mHeld = AudioListener::Pause() && !mIgnoreListenerPause;
    system.Apply(*this, 0.0f);
    if (!mHeld)
        voices.Play(voice);
}

void AudioSource::Play()
{
    if (!IsLive() || !mClip)
        return;
    StartVoice();
}

void AudioSource::PlayDelayed(float aDelay)
{
    if (!IsLive() || !mClip)
        return;
    if (aDelay <= 0.0f)
    {
        Play();
        return;
    }
    // A sound already playing is cut off at once, not when the delay ends. A start time set
    // earlier is kept for the delayed start.
    if (const int voice = Voice(); voice >= 0)
        AudioSystem::Instance().Voices().Stop(voice);
    mState = EState::eDelayed;
    mHeld = false;
    mDelay = aDelay;
}

void AudioSource::Stop()
{
    if (AudioSystem* system = AudioSystem::Current();
        system && mVoice >= 0 && mVoiceSystem == system->Serial())
        system->Voices().Stop(mVoice);
    mState = EState::eStopped;
    mHeld = false;
    mDelay = 0.0f;
    mStartTime = 0.0f;
}

void AudioSource::Pause()
{
    // A held voice is not sounding, so only the state changes for it.
    if (mState == EState::ePlaying && !mHeld && mVoice >= 0)
        AudioSystem::Instance().Voices().Pause(mVoice);
    if (mState == EState::ePlaying || mState == EState::eDelayed)
        mState = EState::ePaused;
    mHeld = false;
}

void AudioSource::UnPause()
{
    if (mState != EState::ePaused || !IsLive())
        return;
    // StartVoice and Stop zero the delay, so a positive value means the source was paused while
    // still waiting; it goes back to waiting with the time that was left.
    if (mDelay > 0.0f)
    {
        mState = EState::eDelayed;
        return;
    }
    const int voice = Voice();
    if (voice < 0)
        return;
    mState = EState::ePlaying;
    mHeld = AudioListener::Pause() && !mIgnoreListenerPause;
    if (!mHeld)
        AudioSystem::Instance().Voices().Play(voice);
}

bool AudioSource::IsPlaying() const
{
    if (mState == EState::eDelayed)
        return true;
    if (mState != EState::ePlaying)
        return false;
    // A held voice is not running in the backend, so asking the backend would wrongly report the
    // sound as ended.
    if (mHeld)
        return true;
    AudioSystem* system = AudioSystem::Current();
    return system && mVoice >= 0 && mVoiceSystem == system->Serial() && system->Voices().IsPlaying(mVoice);
}

float AudioSource::Time() const
{
    // Before a start the voice has no useful position, so the pending start time is the answer.
    if (mState == EState::eStopped || mState == EState::eDelayed)
        return mStartTime;
    AudioSystem* system = AudioSystem::Current();
    if (!system || mVoice < 0 || mVoiceSystem != system->Serial())
        return 0.0f;
    return system->Voices().Time(mVoice);
}

void AudioSource::SetTime(float aSeconds)
{
    // OpenAL keeps an offset set on a stopped source for its next play but does not report it,
    // so the source keeps it.
    if (mState == EState::eStopped || mState == EState::eDelayed)
    {
        // The limit is the clip's length: 5 s on a 3 s clip becomes 3. Without a clip there is no
        // length to check against, so the time becomes 0.
        mStartTime = mClip ? std::clamp(aSeconds, 0.0f, mClip->Length()) : 0.0f;
        return;
    }
    if (const int voice = Voice(); voice >= 0)
        AudioSystem::Instance().Voices().SetTime(voice, aSeconds);
}

void AudioSource::SetVolume(float aVolume)
{
    mVolume = std::clamp(aVolume, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float aPitch)
{
    // Written as a comparison so that NaN, which compares false, also ends up as MIN_PITCH.
    mPitch = aPitch > MIN_PITCH ? aPitch : MIN_PITCH;
}
void AudioSource::SetSpatialBlend(float aBlend)
{
    mSpatialBlend = std::clamp(aBlend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float aDistance)
{
    mMinDistance = std::max(0.0f, aDistance);
}
void AudioSource::SetMaxDistance(float aDistance)
{
    mMaxDistance = std::max(0.0f, aDistance);
}
void AudioSource::SetDopplerLevel(float aLevel)
{
    mDopplerLevel = std::clamp(aLevel, 0.0f, 5.0f);
}
void AudioSource::SetSpread(float aDegrees)
{
    mSpread = std::clamp(aDegrees, 0.0f, 360.0f);
}

void AudioSource::OnEnable()
{
    // The flag keeps a source from entering the list twice. Registration comes before the
    // automatic Play.
    if (!mRegistered)
        AudioSystem::Sources().push_back(this);
    mRegistered = true;
    mHasLastPosition = false;
    if (mPlayOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    // Stopping resets state, delay and start time, so switching the source on again does not
    // resume the old sound.
    Stop();
    if (mRegistered)
        std::erase(AudioSystem::Sources(), this);
    mRegistered = false;
}

} // namespace vel
