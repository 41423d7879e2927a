// The foundation's hot paths: the singleton fast path, a dashboard frame on the output bus,
// delayed calls, the ordered containers, and the start-up flow from the first scene to the
// logo's first frame and to the menu. Figures only; nothing fails on a time.
#include "engine/audio/AudioSystem.h"
#include "engine/core/BindRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/containers/RedBlackTree.h"
#include "game/shell/containers/SortedMap.h"
#include "game/shell/output/OutputManager.h"
#include "game/shell/output/OutputNode.h"
#include "game/shell/output/ShellBindings.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/utils/UIRootUtils.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

namespace
{

using namespace vel;
using Channel = OutputManager::EOutputChannel;

// Brings the shared singletons back to a known state, so that one benchmark does not inherit
// objects, tweens or scenes from another, and then loads an empty scene for new objects to live
// in. Real time is read from the engine's unscaled time here, not from the wall clock. The
// benchmarks that call this shut the engine down again when they finish.
void FreshEngine()
{
    Engine::Instance().Shutdown();
    SceneManager::ClearRegistrations();
    TweenManager::Instance().Clear();
    UISystem::Instance().Reset();
    UIRootUtils::Reset();
    Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
    SceneManager::RegisterScene("Bench", 0, [](Scene&) {});
    SceneManager::LoadScene("Bench");
}

void BM_SingleManagerInstance(benchmark::State& aState)
{
    FreshEngine();
    // The first call is made outside the loop, so that creating the manager is not timed and the
    // loop sees only access to an existing one.
    OutputManager::Instance();
    for (auto _ : aState)
        benchmark::DoNotOptimize(&OutputManager::Instance());
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_SingleManagerInstance);

// Channels 0 to 9 as the input manager publishes them each frame, each to one label.
void BM_OutputBusDashboardFrame(benchmark::State& aState)
{
    FreshEngine();
    ShellBindings::Register();
    {
        ConstructionScope scope;
        // Builds ten objects, each with a label and a node that ties one channel to that label's
        // text property.
        for (int channel = 0; channel <= 9; ++channel)
        {
            GameObject* object = GameObject::Create("gauge");
            object->AddComponent<UILabel>();
            auto* node = object->AddComponent<OutputNode>();
            node->channel = static_cast<Channel>(channel);
            node->componentName = "UILabel";
            node->PropertyName = "text";
        }
    }
    // Runs one frame before timing starts, so that the new objects' first-frame work is not part
    // of the figure.
    Engine::Instance().Step(1.0 / 60.0);
    OutputManager& bus = OutputManager::Instance();
    float value = 0.0f;
    for (auto _ : aState)
    {
        // Changes the float channels on each pass, while channel 5, cut to an integer, changes
        // only now and then: 0.37, 0.74 and 1.11 become 0, 0 and 1. Channels 2 and 3 get the same
        // string each time, so changed and unchanged values are both covered.
        value += 0.37f;
        for (int channel = 0; channel <= 9; ++channel)
        {
            if (channel == 2 || channel == 3)
                bus.SetData(static_cast<Channel>(channel), std::string("60.00"));
            else if (channel == 5)
                bus.SetData(static_cast<Channel>(channel), static_cast<int>(value));
            else
                bus.SetData(static_cast<Channel>(channel), value);
        }
    }
    // Ten values are published per iteration; kIsRate divides the total by the elapsed time.
    aState.counters["values/s"] = benchmark::Counter(10.0 * aState.iterations(), benchmark::Counter::kIsRate);
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_OutputBusDashboardFrame);

// An empty behaviour, needed only as the owner that DelayedInvoke takes.
class Host : public Behaviour
{
};

void BM_DelayedInvokeScheduleAndRun(benchmark::State& aState)
{
    FreshEngine();
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int calls = 0;
    for (auto _ : aState)
    {
        // The delay of 0.01 s is shorter than the step of about 0.0167 s, so a batch is past due
        // by the end of the step that follows it. A delay longer than the step would let calls
        // from several iterations pile up.
        for (int i = 0; i < 100; ++i)
            DelayedInvoke(*host, 0.01f, [&calls] { ++calls; });
        Engine::Instance().Step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(calls);
    aState.counters["calls/s"] = benchmark::Counter(100.0 * aState.iterations(), benchmark::Counter::kIsRate);
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_DelayedInvokeScheduleAndRun);

void BM_SortedMapTenThousand(benchmark::State& aState)
{
    for (auto _ : aState)
    {
        RedBlack::SortedMap<int, int> map;
        // The fixed seed gives the same keys in each iteration and on each machine, so runs can be
        // compared. 10,000 draws from 100,000 possible keys repeat some of them; about 9,500
        // distinct ones are to be expected.
        std::mt19937 random(7);
        for (int i = 0; i < 10000; ++i)
            map.SetItem(static_cast<int>(random() % 100000), i);
        int found = 0;
        // Counting the hits gives the lookups a result that is used, so they cannot be optimised
        // away.
        for (int i = 0; i < 10000; ++i)
            found += map.LowerBound(static_cast<int>(random() % 100000)).has_value() ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    // 20,000 operations per iteration: 10,000 insertions and 10,000 lookups.
    aState.counters["ops/s"] = benchmark::Counter(20000.0 * aState.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SortedMapTenThousand);

void BM_RedBlackTreeAddRemove(benchmark::State& aState)
{
    for (auto _ : aState)
    {
        RedBlack::RedBlackTree<int> tree;
        std::mt19937 random(11);
        for (int i = 0; i < 10000; ++i)
        {
            const int item = static_cast<int>(random() % 5000);
            // Duplicates are a caller's error (logged): ask first, as callers do.
            const bool present = tree.Find(item) != nullptr;
            // The random number is drawn before present is tested, so each pass takes exactly two
            // draws. Swapping the operands would skip some draws and change the whole sequence. An
            // item that is present is removed about one time in three and otherwise left alone; a
            // missing one is added.
            if (random() % 3 == 0 && present)
                tree.Remove(item);
            else if (!present)
                tree.Add(item);
        }
        benchmark::DoNotOptimize(tree.Count());
    }
    // Counts one operation per pass, although a pass is a lookup and often an insertion or removal
    // as well.
    aState.counters["ops/s"] = benchmark::Counter(10000.0 * aState.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedBlackTreeAddRemove);

// A start with consent given: wall time to the logo's first frame and to the menu scene
// loaded, stepping 1/60 s frames headless (the logo holds 3.8 s of that).
void BM_StartupToMenu(benchmark::State& aState)
{
    double firstFrameMs = 0.0;
    double menuMs = 0.0;
    int frames = 0;
    for (auto _ : aState)
    {
        // This preparation is repeated for each run so that each is a fresh start. It lies inside
        // the benchmark's own timing, but the reported counters begin only at start below.
        Engine::Instance().Shutdown();
        SceneManager::ClearRegistrations();
        TweenManager::Instance().Clear();
        UISystem::Instance().Reset();
        UIRootUtils::Reset();
        Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
        // An empty store in memory keeps runs independent of each other and of the disk. It is put
        // in place before the cache is cleared and the consent is recorded, so that the consent
        // belongs to this run's store.
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        PlayerPrefsCryp::ClearCache();
        PlayerData::Instance().SetPrivacyPolicyAccepted(true);
        AudioSystem::Create(EAudioBackend::eSilent);

        const auto start = std::chrono::steady_clock::now();
        ShellScenes::Register();
        SceneManager::LoadScene(SceneManager::SceneNameByBuildIndex(0));
        Engine::Instance().Step(1.0 / 60.0);
        const auto logo = std::chrono::steady_clock::now();
        // The step above was the first frame, so counting starts at 1.
        frames = 1;
        // The limit of 600 frames is 10 s of game time, well beyond the logo's 3.8 s, which is 228
        // frames. If the menu is never reached the loop still ends, and the frame counter then
        // shows 600.
        while (SceneManager::ActiveScene()->Name() != "Menu" && frames < 600)
        {
            Engine::Instance().Step(1.0 / 60.0);
            ++frames;
        }
        const auto menu = std::chrono::steady_clock::now();
        firstFrameMs += std::chrono::duration<double, std::milli>(logo - start).count();
        menuMs += std::chrono::duration<double, std::milli>(menu - start).count();
    }
    // The two times are summed over the runs and reported as averages; the frame count is that of
    // the last run.
    const double runs = static_cast<double>(aState.iterations());
    aState.counters["logo_first_frame_ms"] = firstFrameMs / runs;
    aState.counters["menu_loaded_ms"] = menuMs / runs;
    aState.counters["frames_to_menu"] = frames;
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_StartupToMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
