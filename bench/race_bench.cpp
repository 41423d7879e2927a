// Races at top traffic density with an autopilot that changes lanes around the traffic, so the
// measured frames are racing ones (the share that raced is printed). Headless it measures the
// race logic; offscreen it adds the renderer: logic, render submission, present and the whole
// frame apart, frames per second, draw calls, allocations a frame (ours through operator new,
// the driver's and libraries' through malloc) and the peak memory of the run.
//
// The paced headless run sleeps out each 60 Hz frame, as the game does: its logic starts with
// caches the wait left cold, which the back-to-back run never sees.
//
// The ToTheEnd runs seek the traffic instead: a crash, the spare life taken, a second crash
// whose continue offer runs out, the race's end and the results counting up, every frame
// measured.
//
// VELOCITRA_ALLOC_TRACE=1 prints the call stacks of our allocations after warm-up (=N: the N
// most frequent, at least 25), and the first frames that allocated.
#include <benchmark/benchmark.h>

#include "bench/RaceAutopilot.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SoftwareRasteriser.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/race/GameManager.h"
#include "game/race/GameOverFlow.h"
#include "game/scenes/TrackScenes.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Every malloc that does not come through operator new: the GL driver, SDL, the C libraries.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
namespace
{
std::atomic<long long> gForeignAllocations{0};
} // namespace
extern "C" void* malloc(std::size_t aSize)
{
    gForeignAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(aSize);
}
extern "C" void* calloc(std::size_t aCount, std::size_t aSize)
{
    gForeignAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(aCount, aSize);
}
extern "C" void* realloc(void* aPointer, std::size_t aSize)
{
    gForeignAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(aPointer, aSize);
}
extern "C" int posix_memalign(void** aOut, std::size_t aAlign, std::size_t aSize)
{
    gForeignAllocations.fetch_add(1, std::memory_order_relaxed);
    *aOut = __libc_memalign(aAlign, aSize);
    return *aOut ? 0 : ENOMEM;
}
extern "C" void* aligned_alloc(std::size_t aAlign, std::size_t aSize)
{
    gForeignAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(aAlign, aSize);
}
extern "C" void* memalign(std::size_t aAlign, std::size_t aSize)
{
    gForeignAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(aAlign, aSize);
}

