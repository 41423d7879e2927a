/*
 * Exercises the traffic manager on a fixture scene and reads the result straight from its counters
 * and the cars' own fields. BuildTraffic comes first in each test, since it makes the manager and
 * its pool. Cars then reach the road in one of two ways: OnRoadCreated fills a tile by density,
 * with positions left to the manager, or Spawn puts one car on a given lane at a given z. Step
 * runs whole frames, so the tests of per-frame work read an index or a position between steps and
 * compare it with the expected turn.
 */
#include "TrafficFixture.h"
#include "support/CaseName.h"

#include <algorithm>
#include <set>

namespace vel::test
{
namespace
{

class VehicleManagerTest : public TrafficFixture
{
};

TEST_F(VehicleManagerTest, PoolHoldsFortyOneCarsOrNinetyTwoOnline)
{
    BuildTraffic();
    EXPECT_EQ(Traffic->NumOfVehicles(), 41);
    EXPECT_EQ(Traffic->InPoolCount(), 41);
    // An id is also the car's place in the pool, 0 to 40.
    for (int id = 0; id < 41; ++id)
        EXPECT_EQ(Traffic->VehicleById(id)->ID(), id);
}

struct DensityCase
{
    float Density;
    // Expected cars per tile, in the order the tiles are created; the order matters because the
    // first two tiles get fewer.
    std::vector<int> Counts;
};

class VehicleManagerDensity : public VehicleManagerTest, public ::testing::WithParamInterface<DensityCase>
{
};

TEST_P(VehicleManagerDensity, CountsPerTileWithHalvesForTheFirstTwo)
{
    BuildTraffic(false, false, GetParam().Density);
    // Each tile is 200 m long and centred on z, so steps of 200 lay them end to end: 1900 to 2100,
    // then 2100 to 2300.
    float z = 2000.0f;
    for (std::size_t i = 0; i < GetParam().Counts.size(); ++i, z += 200.0f)
    {
        RoadInfo* tile = MakeTile(200.0f, z);
        // Earlier tiles' cars stay on the road, so the difference gives this tile's cars and must
        // agree with the manager's own creation count.
        const int before = Traffic->OnRoadCount();
        Traffic->OnRoadCreated(*tile);
        EXPECT_EQ(Traffic->mVehicleCreationCount, GetParam().Counts[i]) << "tile " << i;
        EXPECT_EQ(Traffic->OnRoadCount() - before, GetParam().Counts[i]) << "tile " << i;
    }
}

// At density 10 the first two tiles get 3 cars and later ones 5. At density 3 the later tiles take
// turns at 1 and 2, which averages 1.5 a tile, while the first two get 1 each.
INSTANTIATE_TEST_SUITE_P(Densities, VehicleManagerDensity,
                         ::testing::Values(DensityCase{10.0f, {3, 3, 5, 5}},
                                           DensityCase{3.0f, {1, 1, 1, 2, 1, 2}},
                                           DensityCase{0.0f, {0, 0, 0}}),
                         [](const auto& aInfo) { return "Density" + test::CaseName(aInfo.param.Density); });

TEST_F(VehicleManagerTest, NoCarOnLaneThreeNearThePlayer)
{
    BuildTraffic(false, false, 30.0f);
    RoadInfo* tile = MakeTile(200.0f, 150.0f); // near end 50 m ahead
    Traffic->OnRoadCreated(*tile);
    // An empty road would pass the loop below without checking anything.
    ASSERT_GT(Traffic->OnRoadCount(), 0);
    for (const auto& [id, car] : Traffic->OnRoad())
    {
        EXPECT_NE(car->mLineIndex, 3);
        EXPECT_GE(car->GetTransform()->Position().z, 50.0f);
    }
}

// A car spawned on a lane's line (lane 3's line included) counts itself in that lane.
TEST_F(VehicleManagerTest, SpawnedCarsKnowTheLaneTheyStandIn)
{
    BuildTraffic(false, false, 30.0f);
    // The three tiles join up from 1200 to 2400 m, far enough ahead for lane 3 to be filled too,
    // which the last check needs.
    for (float z : {1400.0f, 1800.0f, 2200.0f})
        Traffic->OnRoadCreated(*MakeTile(400.0f, z));
    std::set<int> seen;
    for (const auto& [id, car] : Traffic->OnRoad())
    {
        const float x = car->GetTransform()->Position().x;
        const auto& lines = Config::Game::Lines;
        // The search compares floats exactly, so a car must stand on the very x of a line; the
        // position found is the lane number.
        const auto line = std::find(lines.begin(), lines.end(), x);
        ASSERT_NE(line, lines.end()) << "car at x " << x << " stands on no lane's line";
        const int lane = static_cast<int>(line - lines.begin());
        EXPECT_EQ(car->mLineIndex, lane) << "car at x " << x;
        EXPECT_EQ(car->mMajorLineIndex, lane <= 1 ? 0 : 1) << "car at x " << x;
        seen.insert(lane);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(VehicleManagerTest, TwoWayOncomingCarsFaceTheOtherWayAndNeverSpawnBehind)
{
    BuildTraffic(false, true, 30.0f);
    // The first tile spans -800 to -400 m, behind the player; it may hold cars going the player's
    // way but no oncoming one.
    for (float z : {-600.0f, 1400.0f, 1800.0f, 2200.0f})
    {
        RoadInfo* tile = MakeTile(400.0f, z);
        Traffic->OnRoadCreated(*tile);
    }
    int oncoming = 0;
    for (const auto& [id, car] : Traffic->OnRoad())
    {
        const Vector3 p = car->GetTransform()->Position();
        EXPECT_EQ(car->IsInverse(), p.x < 0.0f);
        EXPECT_EQ(car->mMajorLineIndex, car->mLineIndex <= 1 ? 0 : 1);
        if (car->IsInverse())
        {
            ++oncoming;
            EXPECT_GT(p.z, 0.0f);
            EXPECT_NEAR(car->GetTransform()->Forward().z, -1.0f, 1e-4f);
        }
    }
    EXPECT_GT(oncoming, 0);
}

TEST_F(VehicleManagerTest, DeleteVehiclesUsesStrictBoundsAndLanes)
{
    BuildTraffic();
    struct Case
    {
        int Lane;
        float Z;
        bool Deleted;
    };
    // Around z = 100 the reach is 25 m ahead and 15 m behind, both ends excluded: 124.9 and 85.1
    // go, 125 and 85 stay. The car at 110 is within reach but stays because lane 1 is not in the
    // list.
    const std::vector<Case> cases = {{2, 125.0f, false}, {2, 124.9f, true},  {3, 85.1f, true},
                                     {3, 85.0f, false},  {1, 110.0f, false}, {2, 100.0f, true}};
    std::vector<AIVehicle*> cars;
    for (const Case& c : cases)
        cars.push_back(Spawn(c.Lane, c.Z));
    Traffic->DeleteVehicles(Vector3(0.0f, 0.0f, 100.0f), {2, 3}, 25, 15);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        ASSERT_NE(cars[i], nullptr);
        // A deleted car is known by its inactive object.
        EXPECT_EQ(!cars[i]->GetGameObject()->ActiveSelf(), cases[i].Deleted) << "case " << i;
    }
}

TEST_F(VehicleManagerTest, RoadChecksRunTwoCarsAFrameInTurn)
{
    BuildTraffic();
    for (int i = 0; i < 5; ++i)
        Spawn(i % 4, 100.0f + 20.0f * static_cast<float>(i));
    ASSERT_EQ(Traffic->OnRoadCount(), 5);
    std::vector<int> indices;
    for (int frame = 0; frame < 6; ++frame)
    {
        Step(1);
        indices.push_back(Traffic->RaycastIndex());
    }
    // With five cars the index moves 2, 4, then 5 for the one left over; the next frame puts it
    // back to 0 before a new round starts.
    EXPECT_EQ(indices, (std::vector<int>{2, 4, 5, 0, 2, 4}));
}

TEST_F(VehicleManagerTest, FarCarsAreDrivenOnTheirLanesFrameWithFourFrameTimes)
{
    BuildTraffic();
    GameObject* farCamera = GameObject::Create("FarCamera");
    // A camera 10 km behind keeps the car out of the close mode, and the eight steps below let
    // that state settle.
    farCamera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10000.0f));
    Traffic->SetCameraTransform(farCamera->GetTransform());
    AIVehicle* car = Spawn(2, 500.0f);
    Step(8);
    ASSERT_FALSE(car->CloseToPlayerVehicle());
    int moves = 0;
    for (int frame = 0; frame < 16; ++frame)
    {
        const float before = car->GetTransform()->Position().z;
        // Read before the step, because it names the lane whose far cars the coming frame drives.
        const int lane = Traffic->FarTickIndex();
        Step(1);
        const bool moved = car->GetTransform()->Position().z != before;
        EXPECT_EQ(moved, lane == 2) << "frame " << frame;
        moves += moved ? 1 : 0;
    }
    // Sixteen frames over four lanes give lane 2 four turns, each covering four frame times: 4/60
    // s, about 0.067.
    EXPECT_EQ(moves, 4);
    EXPECT_NEAR(Traffic->DTTimes4(), 4.0f / 60.0f, 1e-5f);
}

TEST_F(VehicleManagerTest, PausedTrafficStandsStill)
{
    BuildTraffic();
    AIVehicle* car = Spawn(2, 30.0f);
    Step(5);
    Traffic->SetPausedState(true);
    const float z = car->GetTransform()->Position().z;
    // Both the cars' movement and the turn of road checks must freeze, so the comparisons are
    // exact.
    const int index = Traffic->RaycastIndex();
    Step(30);
    EXPECT_EQ(car->GetTransform()->Position().z, z);
    EXPECT_EQ(Traffic->RaycastIndex(), index);
    Traffic->SetPausedState(false);
    Step(2);
    EXPECT_GT(car->GetTransform()->Position().z, z);
}

TEST_F(VehicleManagerTest, SpeedByColliderForTrafficPlayerAndOthers)
{
    BuildTraffic();
    AIVehicle* car = Spawn(1, 60.0f);
    Player->SpeedMs = 33.0f;
    BoxCollider* body = car->ColliderTransform->GetComponent<BoxCollider>();
    EXPECT_EQ(VehicleManager::GetAIVehicleByCollider(body), car);
    EXPECT_FLOAT_EQ(VehicleManager::GetVehicleSpeedByCollider(body), car->mCurrentSpeed);
    // The overtake boxes lead back to the same car as its body does.
    EXPECT_EQ(VehicleManager::GetAIVehicleByCollider(
                  car->FrontOvertakeColliderTransform->GetComponent<BoxCollider>()),
              car);
    EXPECT_FLOAT_EQ(VehicleManager::GetVehicleSpeedByCollider(Player->GetComponent<BoxCollider>()), 33.0f);
    RoadInfo* tile = MakeTile(200.0f, 0.0f);
    EXPECT_EQ(VehicleManager::GetAIVehicleByCollider(tile->BaseCollider.Get()), nullptr);
    // A null collider counts as something that stands still.
    EXPECT_FLOAT_EQ(VehicleManager::GetVehicleSpeedByCollider(nullptr), 0.0f);
}

TEST_F(VehicleManagerTest, OvertakeBoxesAreWiderThanTheBody)
{
    BuildTraffic();
    AIVehicle* car = Traffic->VehicleById(5);
    const Vector3 body = car->ColliderTransform->GetComponent<BoxCollider>()->Size();
    const Vector3 front = car->FrontOvertakeColliderTransform->GetComponent<BoxCollider>()->Size();
    const Vector3 back = car->BackOvertakeColliderTransform->GetComponent<BoxCollider>()->Size();
    EXPECT_FLOAT_EQ(front.x, body.x + 1.5f);
    EXPECT_FLOAT_EQ(back.x, body.x + 2.0f);
    EXPECT_FLOAT_EQ(front.z, 1.0f);
}

TEST_F(VehicleManagerTest, RegistriesEmptyWhenTheSceneEnds)
{
    BuildTraffic();
    AIVehicle* car = Spawn(2, 40.0f);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(VehicleManager::PlayerVehicleInterface(), nullptr);
    // Each car registers three colliders, its body and its front and back overtake boxes: 123
    // entries in all.
    EXPECT_EQ(VehicleManager::AIVehiclesByCollidersCount(), 41u * 3u);
    SceneManager::Reset();
    Step(1);
    EXPECT_EQ(VehicleManager::PlayerVehicleInterface(), nullptr);
    EXPECT_EQ(VehicleManager::AIVehiclesByCollidersCount(), 0u);
}

} // namespace
} // namespace vel::test
