// A ten-minute endless race at top traffic density, headless, driven by the lane-changing
// autopilot: what traffic and road streaming cost per frame, how many cars and tiles are alive,
// how many allocations a frame makes once warmed up, and what share of the frames raced.
#include "bench/RaceAutopilot.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/scenes/TrackScenes.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace
{

using Clock = std::chrono::steady_clock;

// This thread's CPU time: a frame's own work, without the time the machine gave to others.
double ThreadSeconds()
{
    // Seconds and nanoseconds are joined into one number: 2 s and 500000000 ns give 2.5.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs one whole race per benchmark iteration: reset the engine, configure and load the scene,
// drive the frames one by one, then report averages and worst cases. Everything but crashes,
// overtakes and the autopilot itself is measured after the warm-up only.
void DriveTenMinutes(benchmark::State& aState, const char* aScene)
{
    constexpr int FPS = 60;
    // 36000 frames in all, of which the first 3600 are warm-up, so 32400 are measured.
    constexpr int FRAMES = 10 * 60 * FPS;
    constexpr int WARM_UP = 60 * FPS;
    for (auto _ : aState)
    {
        vel::Engine::Instance().Shutdown();
        vel::PreferenceStore::SetInstance(std::make_shared<vel::InMemoryPreferenceStore>());
        // Real time follows the engine's unscaled time instead of the wall clock, because frames
        // here are run back to back and not at 60 per second.
        vel::Time::SetRealtimeSource([] { return vel::Time::UnscaledTime(); });
        // A fixed seed gives each run the same sequence of random numbers, which keeps results
        // comparable between runs and between the two scenes.
        vel::Random::SetShared(11);
        vel::GameScenario& scenario = vel::GameScenario::Instance();
        // Mode, way type and density are set before LoadScene, so the scene starts with them.
        scenario.SetModeType(vel::GameScenario::EModeType::eINFINITE);
        scenario.SetWayType(vel::GameScenario::EWayType::eTWO_WAY);
        scenario.SetTrafficDensity(vel::Config::Game::MaxTrafficDensity);
        vel::TrackScenes::Register();
        vel::SceneManager::LoadScene(aScene);
        // The lookups below need the scene's objects to exist, so one step runs between loading
        // and searching.
        vel::Engine::Instance().Step(1.0 / FPS);

        auto* road = vel::Object::FindObjectOfType<vel::RoadManager>();
        auto* traffic = vel::Object::FindObjectOfType<vel::VehicleManager>();
        auto* car = vel::Object::FindObjectOfType<vel::PlayerVehicleController>();
        // The managers are stepped here, around the clock, instead of by the engine.
        road->SetEnabled(false);
        traffic->SetEnabled(false);

        vel::RaceAutopilot pilot;
        int crashes = 0, overtakes = 0, raced = 0;
        // The handlers hold references to counters local to this iteration, so they must not
        // outlive it; the Shutdown at the end of the body comes while the counters are still
        // alive. Both count from frame 0, warm-up included, unlike the sums below.
        car->OnCrashEvent().Add([&crashes](vel::Vector3, bool aCrashed) { crashes += aCrashed ? 1 : 0; });
        car->OnOverTakeEvent().Add([&overtakes](bool) { ++overtakes; });
        double trafficSeconds = 0, roadSeconds = 0, worstTraffic = 0, worstLogic = 0;
        int worstLogicFrame = 0, overFourMs = 0, overFourMsCpu = 0;
        double worstLogicCpu = 0;
        long long cars = 0, tiles = 0, allocations = 0, frameAllocations = 0;
        int maxCars = 0;
        for (int frame = 0; frame < FRAMES; ++frame)
        {
            // The autopilot races through the traffic, changing lanes; a crash is taken up again.
            pilot.Drive();
            // Totals and clocks are read after the autopilot has acted, so its own cost is in none
            // of the figures.
            const long long beforeFrame = vel::AllocationCounter::Total();
            const auto start = Clock::now();
            const double cpuStart = ThreadSeconds();
            vel::Engine::Instance().Step(1.0 / FPS);
            // This second reading splits the frame. With totals of 1000 before the step, 1004 here
            // and 1005 at the end, road and traffic are charged 1 allocation and the whole frame
            // 5.
            const long long before = vel::AllocationCounter::Total();
            const auto t0 = Clock::now();
            // Traffic runs before road and both after the engine step. The three clock readings
            // around them give each manager its own time, so nothing else should be put between
            // them.
            traffic->Update();
            const auto t1 = Clock::now();
            road->Update();
            const auto t2 = Clock::now();
            // Wall time of the step and both managers together. The CPU time beside it leaves out
            // waiting, so a frame slow only by the wall clock was probably interrupted by other
            // work on the machine.
            const double logic = std::chrono::duration<double>(t2 - start).count();
            const double logicCpu = ThreadSeconds() - cpuStart;
            if (frame >= WARM_UP)
                worstLogicCpu = std::max(worstLogicCpu, logicCpu);
            // The conditional operator binds last, so this adds 1 only when the frame is past the
            // warm-up and also took more than 4 ms.
            overFourMsCpu += frame >= WARM_UP && logicCpu > 0.004 ? 1 : 0;
            if (frame >= WARM_UP && logic > worstLogic)
            {
                worstLogic = logic;
                worstLogicFrame = frame;
            }
            overFourMs += frame >= WARM_UP && logic > 0.004 ? 1 : 0;
            const long long after = vel::AllocationCounter::Total();
            // Warm-up frames are driven in full but end here, so start-up work such as first
            // allocations stays out of the averages.
            if (frame < WARM_UP)
                continue;
            raced +=
                vel::GameManager::Instance().GameState() == vel::GameManager::EGameState::eRacing ? 1 : 0;
            const double trafficFrame = std::chrono::duration<double>(t1 - t0).count();
            trafficSeconds += trafficFrame;
            worstTraffic = std::max(worstTraffic, trafficFrame);
            roadSeconds += std::chrono::duration<double>(t2 - t1).count();
            // Cars and tiles are summed each frame and divided by the frame count later, giving
            // the average number alive.
            cars += traffic->OnRoadCount();
            maxCars = std::max(maxCars, traffic->OnRoadCount());
            tiles += road->LiveTileCount();
            allocations += after - before;
            frameAllocations += after - beforeFrame;
        }
        // Kept as a double so that dividing the integer counts does not truncate: 16200 raced
        // frames give a share of 0.5, not 0.
        const double frames = FRAMES - WARM_UP;
        // Seconds per frame times 1e6 gives microseconds: 3.24 s over 32400 frames is 100 us.
        aState.counters["traffic_us_per_frame"] = trafficSeconds / frames * 1e6;
        aState.counters["traffic_worst_us"] = worstTraffic * 1e6;
        aState.counters["road_us_per_frame"] = roadSeconds / frames * 1e6;
        aState.counters["cars_alive"] = static_cast<double>(cars) / frames;
        aState.counters["cars_alive_max"] = maxCars;
        aState.counters["crashes"] = crashes;
        aState.counters["racing_share"] = raced / frames;
        aState.counters["logic_worst_us"] = worstLogic * 1e6;
        aState.counters["frames_over_4ms"] = overFourMs;
        aState.counters["logic_worst_cpu_us"] = worstLogicCpu * 1e6;
        aState.counters["overtakes"] = overtakes;
        aState.counters["tiles_alive"] = static_cast<double>(tiles) / frames;
        aState.counters["world_allocations_per_frame"] = static_cast<double>(allocations) / frames;
        aState.counters["frame_allocations_per_frame"] = static_cast<double>(frameAllocations) / frames;
        std::printf(
            "%s: traffic %.1f us/frame (worst %.1f), road %.2f us/frame, %.1f cars (max %d), %.1f tiles, "
            "%.3f allocations/frame in road and traffic, %.3f in the whole frame (after 60 s); raced %.1f %% "
            "of the frames, %d crashes; worst frame of logic %.2f ms (frame %d), %d frames over 4 ms (in CPU "
            "time "
            "of the thread: worst %.2f ms, %d over 4 ms)\n",
            aScene, trafficSeconds / frames * 1e6, worstTraffic * 1e6, roadSeconds / frames * 1e6,
            static_cast<double>(cars) / frames, maxCars, static_cast<double>(tiles) / frames,
            static_cast<double>(allocations) / frames, static_cast<double>(frameAllocations) / frames,
            100.0 * raced / frames, crashes, worstLogic * 1e3, worstLogicFrame, overFourMs,
            worstLogicCpu * 1e3, overFourMsCpu);
        // The next run registers the track scenes again, so the registrations are cleared along
        // with the engine.
        vel::Engine::Instance().Shutdown();
        vel::SceneManager::ClearRegistrations();
    }
}

void BM_TenMinuteDriveHighway(benchmark::State& aState)
{
    DriveTenMinutes(aState, "Highway");
}
void BM_TenMinuteDriveCity(benchmark::State& aState)
{
    DriveTenMinutes(aState, "City");
}

} // namespace

// A single iteration is already a full ten-minute race. The counters are also assigned, not
// accumulated, so with more iterations only the last race would be reported.
BENCHMARK(BM_TenMinuteDriveHighway)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMinuteDriveCity)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
