#pragma once

#include <memory>
#include <string>
#include <vector>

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
    // Starts making every clip of cars with these cylinder counts on a worker thread (the game
    // does so under its logo, so the first car built does not make them); Clip may be asked
    // meanwhile.
    static void Prepare(std::vector<int> aCylinderCounts);
    // Waits for that worker (before the run tears its clips down).
    static void FinishPreparing();
};

} // namespace vel