namespace
{
using namespace vel;
using Clock = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 300;

// Call stacks of our allocations (VELOCITRA_ALLOC_TRACE), kept without allocating.
struct TraceSlot
{
    std::array<void*, 40> mFrames{};
    int mDepth = 0;
    long long mCount = 0;
    int mFirstFrame = -1;
};
std::array<TraceSlot, 4096> gTrace;
// The measured frame being stepped, so each stack names the first frame it was seen in.
int gTraceFrame = -1;

void TraceAllocation(std::size_t)
{
    void* frames[42];
    const int depth = backtrace(frames, 42);
    // Skip the counter, the hook and operator new.
    const int skip = std::min(depth, 2);
    std::size_t hash = 0;
    for (int i = skip; i < depth; ++i)
        hash = hash * 31 + reinterpret_cast<std::uintptr_t>(frames[i]);
    for (std::size_t probe = 0; probe < gTrace.size(); ++probe)
    {
        TraceSlot& slot = gTrace[(hash + probe) % gTrace.size()];
        const int n = std::min(depth - skip, static_cast<int>(slot.mFrames.size()));
        if (slot.mCount == 0)
        {
            std::copy(frames + skip, frames + skip + n, slot.mFrames.begin());
            slot.mDepth = n;
            slot.mFirstFrame = gTraceFrame;
        }
        else if (slot.mDepth != n || !std::equal(frames + skip, frames + skip + n, slot.mFrames.begin()))
            continue;
        ++slot.mCount;
        return;
    }
}

void PrintTrace(long long aFrames, std::size_t aStacks)
{
    std::vector<const TraceSlot*> slots;
    for (const TraceSlot& slot : gTrace)
        if (slot.mCount > 0)
            slots.push_back(&slot);
    std::sort(slots.begin(), slots.end(), [](auto* a, auto* b) { return a->mCount > b->mCount; });
    for (std::size_t i = 0; i < std::min(slots.size(), aStacks); ++i)
    {
        std::printf("--- %lld allocations (%.2f a frame), first in frame %d\n", slots[i]->mCount,
                    static_cast<double>(slots[i]->mCount) / aFrames, slots[i]->mFirstFrame);
        char** names = backtrace_symbols(const_cast<void**>(slots[i]->mFrames.data()), slots[i]->mDepth);
        for (int f = 0; f < slots[i]->mDepth; ++f)
            std::printf("    %s\n", names[f]);
        std::free(names);
    }
    gTrace.fill({});
}

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// CPU time of the whole process, every thread (the rasteriser's too): a frame's cost that
// holds when other programs share the machine and wall-clock figures swing.
double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Resident set peak of the process since the last reset.
long long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return 0;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct RaceSettings
{
    const char* mScene = "Highway";
    bool mRender = false;
    int mWidth = 1280;
    int mHeight = 720;
    int mFrames = 1800;
    bool mToTheEnd = false;
    bool mPaced = false;
    // The stored race view (0: the player's default) and the mirrors setting.
    int mCameraMode = 0;
    bool mMirrors = true;
};

double Percentile(std::vector<double> aValues, double aShare)
{
    if (aValues.empty())
        return 0;
    std::sort(aValues.begin(), aValues.end());
    return aValues[std::min(aValues.size() - 1, static_cast<std::size_t>(aShare * aValues.size()))];
}

void RunRace(benchmark::State& aState, RaceSettings aSettings)
{
    // VELOCITRA_RACE_FRAMES=N measures N frames a scene instead, for a quick comparison.
    if (const char* frames = std::getenv("VELOCITRA_RACE_FRAMES"); frames != nullptr && std::atoi(frames) > 0)
        aSettings.mFrames = std::atoi(frames);
    Engine::Instance().Shutdown();
    SceneManager::ClearRegistrations();
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    PlayerPrefsCryp::ClearCache();
    WriteEarlierRace();
    if (aSettings.mCameraMode > 0)
        PlayerData::Instance().SetCameraMode(aSettings.mCameraMode);
    Config::Game::Graphics::SetMirrorsEnabled(aSettings.mMirrors);
    Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
    ResetPeakResident();
    RenderSetup setup;
    setup.headless = !aSettings.mRender;
    setup.hidden = true;
    setup.vsync = false;
    setup.width = aSettings.mWidth;
    setup.height = aSettings.mHeight;
    // VELOCITRA_RENDER_SCALE=S draws the 3D scene at S times the window's size (1: full size),
    // as [display] RenderScale does in the game; without it, the automatic size.
    if (const char* scale = std::getenv("VELOCITRA_RENDER_SCALE"); scale != nullptr)
        setup.renderScale = static_cast<float>(std::atof(scale));
    if (aSettings.mRender)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The rasteriser's threads as the game sets them (LP_NUM_THREADS given to the bench wins).
        static const bool configured = (SoftwareRasteriser::Configure(0), true);
        (void)configured;
    }
    std::shared_ptr<RenderSystem> renderer = RenderSystem::Setup(setup);
    UISystem::Install();
    GameScenario& scenario = GameScenario::Instance();
    scenario.Init();
    scenario.SetModeType(GameScenario::EModeType::eINFINITE);
    scenario.SetTrafficDensity(static_cast<float>(Config::Game::MaxTrafficDensity));
    TrackScenes::Register();
    SceneManager::LoadScene(aSettings.mScene);
    GameManager& race = GameManager::Instance();
    race.AdjustTrafficDensity = true;
    race.TrafficDensity = static_cast<int>(Config::Game::MaxTrafficDensity);
    RaceAutopilot pilot;
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
    {
        pilot.Drive();
        Engine::Instance().Step(FRAME);
    }
    pilot.SetSeekTraffic(aSettings.mToTheEnd);
    const Ref<GameOverFlow> flow(Object::FindObjectOfType<GameOverFlow>());
    int endFrame = -1;
    int tracedFrames = 0;
    const bool trace = std::getenv("VELOCITRA_ALLOC_TRACE") != nullptr;

