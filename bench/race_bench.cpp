// A headless race at top traffic density: the whole frame (race controller, car, traffic,
// road, interface model) per frame, median and 99th percentile; then the same with the
// renderer drawing offscreen at 1280 x 720.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/race/GameManager.h"
#include "game/scenes/TrackScenes.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/world/traffic/VehicleManager.h"

namespace
{
using namespace vel;

constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 240;
constexpr int MEASURED_FRAMES = 1800;

void RunRace(benchmark::State& aState, bool aRender)
{
    Engine::Instance().Shutdown();
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
    std::shared_ptr<RenderSystem> renderer;
    if (aRender)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSetup setup;
        setup.hidden = true;
        setup.vsync = false;
        renderer = RenderSystem::Setup(setup);
    }
    else
    {
        RenderSetup setup;
        setup.headless = true;
        renderer = RenderSystem::Setup(setup);
    }
    UISystem::Install();
    GameScenario& scenario = GameScenario::Instance();
    scenario.Init();
    scenario.SetModeType(GameScenario::EModeType::eINFINITE);
    scenario.SetTrafficDensity(static_cast<float>(Config::Game::MaxTrafficDensity));
    TrackScenes::Register();
    SceneManager::LoadScene("Highway");
    GameManager& race = GameManager::Instance();
    race.AdjustTrafficDensity = true;
    // The car drives on after each crash, so every measured frame is a racing one.
    race.CrashContinuation = []
    {
        GameManager::Instance().ContinueGame(true);
        IOManager::Instance().OnThrottlePressed();
    };
    race.TrafficDensity = static_cast<int>(Config::Game::MaxTrafficDensity);
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        Engine::Instance().Step(FRAME);
    // Full throttle from the start of racing on.
    IOManager::Instance().OnThrottlePressed();

    std::vector<double> frames;
    frames.reserve(MEASURED_FRAMES);
    for (auto _ : aState)
    {
        frames.clear();
        for (int i = 0; i < MEASURED_FRAMES; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            Engine::Instance().Step(FRAME);
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    aState.counters["median_us"] = frames[frames.size() / 2];
    aState.counters["p99_us"] = frames[frames.size() * 99 / 100];
    aState.counters["racing"] = race.GameState() == GameManager::EGameState::eRacing ? 1 : 0;
    aState.counters["score"] = race.Score();
    aState.counters["crashes"] = race.NumOfCrash();
    if (VehicleManager* traffic = race.GetVehicleManager())
        aState.counters["traffic_cars"] = traffic->OnRoadCount();
    Engine::Instance().Shutdown();
    Time::SetRealtimeSource({});
    PreferenceStore::SetInstance(nullptr);
}

void BM_RaceFrameHeadless(benchmark::State& aState)
{
    RunRace(aState, false);
}
BENCHMARK(BM_RaceFrameHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RaceFrameOffscreen1280x720(benchmark::State& aState)
{
    RunRace(aState, true);
}
BENCHMARK(BM_RaceFrameOffscreen1280x720)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
