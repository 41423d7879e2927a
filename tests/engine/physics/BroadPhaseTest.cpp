#include "PhysicsFixture.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <limits>

namespace vel
{
namespace
{

using BroadPhase = test::PhysicsFixture;

// The bucketed answer must equal asking every box on its own, for rays in every direction.
// Asking a box on its own brings its world box up to date first: the world must still refile it.
TEST_F(BroadPhase, AgreesWithAskingEveryBox)
{
    Random rng(11);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 300; ++i)
    {
        const Vector3 position(rng.Range(-7.0f, 7.0f), rng.Range(0.0f, 2.0f), rng.Range(-100.0f, 1000.0f));
        const Vector3 size(rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f),
                           i % 25 == 0 ? 150.0f : rng.Range(1.0f, 12.0f));
        boxes.push_back(AddBox("box", position, size, {0, rng.Range(-30.0f, 30.0f), 0},
                               i % 3 == 0 ? LayerTable::AI_VEHICLE : LayerTable::ROAD_BARRIER));
    }
    const int mask = LayerTable::GetMask("AIVehicle");
    for (int r = 0; r < 500; ++r)
    {
        const Vector3 origin(rng.Range(-8.0f, 8.0f), rng.Range(0.0f, 2.0f), rng.Range(-120.0f, 1020.0f));
        const Vector3 direction = r % 5 == 0 ? Vector3(rng.Range(-1.0f, 1.0f), 0, 0) : rng.OnUnitSphere();
        const float reach = r % 2 == 0 ? rng.Range(1.0f, 300.0f) : std::numeric_limits<float>::infinity();

        float best = std::numeric_limits<float>::infinity();
        for (BoxCollider* box : boxes)
        {
            RaycastHit single;
            if (box->GetGameObject()->Layer() == LayerTable::AI_VEHICLE &&
                box->Raycast(Ray(origin, direction), reach, single))
                best = std::min(best, single.distance);
        }
        RaycastHit hit;
        const bool any = Physics::Raycast(origin, direction, reach, mask, hit);
        ASSERT_EQ(any, best < std::numeric_limits<float>::infinity()) << "ray " << r;
        if (any)
        {
            ASSERT_FLOAT_EQ(hit.distance, best) << "ray " << r;
        }
    }
}

} // namespace
} // namespace vel
