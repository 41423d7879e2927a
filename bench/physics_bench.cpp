// Collision world costs on a long straight road: ray casts against hundreds of boxes, and the
// trigger pass with moving traffic.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace
{
using namespace vel;

// Box makes the colliders for every scene here, laid out along z on a road 1000 long with four
// lanes at these x positions. Two benchmarks cast the same prepared rays, one at standing cars and
// one at cars that move between casts; the third moves cars with attached triggers and runs the
// trigger pass. Scenes and rays come from seeded random numbers and are built before the timed
// loops, between engine shutdowns.
constexpr float LANES[4] = {-4.94f, -1.67f, 1.67f, 4.94f};

BoxCollider* Box(const Vector3& aPosition, const Vector3& aSize, int aLayer, bool aTrigger = false)
{
    GameObject* object = GameObject::Create("box");
    object->SetLayer(aLayer);
    object->GetTransform()->SetPosition(aPosition);
    BoxCollider* box = object->AddComponent<BoxCollider>();
    box->SetSize(aSize);
    box->SetIsTrigger(aTrigger);
    return box;
}

// 300 boxes along 1000 m: cars in the four lanes, road tiles and barriers.
std::vector<BoxCollider*> BuildRoad(Random& aRng)
{
    std::vector<BoxCollider*> cars;
    // Ten tiles, 100 long and centred at 50, 150 and so on to 950, cover z = 0 to 1000. Their
    // centre at -0.05 and thickness of 0.1 put the surface at y = 0.
    for (int i = 0; i < 10; ++i)
        Box({0, -0.05f, 50.0f + 100.0f * static_cast<float>(i)}, {14, 0.1f, 100}, LayerTable::ROAD);
    // Parity picks the side and i / 2 the tile: i = 5 is the right-hand barrier at z = 250.
    for (int i = 0; i < 20; ++i)
        Box({i % 2 == 0 ? -7.2f : 7.2f, 0.5f, 50.0f + 100.0f * static_cast<float>(i / 2)}, {0.5f, 1, 100},
            LayerTable::ROAD_BARRIER);
    // Centred at 0.75 and 1.5 high, the cars stand on the road. Their z is random, so cars in one
    // lane may overlap.
    for (int i = 0; i < 270; ++i)
        cars.push_back(Box({LANES[i % 4], 0.75f, aRng.Range(0.0f, 1000.0f)},
                           {2, 1.5f, aRng.Range(4.0f, 9.0f)}, LayerTable::AI_VEHICLE));
    return cars;
}

// The mask is worked out when the ray is prepared, which keeps the layer name lookups out of the
// timed loops.
struct RayJob
{
    Vector3 origin, direction;
    float reach;
    int mask;
};

// The game's mix: front sensors (10 m, sometimes 80 m with the high beam), side sensors and
// downward road probes.
std::vector<RayJob> Rays(Random& aRng, int aCount)
{
    const int cars = LayerTable::GetMask("AIVehicle", "PlayerVehicle", "OpponentVehicle");
    const int sides = cars | LayerTable::GetMask("RoadBarrier");
    std::vector<RayJob> rays;
    for (int i = 0; i < aCount; ++i)
    {
        // A height of 0.7 is within the cars' 0 to 1.5, and the sideways shift of 0.5 stays inside
        // their half width of 1, so a forward ray meets the cars in its lane.
        const Vector3 at(LANES[i % 4] + aRng.Range(-0.5f, 0.5f), 0.7f, aRng.Range(0.0f, 1000.0f));
        // The same remainder picks lane and kind, so each kind of ray keeps to one lane and makes
        // up a quarter of the total.
        switch (i % 4)
        {
        case 0:
            rays.push_back({at, Vector3::Forward(), 10.0f, cars});
            break;
        case 1:
            rays.push_back({at, Vector3::Forward(), 80.0f, cars});
            break;
        case 2:
            // Of the side rays, i = 2 looks left and i = 6 right, alternating from there. From x =
            // 1.67 the next car's side at 3.94 is 2.27 away, just inside the reach of 2.5.
            rays.push_back({at, i % 8 == 2 ? Vector3::Left() : Vector3::Right(), 2.5f, sides});
            break;
        default:
            // Raised by 1, the probe starts at 1.7 and meets the road surface well within its
            // reach of 5.
            rays.push_back({at + Vector3(0, 1, 0), Vector3::Down(), 5.0f, LayerTable::GetMask("Road")});
            break;
        }
    }
    return rays;
}

void BM_TenThousandRaysAgainst300Boxes(benchmark::State& aState)
{
    Engine::Instance().Shutdown();
    Random rng(7);
    BuildRoad(rng);
    const std::vector<RayJob> rays = Rays(rng, 10000);
    int hits = 0;
    for (auto _ : aState)
    {
        // Starting from zero on each pass makes the counter the hits of one pass, not a sum over
        // all iterations.
        hits = 0;
        RaycastHit hit;
        for (const RayJob& ray : rays)
            hits += Physics::Raycast(ray.origin, ray.direction, ray.reach, ray.mask, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(rays.size()));
    aState.counters["hits"] = hits;
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_TenThousandRaysAgainst300Boxes)->Unit(benchmark::kMillisecond);

// The same rays while every car moves between casts, as traffic does between its sensor checks.
void BM_TenThousandRaysWhileCarsMove(benchmark::State& aState)
{
    Engine::Instance().Shutdown();
    // The same seed and the same order of calls as in the benchmark before give the same starting
    // road and rays, so the difference in time comes from the moving.
    Random rng(7);
    std::vector<BoxCollider*> cars = BuildRoad(rng);
    const std::vector<RayJob> rays = Rays(rng, 10000);
    for (auto _ : aState)
    {
        int hits = 0;
        RaycastHit hit;
        for (size_t i = 0; i < rays.size(); ++i)
        {
            // All 270 cars move once per 100 rays, so 100 times and 30 units a pass. The moves are
            // part of the measured time, and positions carry over to the next pass.
            if (i % 100 == 0)
                for (BoxCollider* car : cars)
                    car->GetTransform()->Translate({0, 0, 0.3f});
            hits +=
                Physics::Raycast(rays[i].origin, rays[i].direction, rays[i].reach, rays[i].mask, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(rays.size()));
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_TenThousandRaysWhileCarsMove)->Unit(benchmark::kMillisecond);

// 60 moving cars, each with two overtake triggers, past tunnel triggers: one fixed step.
void BM_TriggerStepWith60MovingBoxes(benchmark::State& aState)
{
    Engine::Instance().Shutdown();
    Random rng(5);
    std::vector<BoxCollider*> cars;
    std::vector<Transform*> moving;
    for (int i = 0; i < 60; ++i)
    {
        BoxCollider* car =
            Box({LANES[i % 4], 0.75f, rng.Range(0.0f, 1000.0f)}, {2, 1.5f, 5}, LayerTable::AI_VEHICLE);
        for (float end : {3.0f, -3.0f})
        {
            GameObject* trigger = GameObject::Create("overtake");
            trigger->SetLayer(LayerTable::OVERTAKE_COLLIDER);
            // The parent is set first so that the local position is measured from the car. At ±3
            // and 1 deep, a trigger spans 2.5 to 3.5, starting right at the car's end.
            trigger->GetTransform()->SetParent(car->GetTransform());
            trigger->GetTransform()->SetLocalPosition({0, 0, end});
            BoxCollider* box = trigger->AddComponent<BoxCollider>();
            box->SetSize({3.5f, 1.5f, 1});
            box->SetIsTrigger(true);
        }
        moving.push_back(car->GetTransform());
    }
    // The tunnel triggers stand every 100 units from z = 0 to 900, and reach from the ground to y
    // = 6 across all lanes.
    for (int i = 0; i < 10; ++i)
        Box({0, 3, 100.0f * static_cast<float>(i)}, {14, 6, 4}, LayerTable::TUNNEL, true);
    Box({0, -0.05f, 500}, {14, 0.1f, 1000}, LayerTable::ROAD);
    PhysicsWorld& world = PhysicsWorld::Instance();
    for (auto _ : aState)
    {
        // Speeds of 20 to 26 over a step of 0.02 s give moves of 0.4 to 0.52. The differing speeds
        // make cars pass one another, so the overlapping pairs change.
        for (size_t i = 0; i < moving.size(); ++i)
            moving[i]->Translate({0, 0, 0.02f * (20.0f + static_cast<float>(i % 7))});
        // The pass is called directly, without an engine step, so no other frame work is timed.
        world.StepTriggers();
    }
    aState.SetItemsProcessed(aState.iterations() * 60);
    // The count is that of the last step, and is read before the shutdown clears the scene.
    aState.counters["pairs"] = static_cast<double>(world.TriggerPairCount());
    Engine::Instance().Shutdown();
}
BENCHMARK(BM_TriggerStepWith60MovingBoxes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
