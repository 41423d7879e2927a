// Engine core costs: a frame of many updating components, routines, Ref checks, the loop.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace
{
using namespace vel;

// Each benchmark shuts the engine down first and last, so one's objects do not weigh on the next,
// and drives frames by calling Step directly with a fixed sixtieth of a second. Components and
// routines do next to no work of their own, which leaves the engine's overhead as the thing timed.
struct Ticker : Behaviour
{
    int Count = 0;
    void Update() override { ++Count; }
};

struct Host : Behaviour
{
    Routine Wait() { co_await NextFrame{}; }
};

void FreshEngine()
{
    Engine::Instance().Shutdown();
}

void BM_FrameOf10000Components(benchmark::State& aState)
{
    FreshEngine();
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("t")->AddComponent<Ticker>();
    // One step ahead of the loop keeps the new components' first-frame work out of the timing.
    Engine::Instance().Step(1.0 / 60.0);
    for (auto _ : aState)
        Engine::Instance().Step(1.0 / 60.0);
    aState.SetItemsProcessed(aState.iterations() * 10000);
    FreshEngine();
}
BENCHMARK(BM_FrameOf10000Components)->Unit(benchmark::kMicrosecond);

void BM_StartResumeEnd10000Routines(benchmark::State& aState)
{
    FreshEngine();
    Host* host = GameObject::Create("h")->AddComponent<Host>();
    Engine::Instance().Step(1.0 / 60.0);
    for (auto _ : aState)
    {
        for (int i = 0; i < 10000; ++i)
            host->StartCoroutine(host->Wait());
        // A routine waits for one frame and then ends; two steps let a batch finish before the
        // next 10000 start, so routines do not pile up across iterations.
        Engine::Instance().Step(1.0 / 60.0);
        Engine::Instance().Step(1.0 / 60.0);
    }
    aState.SetItemsProcessed(aState.iterations() * 10000);
    FreshEngine();
}
BENCHMARK(BM_StartResumeEnd10000Routines)->Unit(benchmark::kMillisecond);

void BM_RefCheck(benchmark::State& aState)
{
    FreshEngine();
    // The object outlives the loop, so this times the check on a live target.
    Ref<GameObject> ref(GameObject::Create("r"));
    for (auto _ : aState)
        benchmark::DoNotOptimize(ref.Get());
    FreshEngine();
}
BENCHMARK(BM_RefCheck);

void BM_EmptySceneFrame(benchmark::State& aState)
{
    FreshEngine();
    for (auto _ : aState)
        Engine::Instance().Step(1.0 / 60.0);
    aState.counters["fps"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
    FreshEngine();
}
BENCHMARK(BM_EmptySceneFrame);

} // namespace

BENCHMARK_MAIN();
