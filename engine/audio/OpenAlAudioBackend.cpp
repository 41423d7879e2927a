/*
 * Plays sound through OpenAL with one source per voice, either to the default device or into a
 * buffer in memory. Both open functions set up a device, a current context and a fixed listener;
 * on failure they return null and Impl's destructor releases what was already opened. Voice
 * numbers index a vector whose free slots are reused, and clips are uploaded once and shared
 * between voices by a user count. In loopback, Advance turns elapsed time into whole frames, and
 * RenderFrames appends them to the buffer.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace vel
{

// Owns the device, the context, the sources and the buffers, and releases them in its destructor.
struct OpenAlAudioBackend::Impl
{
    struct Voice
    {
        bool used = false;
        ALuint source = 0;
    };
    struct Buffer
    {
        ALuint buffer = 0;
        // Number of voices holding this buffer; it is deleted when the count falls to 0.
        int users = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int frequency = 44100;
    // Extension function looked up at run time. It stays null for a device backend, where
    // RenderFrames returns before using it.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    double carry = 0.0; // fraction of a frame not rendered yet
    std::vector<float> rendered;
    std::vector<Voice> voices;
    // Runs parallel to voices: the clip id each voice holds, or 0 for none. Both vectors must grow
    // together.
    std::vector<uint64_t> voiceClips;
    std::unordered_map<uint64_t, Buffer> buffers;
    bool warnedSources = false;

    // Gives null for -1, a number out of range or a freed slot, which is how calls on a missing
    // voice turn into no-ops. The pointer goes stale when CreateVoice grows the vector, so it must
    // not be kept.
    Voice* Find(int aVoice)
    {
        if (aVoice < 0 || aVoice >= static_cast<int>(voices.size()) || !voices[aVoice].used)
            return nullptr;
        return &voices[aVoice];
    }

    // Gives up the voice's share of its clip's buffer. With two voices on one clip, the first call
    // takes the count from 2 to 1 and returns, and the second deletes the buffer. The caller has
    // to detach the buffer from its source first, as OpenAL refuses to delete one still attached.
    // aVoice is not checked here, so it must come from a successful Find.
    void Release(int aVoice)
    {
        const uint64_t id = voiceClips[aVoice];
        voiceClips[aVoice] = 0;
        auto it = buffers.find(id);
        if (it == buffers.end() || --it->second.users > 0)
            return;
        alDeleteBuffers(1, &it->second.buffer);
        buffers.erase(it);
    }

    ALuint Upload(const AudioClip& aClip)
    {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        ALenum format = 0;
        if (aClip.Format() == EAudioSampleFormat::eInt16)
            format = aClip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        else
            format = aClip.Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
        alBufferData(buffer, format, aClip.Data(), static_cast<ALsizei>(aClip.DataBytes()),
                     aClip.Frequency());
        if (alGetError() != AL_NO_ERROR)
        {
            Log::Error("OpenAlAudioBackend: cannot upload clip '" + aClip.Name() + "'");
            alDeleteBuffers(1, &buffer);
            // 0 is OpenAL's name for no buffer, so SetClip can attach the result without a special
            // case and the voice stays silent.
            return 0;
        }
        return buffer;
    }

    // Also runs for a backend that was only half opened, hence the null checks. Sources are
    // deleted before buffers, because an attached buffer cannot be deleted, and the context must
    // be current for both. It is then made not current before it is destroyed, and the device is
    // closed last.
    ~Impl()
    {
        if (context)
        {
            alcMakeContextCurrent(context);
            for (Voice& v : voices)
                if (v.used)
                    alDeleteSources(1, &v.source);
            for (auto& [id, b] : buffers)
                alDeleteBuffers(1, &b.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }
};

namespace
{
// OpenAL Soft reports a missing device on stderr itself; the audio system logs it once. A level
// the user set in the environment is kept.
void QuietOpenAl()
{
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

void ConfigureContext()
{
    // Distance and Doppler are computed per source by the audio system; OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Three numbers for the look direction, then three for up: facing -z with +y up. Apply flips z
    // to match.
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
}
} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> aImpl) : mImpl(std::move(aImpl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice()
{
    QuietOpenAl();
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device)
        return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    // Returning drops impl, whose destructor closes the device.
    if (!impl->context || !alcMakeContextCurrent(impl->context))
        return nullptr;
    ALCint frequency = 0;
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &frequency);
    impl->frequency = frequency > 0 ? frequency : 44100;
    ConfigureContext();
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int aFrequency)
{
    QuietOpenAl();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !impl->render)
        return nullptr;
    impl->device = open(nullptr);
    if (!impl->device)
        return nullptr;
    impl->loopback = true;
    impl->frequency = aFrequency;
    // Pairs of key and value, ended by 0. Stereo float must match the layout of rendered, which
    // RenderFrames sizes at two floats per frame. HRTF is turned off to keep plain stereo panning.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 aFrequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context || !alcMakeContextCurrent(impl->context))
        return nullptr;
    ConfigureContext();
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

EAudioBackend OpenAlAudioBackend::Kind() const
{
    return mImpl->loopback ? EAudioBackend::eLoopback : EAudioBackend::eDevice;
}

int OpenAlAudioBackend::CreateVoice()
{
    ALuint source = 0;
    // Clears an older error, so that the check below judges only alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
    {
        if (!mImpl->warnedSources)
            Log::Warning("OpenAlAudioBackend: out of OpenAL sources; further sources stay silent");
        mImpl->warnedSources = true;
        return -1;
    }
    // Positions are relative to the listener, so Apply can pass a direction as the position; the
    // zero vector is centred.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    size_t slot = 0;
    // Takes the lowest free slot: with voices 0 and 2 in use, the next number is 1.
    while (slot < mImpl->voices.size() && mImpl->voices[slot].used)
        ++slot;
    if (slot == mImpl->voices.size())
    {
        mImpl->voices.emplace_back();
        mImpl->voiceClips.push_back(0);
    }
    mImpl->voices[slot] = Impl::Voice{true, source};
    return static_cast<int>(slot);
}

void OpenAlAudioBackend::DestroyVoice(int aVoice)
{
    Impl::Voice* v = mImpl->Find(aVoice);
    if (!v)
        return;
    alSourceStop(v->source);
    // Detaching has to come before Release, which may delete the buffer.
    alSourcei(v->source, AL_BUFFER, 0);
    alDeleteSources(1, &v->source);
    mImpl->Release(aVoice);
    *v = Impl::Voice{};
}

void OpenAlAudioBackend::SetClip(int aVoice, const std::shared_ptr<AudioClip>& aClip)
{
    Impl::Voice* v = mImpl->Find(aVoice);
    if (!v)
        return;
    // OpenAL does not let the buffer of a playing source be changed, so the source is stopped
    // first.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    mImpl->Release(aVoice);
    if (!aClip)
        return;
    // A clip not seen before gets a fresh entry with no users, and that zero count is what
    // triggers the upload.
    Impl::Buffer& entry = mImpl->buffers[aClip->Id()];
    if (entry.users == 0)
    {
        entry.buffer = mImpl->Upload(*aClip);
    }
    ++entry.users;
    mImpl->voiceClips[aVoice] = aClip->Id();
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(entry.buffer));
}

void OpenAlAudioBackend::Apply(int aVoice, const AudioVoiceParams& aParams)
{
    Impl::Voice* v = mImpl->Find(aVoice);
    if (!v)
        return;
    alSourcef(v->source, AL_GAIN, std::clamp(aParams.gain, 0.0f, 1.0f));
    alSourcef(v->source, AL_PITCH, aParams.pitch);
    alSourcei(v->source, AL_LOOPING, aParams.looping ? AL_TRUE : AL_FALSE);
    // The engine's frame is left-handed with +z forward; OpenAL looks down -z.
    alSource3f(v->source, AL_POSITION, aParams.directionX, aParams.directionY, -aParams.directionZ);
}

void OpenAlAudioBackend::Play(int aVoice)
{
    if (Impl::Voice* v = mImpl->Find(aVoice); v && mImpl->voiceClips[aVoice] != 0)
        alSourcePlay(v->source);
}

void OpenAlAudioBackend::Pause(int aVoice)
{
    if (Impl::Voice* v = mImpl->Find(aVoice))
        alSourcePause(v->source);
}

void OpenAlAudioBackend::Stop(int aVoice)
{
    if (Impl::Voice* v = mImpl->Find(aVoice))
    {
        // Stopping makes the next Play start at the beginning, where Pause keeps the position.
        alSourceStop(v->source);
        alSourceRewind(v->source);
    }
}

bool OpenAlAudioBackend::IsPlaying(int aVoice) const
{
    Impl::Voice* v = mImpl->Find(aVoice);
    if (!v)
        return false;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A paused source also gives false, so a caller that needs to tell paused from finished must
    // remember the pause itself.
    return state == AL_PLAYING;
}

float OpenAlAudioBackend::Time(int aVoice) const
{
    Impl::Voice* v = mImpl->Find(aVoice);
    if (!v)
        return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::SetTime(int aVoice, float aSeconds)
{
    if (Impl::Voice* v = mImpl->Find(aVoice))
    {
        alGetError();
        alSourcef(v->source, AL_SEC_OFFSET, std::max(0.0f, aSeconds));
        // Reading the error here also keeps it from being mistaken for a failed upload in a later
        // SetClip.
        alGetError(); // an offset past the end is refused by OpenAL; the position stays
    }
}

void OpenAlAudioBackend::Advance(float aSeconds)
{
    if (!mImpl->loopback || aSeconds <= 0.0f)
        return;
    // Fractions carry over between calls. At 48000 Hz, steps of 1/144 s are 333.33 frames each and
    // render as 333, 333, then 334, so no time is lost.
    mImpl->carry += static_cast<double>(aSeconds) * mImpl->frequency;
    // Frame times arrive as floats (0.02 is a shade under): a sliver short of a whole sample counts.
    const int frames = static_cast<int>(std::floor(mImpl->carry + 1e-3));
    // The remainder can dip just below zero after the rounding above, and the next call makes up
    // for it.
    mImpl->carry -= frames;
    RenderFrames(frames);
}

void OpenAlAudioBackend::RenderFrames(int aFrames)
{
    if (!mImpl->loopback || aFrames <= 0)
        return;
    const size_t start = mImpl->rendered.size();
    // Two floats per frame, left and right. The resize may move the buffer, so the write pointer
    // is taken after it.
    mImpl->rendered.resize(start + static_cast<size_t>(aFrames) * 2);
    mImpl->render(mImpl->device, mImpl->rendered.data() + start, aFrames);
}

const std::vector<float>& OpenAlAudioBackend::Rendered() const
{
    return mImpl->rendered;
}
void OpenAlAudioBackend::ClearRendered()
{
    // carry is left alone, so clearing between frames does not disturb the timing.
    mImpl->rendered.clear();
}
int OpenAlAudioBackend::OutputFrequency() const
{
    return mImpl->frequency;
}

} // namespace vel
