// Sound costs: mixing many positioned sources through OpenAL's loopback device, and building the
// synthesised clips the game's content makes at start-up.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/synth/BiquadFilter.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/SynthBuffer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace
{
using namespace vel;

// Two benchmarks share one clip builder: the first mixes 32 looping clips through the loopback
// backend, the second times the building alone. RATE sets both the clips' sample rate and the one
// the loopback system is opened with. The mixing scene is built between two engine shutdowns,
// outside the timed loop.
constexpr int RATE = 48000;

std::shared_ptr<AudioClip> EngineLoop(float aFrequency)
{
    Oscillator saw(EWaveform::eSaw, aFrequency, RATE);
    Oscillator sub(EWaveform::eSquare, aFrequency / 2.0f, RATE);
    Noise noise(ENoiseColour::ePink, 9);
    BiquadFilter tone(BiquadFilter::EType::eLowPass, 1800.0f, 0.9f, RATE);
    SynthBuffer buffer(2.0f, RATE);
    // The weights add up to 1.0, so three inputs within ±1 reach the filter still within ±1.
    buffer.Add([&] { return tone.Process(saw.Next() * 0.6f + sub.Next() * 0.3f + noise.Next() * 0.1f); });
    // Levelling comes after the loop is made, so the 0.8 is applied to the samples as they will
    // repeat.
    buffer.MakeLoop(0.1f).Normalize(0.8f);
    return buffer.ToClip("engine");
}

// 32 looping 3D sources, half of them moving past the listener, for 10 s of sound in 20 ms frames.
void BM_Mix32SourcesFor10Seconds(benchmark::State& aState)
{
    Engine::Instance().Shutdown();
    AudioSystem& audio = *AudioSystem::Create(EAudioBackend::eLoopback, AudioSystemOptions{RATE, ""});
    GameObject::Create("listener")->AddComponent<AudioListener>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i)
    {
        GameObject* object = GameObject::Create("source");
        // x runs from -4 to 3 and z from -40 to 53, which puts sources on both sides of z = 0.
        object->GetTransform()->SetPosition(
            {static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i) * 3.0f - 40.0f});
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetClip(EngineLoop(60.0f + static_cast<float>(i) * 7.0f));
        source->SetLoop(true);
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(5.0f);
        source->SetPitch(0.8f + 0.02f * static_cast<float>(i));
        source->Play();
        sources.push_back(source);
    }
    for (auto _ : aState)
    {
        // 500 frames of 0.02 s make the 10 s that the realtime_x counter assumes; change them
        // together.
        for (int frame = 0; frame < 500; ++frame)
        {
            // Even-numbered sources move 0.4 a frame, or 20 units per second of sound, and keep
            // their positions from one iteration to the next.
            for (size_t i = 0; i < sources.size(); i += 2)
                sources[i]->GetTransform()->Translate({0, 0, 0.4f});
            audio.Update(0.02f);
        }
        aState.PauseTiming();
        audio.ClearLoopback();
        aState.ResumeTiming();
    }
    // Seconds of sound made per second of work: above 1 keeps up with real time.
    aState.counters["realtime_x"] =
        benchmark::Counter(10.0 * static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_Mix32SourcesFor10Seconds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesiseTwoSecondEngineLoop(benchmark::State& aState)
{
    for (auto _ : aState)
        benchmark::DoNotOptimize(EngineLoop(80.0f));
    aState.SetItemsProcessed(aState.iterations() * 2 * RATE);
}
BENCHMARK(BM_SynthesiseTwoSecondEngineLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
