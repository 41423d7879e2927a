/*
 * Checks what a race does as the car gets farther along the road: moving the world back, changing
 * the traffic density, and adapting the quality level. Tests place the car or set its Travelled
 * metres directly, step a frame and read the result from the road, traffic or scenario. Position
 * and distance are independent here: position triggers the shift, distance the density windows.
 * Speed is set to 0 where an exact position or distance has to survive the step.
 */
#include "engine/core/World.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/traffic/AIVehicle.h"
#include "tests/game/race/RaceFixture.h"

namespace vel::test
{
namespace
{

using EGameState = GameManager::EGameState;
using EModeType = GameScenario::EModeType;

class WorldShift : public RaceFixture
{
protected:
    void SetUp() override
    {
        RaceFixture::SetUp();
        // Set before any test calls Load, so that the race has live road tiles to move.
        RealRoad = true;
    }
    RoadManager& Road() { return *Race().GetRoadManager(); }
    VehicleManager& Traffic() { return *Race().GetVehicleManager(); }
    Transform& Camera() { return *Race().GetCameraController()->GetTransform(); }
};

TEST_F(WorldShift, PastTwoHundredEverythingMovesBack)
{
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // A standing car leaves the shift as the only thing that changes its z.
    Car().Speed = 0.0f;
    ASSERT_GT(Traffic().OnRoadCount(), 0);
    ASSERT_GT(Road().LiveTileCount(), 0);
    Car().GetTransform()->SetPosition(Vector3(1.67f, 0.0f, 200.5f));
    Camera().SetPosition(Vector3(0.0f, 3.0f, 195.0f));
    const Ref<RoadInfo> tile = Road().Farthest();
    // Positions are noted before the step, since the shift is checked as a difference of 400 m.
    const float tileZ = tile->GetTransform()->Position().z;
    const auto& [id, firstCar] = *Traffic().OnRoad().begin();
    const float trafficZ = firstCar->GetTransform()->Position().z;
    // Keeps its own reference: firstCar is bound to an entry of the traffic's container, which may
    // change during the step.
    const Ref<AIVehicle> watched = firstCar;
    Step(1, FRAME);
    // 200.5 - 400 = -199.5. The camera moves by the same amount, from 195 to -205, so the view
    // does not jump.
    EXPECT_FLOAT_EQ(Car().GetTransform()->Position().z, -199.5f);
    EXPECT_FLOAT_EQ(Camera().Position().z, -205.0f);
    // Confirms the tile survived the frame before it is read; a recycled tile would say nothing
    // about the shift.
    ASSERT_TRUE(tile);
    EXPECT_NEAR(tile->GetTransform()->Position().z, tileZ - 400.0f, 0.01f);
    ASSERT_TRUE(watched);
    // The traffic car also drove on during the frame: at most a couple of metres.
    EXPECT_NEAR(watched->GetTransform()->Position().z, trafficZ - 400.0f, 2.0f);
    Step(1, FRAME);
    // A second frame must not shift again, as -199.5 is far below the limit.
    EXPECT_FLOAT_EQ(Car().GetTransform()->Position().z, -199.5f);
}

TEST_F(WorldShift, AtTwoHundredNothingMoves)
{
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Car().Speed = 0.0f;
    Car().GetTransform()->SetPosition(Vector3(1.67f, 0.0f, 200.0f));
    Step(1, FRAME);
    // The limit itself does not count; the shift needs a position beyond 200.
    EXPECT_FLOAT_EQ(Car().GetTransform()->Position().z, 200.0f);
}

TEST_F(WorldShift, OnlineRaceNeverShifts)
{
    Load(EModeType::eMULTIPLAYER);
    Car().GetTransform()->SetPosition(Vector3(1.67f, 0.0f, 200.5f));
    Step(1, FRAME);
    // The same 200.5 that moves an endless race back is left as it is online.
    EXPECT_FLOAT_EQ(Car().GetTransform()->Position().z, 200.5f);
}

struct BurstCase
{
    int Metres;
    // The density expected after one frame, starting from the 10 that the test sets.
    float Density;
};

// Endless races thicken the traffic between 4300 and 4330 m of every 5000 and thin it
// between 4960 and 4999 m; the bounds themselves change nothing.
const BurstCase BURST_CASES[] = {{4315, 18.0f}, {9315, 18.0f}, {4300, 10.0f}, {4330, 10.0f},
                                 {4970, 13.0f}, {4999, 10.0f}, {100, 10.0f}};

class DensityBursts : public RaceFixture, public ::testing::WithParamInterface<BurstCase>
{
};

TEST_P(DensityBursts, ByDistance)
{
    Load(EModeType::eINFINITE);
    GameScenario::Instance().SetTrafficDensity(10.0f);
    // Distances repeat every 5000 m, so 9315 falls in the same window as 4315. The frame below
    // lets the race react to the jump.
    Car().Travelled = GetParam().Metres;
    Step(1, FRAME);
    EXPECT_FLOAT_EQ(GameScenario::Instance().TrafficDensity(), GetParam().Density);
}

INSTANTIATE_TEST_SUITE_P(Metres, DensityBursts, ::testing::ValuesIn(BURST_CASES),
                         [](const auto& aInfo) { return "At" + std::to_string(aInfo.param.Metres); });

// Cars the traffic places on two fresh 200 m tiles far ahead, after the car has driven aMetres
// (a density of 13 asks for 6.5 cars a tile: 6 and 7 in turn).
struct BurstPhase
{
    int Metres;
    // Total for both tiles. A density of 10 gives 5 cars a tile, so 10; a density of 18 gives 9 a
    // tile, so 18.
    int Cars;
};

TEST_F(WorldShift, BurstsChangeHowManyCarsEachNewTilePlaces)
{
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    GameScenario::Instance().SetTrafficDensity(10.0f);
    Car().Speed = 0.0f;
    // The order matters because the density persists between windows: 4400 still expects the 18
    // set at 4315, and 5100 the 13 set at 4970. Since 13 follows from 18 here and from 10 in the
    // table above, the window sets a value and does not scale the current one.
    const BurstPhase phases[] = {{100, 10}, {4315, 18}, {4400, 18}, {4970, 13}, {5100, 13}};
    // Runs on through all phases, so no tile is placed twice: ten tiles from 5000 to 8600, 400 m
    // apart and 200 m long.
    float z = 5000.0f;
    for (const BurstPhase& phase : phases)
    {
        Car().Travelled = phase.Metres;
        Step(1, FRAME);
        // Every car back to the pool, so the pool never runs dry.
        Traffic().DeleteVehicles(Car().GetTransform()->Position(), {0, 1, 2, 3}, 1e6f, 1e6f);
        // Counted after the clearing, so that cars left on the road do not enter the difference.
        const int before = Traffic().OnRoadCount();
        for (int i = 0; i < 2; ++i, z += 400.0f)
        {
            World::Instance().BeginConstruction();
            GameObject* object = GameObject::Create("BurstTile");
            object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, z));
            RoadInfo* road = object->AddComponent<RoadInfo>();
            // Set before construction ends and the tile is handed to the traffic, which places its
            // cars by length.
            road->Length = 200.0f;
            World::Instance().EndConstruction();
            Traffic().OnRoadCreated(*road);
        }
        EXPECT_EQ(Traffic().OnRoadCount() - before, phase.Cars) << "at " << phase.Metres << " m";
    }
}

