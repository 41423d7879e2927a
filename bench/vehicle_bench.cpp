// Player car costs: one full frame update with its 13 sensor rays among 40 traffic boxes, and a
// performance run of every car of the table.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/content/CarTemplates.h"
#include "game/data/Config.h"
#include "game/interfaces/RaceClock.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/car/VehicleDrivingData.h"

namespace
{
using namespace vel;

// Both benchmarks step the engine by this amount, and the car benchmark also hands it to the
// game's own clock.
constexpr float FRAME = 1.0f / 60.0f;

void FreshEngine()
{
    // Each benchmark calls this before and after its work, so preferences written by one run stay
    // in memory and are replaced before the next.
    Engine::Instance().Shutdown();
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
}

// 40 traffic cars in the four lanes, spread 150 m around the player car.
void PlaceTraffic()
{
    for (int i = 0; i < 40; ++i)
    {
        GameObject* car = GameObject::Create("Traffic");
        car->SetLayer(Config::Layers::AIVehicleLayer());
        const float x = Config::Game::Lines[static_cast<std::size_t>(i % 4)];
        // z runs from -40 to 104.3 (39 * 3.7 - 40). Cars of one lane are four indices apart, so
        // their centres lie 14.8 m apart and leave 10.6 m between the 4.2 m boxes.
        car->GetTransform()->SetPosition(Vector3(x, 0.75f, -40.0f + static_cast<float>(i) * 3.7f));
        car->AddComponent<BoxCollider>()->SetSize(Vector3(1.8f, 1.5f, 4.2f));
    }
}

void BM_CarFrameUpdateAmong40TrafficBoxes(benchmark::State& aState)
{
    FreshEngine();
    PlaceTraffic();
    PlayerVehicleController* car = CarTemplates::Build("BMW_M4")->GetComponent<PlayerVehicleController>();
    // Building the scene and this first step stay outside the timed loop.
    Engine::Instance().Step(FRAME);
    car->StartRace(true);
    // The timed loop calls the car's Update directly and does not step the engine, so the frame
    // time is set by hand and the race clock reads the same value.
    GameManager::DeltaTime = FRAME;
    RaceClock::SetDeltaTimeSource([] { return GameManager::DeltaTime; });
    float steer = 1.0f;
    for (auto _ : aState)
    {
        car->SetThrottle(1.0f);
        car->SetSteer(steer);
        car->Update();
        // Weave between the barriers and stay among the traffic.
        const Vector3 position = car->GetTransform()->Position();
        // Steering flips only beyond 5.5 m on either side and otherwise keeps its last value,
        // which makes the car sweep across all lanes instead of settling in one.
        if (std::fabs(position.x) > 5.5f)
            steer = position.x > 0.0f ? -1.0f : 1.0f;
        // Going back 150 m from just over 100 puts the car near -50, just behind the first box at
        // -40, so the loop can run for any number of iterations.
        if (position.z > 100.0f)
            car->SetDeltaTransform(Vector3(0.0f, 0.0f, -150.0f));
    }
    aState.SetItemsProcessed(aState.iterations());
    FreshEngine();
}
BENCHMARK(BM_CarFrameUpdateAmong40TrafficBoxes);

void BM_PerformanceRunOfAll28Cars(benchmark::State& aState)
{
    FreshEngine();
    std::vector<PlayerVehicleController*> cars;
    for (const VehicleDrivingData& data : VehicleDrivingTable())
        cars.push_back(CarTemplates::Build(data)->GetComponent<PlayerVehicleController>());
    Engine::Instance().Step(FRAME);
    for (auto _ : aState)
        for (PlayerVehicleController* car : cars)
            benchmark::DoNotOptimize(car->PerformanceSimulation(0.01f, 150.0f));
    // One iteration runs the whole table, so the time is per table while the item rate is per car.
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(cars.size()));
    FreshEngine();
}
BENCHMARK(BM_PerformanceRunOfAll28Cars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
