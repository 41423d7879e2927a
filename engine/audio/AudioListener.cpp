/*
 * Keeps enabled listeners in the audio system's list and holds the global pause and volume, which
 * outlive any single listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace vel
{
namespace
{
bool gPause = false;
float gVolume = 1.0f;
} // namespace

AudioListener::~AudioListener()
{
    // The list holds plain pointers, so a listener still registered must leave it before it is
    // gone.
    if (mRegistered)
        std::erase(AudioSystem::Listeners(), this);
}

bool AudioListener::Pause()
{
    return gPause;
}
void AudioListener::SetPause(bool aPause)
{
    gPause = aPause;
}
float AudioListener::Volume()
{
    return gVolume;
}
void AudioListener::SetVolume(float aVolume)
{
    gVolume = std::clamp(aVolume, 0.0f, 1.0f);
}

void AudioListener::OnEnable()
{
    if (!mRegistered)
        AudioSystem::Listeners().push_back(this);
    mRegistered = true;
    mHasLastPosition = false;
}

void AudioListener::OnDisable()
{
    if (mRegistered)
        std::erase(AudioSystem::Listeners(), this);
    mRegistered = false;
}

} // namespace vel
