/*
 * Drives the volume and pitch of the scrape and cabin sources handed in by the caller. It keeps no
 * state of its own: whether a sound is running and how far a fade has come are read back from the
 * source. Both sounds are scaled by the environment's smoothed level.
 */
#include "game/vehicle/look/PlayerVehicleSounds.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/world/environment/EnvManager.h"

namespace vel
{

namespace
{
constexpr float SCRAPE_START_DELAY = 0.1f;
// The fade runs in real time, so a slowed race does not drag it out.
constexpr float MIN_TIME_SCALE = 0.0001f;
// Past the top of the range the pitch keeps rising this much per m/s.
constexpr float CABIN_PITCH_PER_SPEED = 0.001f;

float EnvSound()
{
    return EnvManager::Instance().GetSmoothSoundLevel();
}

} // namespace

// The first call of a contact only schedules the start; the fade begins on later calls, once the
// source reports that it is playing.
void PlayerVehicleSounds::UpdateScrape(VehicleAudioSource* aScrape, bool aScraping, float aVolume,
                                       float aEffectVolume, float aScaledDT) const
{
    if (aScrape == nullptr)
        return;
    if (!aScraping)
    {
        StopScrape(aScrape);
        return;
    }
    if (aScrape->IsPlaying())
    {
        // Dividing by the time scale turns scaled time back into real time: 0.01 at scale 0.5
        // gives a step of 0.02. The floor avoids a division by zero when time is stopped.
        const float scale = std::max(Time::TimeScale(), MIN_TIME_SCALE);
        aScrape->SetVolume(
            Mathf::MoveTowards(aScrape->Volume(), aVolume * aEffectVolume * EnvSound(), aScaledDT / scale));
    }
    else
    {
        aScrape->PlayDelayed(SCRAPE_START_DELAY);
    }
}

void PlayerVehicleSounds::StopScrape(VehicleAudioSource* aScrape)
{
    if (aScrape == nullptr)
        return;
    // Zeroed so that the next scrape fades in from silence.
    aScrape->SetVolume(0.0f);
    aScrape->Stop();
}

void PlayerVehicleSounds::UpdateCabin(VehicleAudioSource* aCabin, const CabinRange& aRange, float aSpeedMs,
                                      float aEffectVolume) const
{
    if (aCabin == nullptr)
        return;
    const float v = aSpeedMs;
    // At or below MinSpeed both values stay 0, yet the source keeps playing.
    float volume = 0.0f;
    float pitch = 0.0f;
    if (v > aRange.MaxSpeed)
    {
        volume = aRange.MaxVolume;
        pitch = aRange.MaxPitch + (v - aRange.MaxSpeed) * CABIN_PITCH_PER_SPEED;
    }
    else if (v > aRange.MinSpeed)
    {
        // Only reached with MinSpeed < v <= MaxSpeed, so the divisor is positive. With the default
        // range, 35 m/s gives 0.5 and a pitch of 1.15.
        const float f = (v - aRange.MinSpeed) / (aRange.MaxSpeed - aRange.MinSpeed);
        volume = aRange.MinVolume + (aRange.MaxVolume - aRange.MinVolume) * f;
        pitch = aRange.MinPitch + (aRange.MaxPitch - aRange.MinPitch) * f;
    }
    aCabin->SetVolume(volume * (aEffectVolume * EnvSound()));
    aCabin->SetPitch(pitch);
    if (!aCabin->IsPlaying())
        aCabin->Play();
}

} // namespace vel