    std::vector<double> whole, logic, logicCpu, submit, present;
    // Sized first: the measuring loop's own pushes must not count as the game's allocations.
    for (std::vector<double>* list : {&whole, &logic, &logicCpu, &submit, &present})
        list->reserve(static_cast<std::size_t>(aSettings.mFrames));
    if (trace)
        AllocationCounter::SetHook(TraceAllocation);
    long long racing = 0, draws = 0, triangles = 0, worstOurs = 0;
    int worstOursFrame = -1;
    const long long oursBefore = AllocationCounter::Total();
    const long long foreignBefore = gForeignAllocations.load();
    const double processStart = ProcessMilliseconds();
    for (auto _ : aState)
    {
        Clock::time_point start;
        for (int i = 0; i < aSettings.mFrames; ++i)
        {
            if (aSettings.mPaced && i > 0)
                std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            if (aSettings.mToTheEnd)
                pilot.SetTakeOffers(pilot.Crashes() < 1);
            pilot.Drive();
            gTraceFrame = i;
            const long long before = AllocationCounter::Total();
            start = Clock::now();
            const double cpuStart = ThreadMilliseconds();
            Engine::Instance().Step(FRAME);
            const double frame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double frameCpu = ThreadMilliseconds() - cpuStart;
            if (trace && AllocationCounter::Total() > before && ++tracedFrames <= 40)
                std::printf("frame %d: %lld allocations (%s)\n", i, AllocationCounter::Total() - before,
                            flow && flow->IsGameOver() ? "race over" : "racing or offered");
            if (AllocationCounter::Total() - before > worstOurs)
            {
                worstOurs = AllocationCounter::Total() - before;
                worstOursFrame = i;
            }
            const FrameStats& stats = renderer->LastFrameStats();
            whole.push_back(frame);
            submit.push_back(stats.submitMilliseconds);
            present.push_back(stats.presentMilliseconds);
            logic.push_back(frame - stats.submitMilliseconds - stats.presentMilliseconds);
            // The same in this thread's CPU time: the frame's own work, without the time the
            // rasteriser's threads (or other programs) had the core.
            logicCpu.push_back(
                std::max(0.0, frameCpu - stats.submitCpuMilliseconds - stats.presentCpuMilliseconds));
            draws += stats.drawCalls;
            triangles += stats.triangles;
            racing += race.GameState() == GameManager::EGameState::eRacing ? 1 : 0;
            if (endFrame < 0 && flow && flow->IsGameOver())
                endFrame = i;
        }
    }
    AllocationCounter::SetHook(nullptr);
    const double frames = aSettings.mFrames;
    const double processPerFrame = (ProcessMilliseconds() - processStart) / frames;
    const double ours = (AllocationCounter::Total() - oursBefore) / frames;
    const double foreign = (gForeignAllocations.load() - foreignBefore) / frames;
    const double fps = 1000.0 * frames /
                       std::max(1e-9,
                                [&]
                                {
                                    double s = 0;
                                    for (double f : whole)
                                        s += f;
                                    return s;
                                }());
    const long long peakMiB = PeakResidentKiB() / 1024;
    aState.counters["racing_share"] = racing / frames;
    aState.counters["logic_median_ms"] = Percentile(logic, 0.5);
    aState.counters["logic_p99_ms"] = Percentile(logic, 0.99);
    aState.counters["logic_max_ms"] = Percentile(logic, 1.0);
    aState.counters["logic_cpu_p99_ms"] = Percentile(logicCpu, 0.99);
    aState.counters["logic_cpu_max_ms"] = Percentile(logicCpu, 1.0);
    aState.counters["frame_median_ms"] = Percentile(whole, 0.5);
    aState.counters["fps_median"] = 1000.0 / Percentile(whole, 0.5);
    aState.counters["fps_p5"] = 1000.0 / Percentile(whole, 0.95);
    aState.counters["draws"] = draws / frames;
    aState.counters["triangles"] = static_cast<double>(triangles) / frames;
    aState.counters["allocs_ours"] = ours;
    aState.counters["allocs_driver"] = foreign;
    aState.counters["peak_MiB"] = static_cast<double>(peakMiB);
    aState.counters["process_cpu_ms"] = processPerFrame;
    aState.counters["scene_width"] = renderer->SceneWidth();
    aState.counters["scene_height"] = renderer->SceneHeight();
    std::printf("%s%s %s%dx%d (3D scene drawn at %dx%d): raced %.1f %% of %d frames (lanes used %d, %d "
                "crashes, score %.0f); logic median "
                "%.3f ms, p99 %.3f ms, max %.3f ms (thread CPU time: p99 %.3f ms, max %.3f ms); render "
                "submission median %.3f ms, present %.3f ms; "
                "whole frame median %.3f ms (%.0f fps median, %.0f fps at the 5th percentile, %.0f fps "
                "mean); process CPU time %.2f ms a frame (every thread); %.1f draw calls, %.0f triangles; "
                "allocations a frame: ours %.3f (worst frame %lld, frame %d of the run), driver and "
                "libraries %.1f; peak memory %lld MiB; the race ended in frame %d\n",
                aSettings.mScene,
                aSettings.mCameraMode == 3
                    ? (aSettings.mMirrors ? " (driver's view, mirrors on)" : " (driver's view, mirrors off)")
                    : "",
                aSettings.mRender  ? "offscreen "
                : aSettings.mPaced ? "headless, paced to 60 Hz, "
                                   : "headless ",
                aSettings.mWidth, aSettings.mHeight, renderer->SceneWidth(), renderer->SceneHeight(),
                100.0 * racing / frames, aSettings.mFrames, pilot.LanesUsed(), pilot.Crashes(),
                static_cast<double>(race.Score()), Percentile(logic, 0.5), Percentile(logic, 0.99),
                Percentile(logic, 1.0), Percentile(logicCpu, 0.99), Percentile(logicCpu, 1.0),
                Percentile(submit, 0.5), Percentile(present, 0.5), Percentile(whole, 0.5),
                1000.0 / Percentile(whole, 0.5), 1000.0 / Percentile(whole, 0.95), fps, processPerFrame,
                draws / frames, static_cast<double>(triangles) / frames, ours, worstOurs, worstOursFrame,
                foreign, peakMiB, endFrame);
    if (trace)
        PrintTrace(aSettings.mFrames,
                   static_cast<std::size_t>(std::max(25, std::atoi(std::getenv("VELOCITRA_ALLOC_TRACE")))));
    std::fflush(stdout);
    Engine::Instance().Shutdown();
    SceneManager::ClearRegistrations();
    Time::SetRealtimeSource({});
    PreferenceStore::SetInstance(nullptr);
}