TEST_F(WorldShift, FrameTimeIsPlainForTheFirstSecond)
{
    Load(EModeType::eINFINITE);
    // Compared straight after Load, when the race's frame time must still equal the engine's.
    EXPECT_FLOAT_EQ(GameManager::DeltaTime, Time::DeltaTime());
}

TEST_F(WorldShift, QualityFollowsTheFrameRateAndIsStored)
{
    Load(EModeType::eINFINITE);
    Race().AdaptiveQualityEnabled = true;
    // Starts at the lowest level, so there is room to rise; the level is global and could
    // otherwise come from an earlier test.
    QualitySettings::SetLevel(0);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    // Every frame here runs at 60 real frames a second, so the meter rises above 57.9.
    for (int i = 0; i < 300; ++i)
    {
        // The result is dropped; the call is made for its effect on the meter, once a frame.
        ZQVFPS::Instance().GetFPS();
        Step(1, FRAME);
    }
    EXPECT_EQ(QualitySettings::Level(), 1);
    // The new level also has to reach the player data, not just the running settings.
    EXPECT_EQ(PlayerData::Instance().LastQualityLevel(), 1);
}

TEST_F(WorldShift, CrashRestartsTheQualityCheckCount)
{
    Load(EModeType::eINFINITE);
    ASSERT_TRUE(StepUntil(EGameState::eRacing));
    Car().Crash(false);
    // Read without a step in between, so the count has to be reset by the crash event itself, and
    // by a light crash too.
    EXPECT_EQ(Race().FPSCheckTimer(), GameManager::FPS_CHECK_START);
}

} // namespace
} // namespace vel::test
