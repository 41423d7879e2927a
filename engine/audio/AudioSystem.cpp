/*
 * Turns scene positions into gain, pitch and direction for each voice once a frame and hands them
 * to whichever backend was opened. OnEndFrame calls Update, which settles the listener's pose
 * first, then goes through the sources, and advances the backend last, so that loopback renders
 * with this frame's values. The current system is held in one file-level pointer, while the lists
 * of sources and listeners are function statics that outlive a replaced system. Every system takes
 * its own serial, which keeps a voice number from an earlier system from being used on the new
 * backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace vel
{
namespace
{
std::shared_ptr<AudioSystem> gCurrent;
uint64_t gNextSerial = 1;
// LoopbackSamples returns a reference, so the empty answer needs an object that lives on after the
// call.
const std::vector<float> NO_SAMPLES;

constexpr float SPEED_OF_SOUND = 343.0f;
// A jump faster than this between two frames is a teleport (the world re-centring by 400 m),
// not motion, and must not sound as a Doppler shriek.
constexpr float TELEPORT_SPEED = 300.0f;

// Divides the step since the last position by the time, then stores the new position. On the first
// call, or when no time has passed, the velocity handed in comes back unchanged and nothing is
// divided by zero. A 2 m step in 0.02 s gives 100 m/s; a 400 m step gives 20000 m/s, which is over
// the limit and becomes zero.
Vector3 TrackVelocity(const Vector3& aPosition, float aSeconds, bool& aHasLast, Vector3& aLast,
                      Vector3 aVelocity)
{
    if (aHasLast && aSeconds > 0.0f)
    {
        aVelocity = (aPosition - aLast) / aSeconds;
        if (aVelocity.Magnitude() > TELEPORT_SPEED)
            aVelocity = Vector3::Zero();
    }
    aHasLast = true;
    aLast = aPosition;
    return aVelocity;
}
} // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackendInterface> aBackend, AudioSystemOptions aOptions)
    : mBackend(std::move(aBackend)), mOptions(std::move(aOptions)), mSerial(gNextSerial++)
{
}

std::shared_ptr<AudioSystem> AudioSystem::Create(EAudioBackend aBackend, AudioSystemOptions aOptions)
{
    // OpenAL keeps one current context per process: the old system goes first.
    if (gCurrent)
    {
        Engine::Instance().RemoveSystem(gCurrent.get());
        gCurrent.reset();
    }
    std::unique_ptr<IAudioBackendInterface> backend;
    if (aBackend == EAudioBackend::eDevice)
    {
        backend = OpenAlAudioBackend::OpenDevice();
        if (!backend)
            Log::Warning("AudioSystem: no audio device; the game runs silent");
    }
    else if (aBackend == EAudioBackend::eLoopback)
    {
        // A requested rate below 8000 Hz is raised to 8000.
        backend = OpenAlAudioBackend::OpenLoopback(std::max(8000, aOptions.loopbackFrequency));
        if (!backend)
            Log::Warning("AudioSystem: OpenAL loopback is not available; the game runs silent");
    }
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>();
    // The constructor is private, so std::make_shared could not call it.
    gCurrent = std::shared_ptr<AudioSystem>(new AudioSystem(std::move(backend), std::move(aOptions)));
    // Pause and volume are static on AudioListener and would otherwise carry over from the system
    // before.
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
    Engine::Instance().AddSystem(gCurrent);
    return gCurrent;
}

AudioSystem& AudioSystem::Instance()
{
    if (!gCurrent)
        Create(EAudioBackend::eSilent);
    return *gCurrent;
}

AudioSystem* AudioSystem::Current()
{
    return gCurrent.get();
}

std::vector<AudioSource*>& AudioSystem::Sources()
{
    // Built on the first call, so the list is there before any system exists.
    static std::vector<AudioSource*> sources;
    return sources;
}

std::vector<AudioListener*>& AudioSystem::Listeners()
{
    static std::vector<AudioListener*> listeners;
    return listeners;
}

void AudioSystem::OnEndFrame()
{
    Update(vel::Time::UnscaledDeltaTime());
}

void AudioSystem::OnShutdown()
{
    // The file is written before gCurrent is reset, because that pointer may be the last owner of
    // this object and its samples.
    if (!mOptions.wavPath.empty() && Backend() == EAudioBackend::eLoopback)
        SaveLoopbackWav(mOptions.wavPath);
    if (gCurrent.get() == this)
        gCurrent.reset();
}

void AudioSystem::TrackListener(float aSeconds)
{
    for (AudioListener* listener : Listeners())
    {
        // The first live listener in the list is used and later ones are ignored.
        if (!listener->IsLive())
            continue;
        const Transform* transform = listener->GetTransform();
        mListenerPosition = transform->Position();
        mListenerRotation = transform->Rotation();
        mListenerVelocity = TrackVelocity(mListenerPosition, aSeconds, listener->mHasLastPosition,
                                          listener->mLastPosition, listener->mVelocity);
        listener->mVelocity = mListenerVelocity;
        return;
    }
    // No listener: heard from the origin, looking along +z.
    mListenerPosition = Vector3::Zero();
    mListenerRotation = Quaternion::Identity();
    mListenerVelocity = Vector3::Zero();
}

void AudioSystem::Apply(AudioSource& aSource, float aSeconds)
{
    const int voice = aSource.mVoice;
    // A voice number only has meaning in the backend that gave it out. After a system is replaced,
    // voice 3 may be unknown there or belong to another source, hence the serial check.
    if (voice < 0 || aSource.mVoiceSystem != mSerial)
        return;
    const Vector3 position = aSource.GetTransform()->Position();
    aSource.mVelocity =
        TrackVelocity(position, aSeconds, aSource.mHasLastPosition, aSource.mLastPosition, aSource.mVelocity);

    AudioVoiceParams params;
    params.looping = aSource.mLoop;
    params.gain = aSource.mMute ? 0.0f : aSource.mVolume;
    if (!aSource.mIgnoreListenerVolume)
        params.gain *= AudioListener::Volume();

    const float blend = aSource.mSpatialBlend;
    const Vector3 offset = position - mListenerPosition;
    const float distance = offset.Magnitude();
    const float near = aSource.mMinDistance;
    // Raised to at least near; with a smaller maximum, near / far would exceed 1 and distance
    // would make the source louder.
    const float far = std::max(aSource.mMaxDistance, near);
    // Full gain up to near, then near / distance, held at near / far beyond far. With near 1 and
    // far 500, a source 4 m away gets 0.25.
    const float attenuation = distance <= near ? 1.0f : near / std::min(distance, far);
    // Blend 0 ignores distance and 1 applies it fully: an attenuation of 0.25 at blend 0.5 gives 1
    // - 0.75 * 0.5 = 0.625.
    params.gain *= 1.0f + (attenuation - 1.0f) * blend;

    const Vector3 local = Quaternion::Inverse(mListenerRotation) * offset;
    const Vector3 front = Vector3::Forward();
    // A source practically on top of the listener has no usable direction and is heard from the
    // front.
    const Vector3 toward = distance > 1e-4f ? local / distance : front;
    // Spread pulls the sound back to the centre: at blend 1, a spread of 90 leaves half the pan,
    // and 180 or more leaves none.
    const float pan = blend * (1.0f - std::min(aSource.mSpread, 180.0f) / 180.0f);
    const Vector3 direction = Vector3::LerpUnclamped(front, toward, pan).Normalized();
    params.directionX = direction.x;
    params.directionY = direction.y;
    params.directionZ = direction.z;

    float shift = 1.0f;
    const float level = aSource.mDopplerLevel * blend;
    if (level > 0.0f && distance > 1e-4f)
    {
        const Vector3 unit = offset / distance;
        // Held to 90% of the speed of sound, so the divisor below stays at 34.3 or more and the
        // shift stays positive.
        const float limit = SPEED_OF_SOUND * 0.9f;
        const float listenerToward = std::clamp(Vector3::Dot(mListenerVelocity, unit) * level, -limit, limit);
        // unit points from listener to source, so the sign is turned here to make approach
        // positive on both sides. A source closing in at 34.3 m/s on a listener at rest gives 343
        // / 308.7, about 1.11.
        const float sourceToward = std::clamp(-Vector3::Dot(aSource.mVelocity, unit) * level, -limit, limit);
        shift = (SPEED_OF_SOUND + listenerToward) / (SPEED_OF_SOUND - sourceToward);
    }
    params.pitch = aSource.mPitch * shift;
    mBackend->Apply(voice, params);

    // The listener's pause holds a playing voice and lets it go on when it ends.
    const bool hold = AudioListener::Pause() && !aSource.mIgnoreListenerPause;
    // Acts only when the hold changes. Calling Play every frame would restart the sound, since
    // OpenAL begins a playing source again from the start.
    if (aSource.mState == AudioSource::EState::ePlaying && hold != aSource.mHeld)
    {
        if (hold)
            mBackend->Pause(voice);
        else
            mBackend->Play(voice);
        aSource.mHeld = hold;
    }
}

void AudioSystem::Update(float aSeconds)
{
    const float seconds = std::max(0.0f, aSeconds);
    TrackListener(seconds);
    for (AudioSource* source : Sources())
    {
        const bool hold = AudioListener::Pause() && !source->mIgnoreListenerPause;
        if (source->mState == AudioSource::EState::eDelayed && !hold)
        {
            // The countdown stands still while the source is held by the listener's pause.
            source->mDelay -= seconds;
            if (source->mDelay <= 0.0f)
                source->StartVoice();
        }
        Apply(*source, seconds);
        // A held voice is not playing in the backend either, so without the mHeld test a pause
        // would mark its source as stopped.
        if (source->mState == AudioSource::EState::ePlaying && !source->mHeld && !source->IsPlaying())
            source->mState = AudioSource::EState::eStopped;
    }
    mBackend->Advance(seconds);
}

const std::vector<float>& AudioSystem::LoopbackSamples() const
{
    // The cast also matches the device backend, whose buffer stays empty because it renders
    // nothing into memory.
    if (auto* loopback = dynamic_cast<const OpenAlAudioBackend*>(mBackend.get()))
        return loopback->Rendered();
    return NO_SAMPLES;
}

int AudioSystem::OutputFrequency() const
{
    if (auto* openAl = dynamic_cast<const OpenAlAudioBackend*>(mBackend.get()))
        return openAl->OutputFrequency();
    return 0;
}

void AudioSystem::ClearLoopback()
{
    if (auto* loopback = dynamic_cast<OpenAlAudioBackend*>(mBackend.get()))
        loopback->ClearRendered();
}

bool AudioSystem::SaveLoopbackWav(const std::string& aPath) const
{
    if (Backend() != EAudioBackend::eLoopback)
    {
        Log::Warning("AudioSystem: only the loopback backend records sound; nothing written to " + aPath);
        return false;
    }
    return WavFile::Save(aPath, LoopbackSamples(), 2, OutputFrequency());
}

} // namespace vel