void RegisterRaces()
{
    // Logic alone, a minute of racing.
    benchmark::RegisterBenchmark("BM_RaceHeadless/Highway",
                                 [](benchmark::State& s) {
                                     RunRace(s, {"Highway", false, 1280, 720, 3600});
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // The same paced to 60 Hz, twenty seconds.
    benchmark::RegisterBenchmark("BM_RaceHeadlessPaced/Highway",
                                 [](benchmark::State& s)
                                 {
                                     RaceSettings settings{"Highway", false, 1280, 720, 1200};
                                     settings.mPaced = true;
                                     RunRace(s, settings);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // A minute offscreen on the highway (its peak memory), twenty seconds in every other scene.
    for (const char* scene : {"Highway", "HighwayNight", "Desert", "DesertNight", "City", "CityNight"})
    {
        const int frames = std::strcmp(scene, "Highway") == 0 ? 3600 : 1200;
        benchmark::RegisterBenchmark((std::string("BM_RaceOffscreen1280x720/") + scene).c_str(),
                                     [scene, frames](benchmark::State& s) {
                                         RunRace(s, {scene, true, 1280, 720, frames});
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    // The driver's view, whose mirrors draw the road behind a second time, with them on and off.
    for (const bool mirrors : {true, false})
        benchmark::RegisterBenchmark(
            (std::string("BM_RaceInsideOffscreen1280x720/Highway/") + (mirrors ? "MirrorsOn" : "MirrorsOff"))
                .c_str(),
            [mirrors](benchmark::State& s)
            {
                RaceSettings settings{"Highway", true, 1280, 720, 1200};
                settings.mCameraMode = 3;
                settings.mMirrors = mirrors;
                RunRace(s, settings);
            })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    // Crashes, the offers, the race's end and the results screen, logic alone and drawn.
    benchmark::RegisterBenchmark("BM_RaceToTheEndHeadless/Highway",
                                 [](benchmark::State& s) {
                                     RunRace(s, {"Highway", false, 1280, 720, 2400, true});
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RaceToTheEndOffscreen1280x720/Highway",
                                 [](benchmark::State& s) {
                                     RunRace(s, {"Highway", true, 1280, 720, 2400, true});
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RaceOffscreen1920x1080/Highway",
                                 [](benchmark::State& s) {
                                     RunRace(s, {"Highway", true, 1920, 1080, 1200});
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int aArgc, char** aArgv)
{
    RegisterRaces();
    benchmark::Initialize(&aArgc, aArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
