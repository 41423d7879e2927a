/*
 * Times voices without making any sound. Play, Pause and Stop only change a flag and a position,
 * and Advance moves each playing voice on by the elapsed time multiplied by its pitch. Voice
 * numbers index mVoices, where freed slots are reused and the vector never shrinks. Of a clip only
 * its length is kept, and a length of 0 makes Play do nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace vel
{

SilentAudioBackend::Voice* SilentAudioBackend::Find(int aVoice)
{
    if (aVoice < 0 || aVoice >= static_cast<int>(mVoices.size()) || !mVoices[aVoice].used)
        return nullptr;
    return &mVoices[aVoice];
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int aVoice) const
{
    // The other overload only reads, so casting const away changes nothing.
    return const_cast<SilentAudioBackend*>(this)->Find(aVoice);
}

int SilentAudioBackend::CreateVoice()
{
    for (size_t i = 0; i < mVoices.size(); ++i)
        if (!mVoices[i].used)
        {
            mVoices[i] = Voice{};
            mVoices[i].used = true;
            return static_cast<int>(i);
        }
    // Voices are taken mid-race (a horn, a crash): grow in one step, not one voice at a time.
    if (mVoices.size() == mVoices.capacity())
        mVoices.reserve(std::max<std::size_t>(64, mVoices.size() * 2));
    mVoices.push_back(Voice{});
    mVoices.back().used = true;
    return static_cast<int>(mVoices.size() - 1);
}

void SilentAudioBackend::DestroyVoice(int aVoice)
{
    if (Voice* v = Find(aVoice))
        *v = Voice{};
}

void SilentAudioBackend::SetClip(int aVoice, const std::shared_ptr<AudioClip>& aClip)
{
    if (Voice* v = Find(aVoice))
    {
        v->playing = false;
        v->time = 0.0f;
        v->length = aClip ? aClip->Length() : 0.0f;
    }
}

void SilentAudioBackend::Apply(int aVoice, const AudioVoiceParams& aParams)
{
    if (Voice* v = Find(aVoice))
    {
        v->looping = aParams.looping;
        v->pitch = aParams.pitch;
    }
}

void SilentAudioBackend::Play(int aVoice)
{
    if (Voice* v = Find(aVoice); v && v->length > 0.0f)
        v->playing = true;
}

void SilentAudioBackend::Pause(int aVoice)
{
    if (Voice* v = Find(aVoice))
        v->playing = false;
}

void SilentAudioBackend::Stop(int aVoice)
{
    if (Voice* v = Find(aVoice))
    {
        v->playing = false;
        v->time = 0.0f;
    }
}

bool SilentAudioBackend::IsPlaying(int aVoice) const
{
    const Voice* v = Find(aVoice);
    return v && v->playing;
}

float SilentAudioBackend::Time(int aVoice) const
{
    const Voice* v = Find(aVoice);
    return v ? v->time : 0.0f;
}

void SilentAudioBackend::SetTime(int aVoice, float aSeconds)
{
    // Past the end the position is set to the clip's length, so a playing voice finishes or wraps
    // at the next Advance.
    if (Voice* v = Find(aVoice))
        v->time = std::clamp(aSeconds, 0.0f, v->length);
}

void SilentAudioBackend::Advance(float aSeconds)
{
    for (Voice& v : mVoices)
    {
        if (!v.used || !v.playing)
            continue;
        v.time += aSeconds * v.pitch;
        if (v.time < v.length)
            continue;
        // Wrapping keeps the overshoot: a 1 s clip that reaches 1.25 s goes on from 0.25 s. The
        // length cannot be 0 here, since Play refuses such a voice and SetClip stops it.
        if (v.looping)
            v.time = std::fmod(v.time, v.length);
        else
        {
            v.playing = false;
            // Back to the start, so a later Play repeats the clip.
            v.time = 0.0f;
        }
    }
}

} // namespace vel
