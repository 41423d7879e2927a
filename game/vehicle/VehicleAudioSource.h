#pragma once

#include "engine/audio/AudioSource.h"

namespace vel
{

// The car's sound sources are the engine's audio sources.
using VehicleAudioSource = AudioSource;

} // namespace vel
