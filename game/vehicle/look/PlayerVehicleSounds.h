#pragma once

#include "game/vehicle/VehicleAudioSource.h"

namespace vel
{

// The player car's running sounds: the cabin noise that follows the speed and the scrape
// along the barrier. The car owns the sources (set by the scene) and hands them in each frame.
class PlayerVehicleSounds
{
public:
    // The cabin noise range: volume and pitch at the two ends of a speed range (m/s).
    struct CabinRange
    {
        float MinVolume = 1.0f, MaxVolume = 1.0f;
        float MinPitch = 1.0f, MaxPitch = 1.3f;
        float MinSpeed = 0.0f, MaxSpeed = 70.0f;
    };

    // Starts the scrape a moment after the contact and fades it up to aVolume x aEffectVolume
    // x the environment's level; silences it once the car is off the barrier.
    void UpdateScrape(VehicleAudioSource* aScrape, bool aScraping, float aVolume, float aEffectVolume,
                      float aScaledDT) const;
    static void StopScrape(VehicleAudioSource* aScrape);
    void UpdateCabin(VehicleAudioSource* aCabin, const CabinRange& aRange, float aSpeedMs,
                     float aEffectVolume) const;
};

} // namespace vel
