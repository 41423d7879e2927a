/*
 * Synthesises the vehicle sounds from oscillators and filtered noise and caches each clip by name.
 * Clip looks a name up and on a miss calls Make, which picks the recipe from the name, shapes a
 * buffer and turns it into a clip. Prepare sends the engine layers and the fixed names through the
 * same Clip on a worker thread, and FinishPreparing waits for that worker. A clip asked for before
 * the worker reaches it is made on the caller's thread.
 */
#include "game/content/VehicleSoundBank.h"

#include <cmath>
#include <future>
#include <map>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/BiquadFilter.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/OnePoleFilter.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"
#include "engine/core/Log.h"

namespace vel
{

namespace
{

// Looped sounds are made LOOP_SECONDS + CROSSFADE long, 1.08 s, so that MakeLoop has the extra
// 0.08 s to blend with.
constexpr int RATE = 22050;
constexpr float LOOP_SECONDS = 1.0f;
constexpr float CROSSFADE = 0.08f;
constexpr float TWO_PI = 6.2831853f;

// The firing frequency of an engine of aCylinders at aRpm: one pulse per cylinder every two turns.
float FiringHz(int aCylinders, float aRpm)
{
    // Four cylinders at 1500 rpm: 25 turns a second times 4 / 2 gives 50 Hz.
    return aRpm / 60.0f * static_cast<float>(aCylinders) / 2.0f;
}

// Pulses at the firing rate through a low-pass: the layers' pitch then follows the rpm.
SynthBuffer EngineLayer(int aCylinders, float aRpm, float aCutoff, float aNoise, std::uint32_t aSeed)
{
    SynthBuffer buffer(LOOP_SECONDS + CROSSFADE, RATE);
    const float hz = FiringHz(aCylinders, aRpm);
    Oscillator saw(EWaveform::eSaw, hz, RATE);
    // An octave under the firing rate, for weight below the saw.
    Oscillator sub(EWaveform::eSine, hz * 0.5f, RATE);
    Noise noise(ENoiseColour::ePink, aSeed);
    buffer.Add([&saw] { return saw.Next(); }, 0.6f);
    buffer.Add([&sub] { return sub.Next(); }, 0.35f);
    buffer.Add([&noise] { return noise.Next(); }, aNoise);
    BiquadFilter low(BiquadFilter::EType::eLowPass, aCutoff, 0.9f, RATE);
    buffer.Map([&low](float aSample) { return low.Process(aSample); });
    return buffer;
}

// The seed fixes the noise, so equal arguments give equal samples. Each recipe in Make uses seeds
// of its own, which keeps layers played together from sharing one noise pattern.
SynthBuffer NoiseBand(float aSeconds, float aCentre, float aQ, std::uint32_t aSeed, ENoiseColour aColour)
{
    SynthBuffer buffer(aSeconds, RATE);
    Noise noise(aColour, aSeed);
    buffer.Add([&noise] { return noise.Next(); });
    BiquadFilter band(BiquadFilter::EType::eBandPass, aCentre, aQ, RATE);
    buffer.Map([&band](float aSample) { return band.Process(aSample); });
    return buffer;
}

SynthBuffer Loop(SynthBuffer aBuffer)
{
    // The level is set last, because blending the ends can change it.
    aBuffer.MakeLoop(CROSSFADE).Normalize(0.8f);
    return aBuffer;
}

SynthBuffer Decaying(SynthBuffer aBuffer, float aFadeIn, float aDecaySeconds)
{
    int frame = 0;
    const float rate = 1.0f / (aDecaySeconds * RATE);
    // Gain falls to about 37% after aDecaySeconds: crash_big, 1.2 s long with a decay of 0.3 s,
    // ends near 2%. The counter relies on Map visiting the samples in order.
    aBuffer.Map([&frame, rate](float aSample)
                { return aSample * std::exp(-static_cast<float>(frame++) * rate); });
    // The short fade-out takes away what the exponential leaves at the end.
    aBuffer.Fade(aFadeIn, 0.02f).Normalize(0.8f);
    return aBuffer;
}

// Turns a name into its clip, or returns null for an unknown one. The names are the keys of the
// cache and of FIXED_CLIPS, so a renamed recipe must change there as well.
std::shared_ptr<AudioClip> Make(const std::string& aName)
{
    // Returns the cylinder count of an "engine_<layer>_<count>" name, or 0 if the layer differs or
    // no number follows. "engine_low_4" gives 4 for "low" and 0 for "high".
    const auto engine = [&aName](const char* aLayer) -> int
    {
        const std::string prefix = std::string("engine_") + aLayer + "_";
        if (aName.rfind(prefix, 0) != 0)
            return 0;
        return std::atoi(aName.c_str() + prefix.size());
    };
    // The low, high and throttle layers are made at 1500, 4500 and 3000 rpm. Code that pitches
    // them has to take these as the clips' own speeds.
    if (const int cylinders = engine("low"); cylinders > 0)
        return Loop(EngineLayer(cylinders, 1500.0f, 380.0f, 0.25f, 11)).ToClip(aName);
    if (const int cylinders = engine("high"); cylinders > 0)
        return Loop(EngineLayer(cylinders, 4500.0f, 2400.0f, 0.15f, 12)).ToClip(aName);
    if (const int cylinders = engine("throttle"); cylinders > 0)
    {
        // Intake roar: noise chopped at the firing rate.
        SynthBuffer buffer = NoiseBand(LOOP_SECONDS + CROSSFADE, 900.0f, 0.7f, 13, ENoiseColour::ePink);
        Oscillator chop(EWaveform::eTriangle, FiringHz(cylinders, 3000.0f), RATE);
        // For a chop between -1 and 1 the gain runs from 0.1 to 1.0, so the roar pulses without
        // going silent.
        buffer.Map([&chop](float aSample) { return aSample * (0.55f + 0.45f * chop.Next()); });
        buffer.Mix(EngineLayer(cylinders, 3000.0f, 1200.0f, 0.0f, 14), 0.5f);
        return Loop(buffer).ToClip(aName);
    }
    if (aName == "tyre_squeal")
    {
        SynthBuffer buffer = NoiseBand(LOOP_SECONDS + CROSSFADE, 1900.0f, 6.0f, 21, ENoiseColour::eWhite);
        Oscillator wobble(EWaveform::eSine, 7.0f, RATE);
        Oscillator tone(EWaveform::eSine, 1800.0f, RATE);
        // The 7 Hz wobble moves the tone's gain between 0.2 and 0.4 around its middle of 0.3.
        buffer.Add([&tone, &wobble] { return tone.Next() * (0.3f + 0.1f * wobble.Next()); });
        return Loop(buffer).ToClip(aName);
    }
    if (aName == "barrier_scrape")
    {
        SynthBuffer buffer = NoiseBand(LOOP_SECONDS + CROSSFADE, 2600.0f, 1.5f, 22, ENoiseColour::eWhite);
        Noise grit(ENoiseColour::eWhite, 23);
        OnePoleFilter slow(OnePoleFilter::EMode::eLowPass, 30.0f, RATE);
        // The slowed noise acts as an uneven gain; taking its absolute value means it only adds to
        // the base of 0.4.
        buffer.Map([&grit, &slow](float aSample)
                   { return aSample * (0.4f + 2.0f * std::fabs(slow.Process(grit.Next()))); });
        return Loop(buffer).ToClip(aName);
    }
    if (aName == "cabin_noise")
        return Loop(NoiseBand(LOOP_SECONDS + CROSSFADE, 180.0f, 0.5f, 24, ENoiseColour::eBrown))
            .ToClip(aName);
    if (aName == "nitro_loop")
        return Loop(NoiseBand(LOOP_SECONDS + CROSSFADE, 3500.0f, 0.6f, 25, ENoiseColour::eWhite))
            .ToClip(aName);
    if (aName == "nitro_start")
    {
        SynthBuffer buffer = NoiseBand(0.6f, 2500.0f, 0.8f, 26, ENoiseColour::eWhite);
        int frame = 0;
        // Swells in a straight line to full gain over 0.25 s, about 5512 frames, and holds it
        // until the fade.
        buffer.Map([&frame](float aSample)
                   { return aSample * std::min(1.0f, static_cast<float>(frame++) / (0.25f * RATE)); });
        return buffer.Fade(0.01f, 0.05f).Normalize(0.8f).ToClip(aName);
    }
    if (aName == "nitro_end")
        return Decaying(NoiseBand(0.7f, 1800.0f, 0.8f, 27, ENoiseColour::eWhite), 0.01f, 0.18f).ToClip(aName);
    if (aName == "gear_click")
    {
        SynthBuffer buffer = NoiseBand(0.08f, 3200.0f, 2.0f, 28, ENoiseColour::eWhite);
        Oscillator knock(EWaveform::eSine, 220.0f, RATE);
        buffer.Add([&knock] { return knock.Next(); }, 0.6f);
        return Decaying(buffer, 0.001f, 0.012f).ToClip(aName);
    }
    if (aName == "crash_small")
        return Decaying(NoiseBand(0.35f, 700.0f, 0.6f, 29, ENoiseColour::ePink), 0.002f, 0.06f).ToClip(aName);
    if (aName == "crash_big")
        return Decaying(NoiseBand(1.2f, 400.0f, 0.4f, 30, ENoiseColour::ePink), 0.002f, 0.3f).ToClip(aName);
    if (aName == "horn")
    {
        SynthBuffer buffer(LOOP_SECONDS + CROSSFADE, RATE);
        Oscillator a(EWaveform::eSquare, 415.0f, RATE);
        Oscillator b(EWaveform::eSquare, 523.0f, RATE);
        buffer.Add([&a] { return a.Next(); }, 0.4f).Add([&b] { return b.Next(); }, 0.4f);
        BiquadFilter soft(BiquadFilter::EType::eLowPass, 2500.0f, 0.7f, RATE);
        buffer.Map([&soft](float aSample) { return soft.Process(aSample); });
        return Loop(buffer).ToClip(aName);
    }
    if (aName == "overtake")
    {
        SynthBuffer buffer = NoiseBand(0.5f, 1200.0f, 0.9f, 31, ENoiseColour::ePink);
        int frame = 0;
        const int frames = static_cast<int>(0.5f * RATE);
        // Half a sine over 11025 frames: silent at the start, full at 0.25 s and back near zero at
        // the end, so no fade is needed.
        buffer.Map(
            [&frame, frames](float aSample) {
                return aSample *
                       std::sin(TWO_PI * 0.5f * static_cast<float>(frame++) / static_cast<float>(frames));
            });
        return buffer.Normalize(0.7f).ToClip(aName);
    }
    Log::Warning("VehicleSoundBank: no sound named " + aName);
    return nullptr;
}

} // namespace

// Make takes this form apart again, so the two must change together.
std::string VehicleSoundBank::EngineClipName(const char* aLayer, int aCylinders)
{
    return std::string("engine_") + aLayer + "_" + std::to_string(aCylinders);
}

namespace
{
struct Bank
{
    std::mutex mMutex;
    std::map<std::string, std::shared_ptr<AudioClip>> mClips;
    // Declared last and so destroyed first: a future from std::async waits for its task, while the
    // mutex and map the worker uses still exist. The mutex guards only the map, so Prepare and
    // FinishPreparing must not run at the same time.
    std::future<void> mPreparing;
};

Bank& TheBank()
{
    static Bank sBank;
    return sBank;
}

// The names Prepare makes ahead; each needs a recipe in Make. One left out here would still be
// made on first request.
constexpr const char* FIXED_CLIPS[] = {"tyre_squeal", "barrier_scrape", "cabin_noise", "nitro_loop",
                                       "nitro_start", "nitro_end",      "gear_click",  "crash_small",
                                       "crash_big",   "horn",           "overtake"};
} // namespace

std::shared_ptr<AudioClip> VehicleSoundBank::Clip(const std::string& aName)
{
    Bank& bank = TheBank();
    {
        std::lock_guard lock(bank.mMutex);
        if (auto found = bank.mClips.find(aName); found != bank.mClips.end())
            return found->second;
    }
    // Made outside the lock; a clip the worker made meanwhile wins (the samples are the same).
    std::shared_ptr<AudioClip> clip = Make(aName);
    // A failed name is not cached, so each request for it warns again.
    if (!clip)
        return nullptr;
    std::lock_guard lock(bank.mMutex);
    // Emplace leaves an existing entry alone, so callers of one name all share the same clip.
    return bank.mClips.emplace(aName, std::move(clip)).first->second;
}

void VehicleSoundBank::Prepare(std::vector<int> aCylinderCounts)
{
    Bank& bank = TheBank();
    // The future stays valid after the wait in FinishPreparing, so only the first call starts
    // work. Cylinder counts passed later are made by Clip on demand.
    if (bank.mPreparing.valid())
        return;
    // The async policy forces a separate thread, and the counts are moved into the task because it
    // outlives this call.
    bank.mPreparing = std::async(std::launch::async,
                                 [counts = std::move(aCylinderCounts)]
                                 {
                                     for (int cylinders : counts)
                                         for (const char* layer : {"low", "high", "throttle"})
                                             Clip(EngineClipName(layer, cylinders));
                                     for (const char* name : FIXED_CLIPS)
                                         Clip(name);
                                 });
}

void VehicleSoundBank::FinishPreparing()
{
    Bank& bank = TheBank();
    // Does nothing if Prepare was never called. Using get() here would empty the future and let
    // Prepare start again.
    if (bank.mPreparing.valid())
        bank.mPreparing.wait();
}

} // namespace vel
