#pragma once

#include <memory>
#include <string>

namespace vel
{

class AudioClip;

// The car's synthesised sounds, made on first use and kept for the run: the three engine
// layers by cylinder count, tyre squeal, barrier scrape, gear click, the three nitro stages,
// cabin noise, crashes, horn and the overtake whoosh. The same name gives the same samples.
class VehicleSoundBank
{
public:
    // Engine layers: "engine_low_<n>", "engine_high_<n>", "engine_throttle_<n>" (n cylinders).
    static std::string EngineClipName(const char* aLayer, int aCylinders);
    // Null (with one log line) for a name the bank does not know.
    static std::shared_ptr<AudioClip> Clip(const std::string& aName);
};

} // namespace vel
