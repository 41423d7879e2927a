/*
 * Builds tracks through the world fixture and measures the chain of live tiles that the road
 * manager keeps around the car. The online tests set mode and seed first, because the start of the
 * tile sequence depends on them; then the track is built, frames are stepped, and tiles,
 * checkpoints or the collider map are read back. Two helpers carry the geometry: one checks that
 * neighbouring tiles meet, the other how far the road reaches past the car.
 */
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/world/road/RoadCatalogue.h"
#include "support/WorldFixture.h"

#include <cmath>
#include <vector>

namespace vel::test
{
namespace
{

class RoadManagerTest : public WorldFixture
{
protected:
    // Every live tile touches the next: no gap and no overlap.
    void ExpectContiguous() const
    {
        // With no tile or a single one the loop body never runs and the check passes.
        for (int i = 0; i + 1 < Road->LiveTileCount(); ++i)
        {
            RoadInfo* a = Road->LiveTile(i);
            RoadInfo* b = Road->LiveTile(i + 1);
            // A tile's position is its middle, so a 100 m tile at z 50 ends at 100 and a 60 m tile
            // after it must stand at 130.
            const float end = a->GetTransform()->Position().z + a->Length / 2.0f;
            const float start = b->GetTransform()->Position().z - b->Length / 2.0f;
            // A failed ASSERT leaves this helper only; the calling test carries on.
            ASSERT_NEAR(end, start, 0.01f) << "between tiles " << i << " and " << i + 1;
        }
    }

    // Measured to the far edge of the farthest tile, so the result turns negative once the car has
    // driven off the road.
    float AheadOfCar() const
    {
        RoadInfo* far = Road->Farthest();
        return far->GetTransform()->Position().z + far->Length / 2.0f - Player->GetTransform()->Position().z;
    }
};

TEST_F(RoadManagerTest, LaidTilesFollowTheSequenceAheadAndBehind)
{
    BuildTrack("Highway", false);
    std::vector<int> laid;
    // Subscribed between building and Init, so the tiles laid by Init are recorded too.
    Road->OnRoadCreatedEvent.Add([&](RoadInfo& aInfo) { laid.push_back(aInfo.ID()); });
    Init();
    Step(1800);
    ASSERT_GE(laid.size(), 6u);
    const std::span<const int> sequence = Road->RoadSequence();
    int start = -1;
    // Tries each entry as the start and keeps the first that fits. The index wraps: with 20
    // entries and s = 18, laid[3] is compared with entry 1.
    for (int s = 0; s < static_cast<int>(sequence.size()) && start < 0; ++s)
    {
        bool matches = true;
        for (std::size_t k = 0; k < laid.size() && matches; ++k)
            matches = sequence[(static_cast<std::size_t>(s) + k) % sequence.size()] == laid[k];
        if (matches)
            start = s;
    }
    EXPECT_GE(start, 0) << "laid tiles are not consecutive entries of the sequence";
    EXPECT_LT(start, 20);
}

TEST_F(RoadManagerTest, OnlineTrackFromSequenceStartZeroLaysTheHighwayOrder)
{
    SetMode(GameScenario::EModeType::eMULTIPLAYER, GameScenario::EWayType::eONE_WAY, 10.0f);
    ObviousRandomRoadSequence::Seed(16); // the table's 0 sits at position 16
    BuildTrack("Highway");
    const std::vector<int> expected = {0, 1, 1, 1, 1, 2, 3, 3};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Road->LiveTile(static_cast<int>(i))->ID(), expected[i]) << i;
    ExpectContiguous();
}

TEST_F(RoadManagerTest, OnlineTrackIsBuiltWholeFromEveryStartAndEnds)
{
    SetMode(GameScenario::EModeType::eMULTIPLAYER, GameScenario::EWayType::eONE_WAY, 10.0f);
    for (const char* level : {"Highway", "Desert", "City"})
        for (int seed = 0; seed < 21; ++seed)
        {
            ObviousRandomRoadSequence::Seed(seed);
            BuildTrack(level, false);
            Road->Init(level, Player->GetTransform());
            // The whole track has to be there before any frame runs: 1.6 * 3000 = 4800 m ahead.
            EXPECT_GE(AheadOfCar(), 1.6f * 3000.0f) << level << " seed " << seed;
            EXPECT_TRUE(Road->Farthest()->IsLastMultiRoad);
            ExpectContiguous();
            const int tilesAfterInit = Road->LiveTileCount();
            const float farEnd = AheadOfCar();
            Step(3);
            // One tile may be dropped at the rear during these frames, but no more.
            EXPECT_GE(Road->LiveTileCount(), tilesAfterInit - 1);
            // Adding the car's z cancels its own movement and leaves the world z of the far edge.
            // This equals farEnd because the car stands at z 0 when that is taken.
            EXPECT_NEAR(AheadOfCar() + Player->GetTransform()->Position().z, farEnd, 0.01f)
                << "laid ahead online";
        }
}

TEST_F(RoadManagerTest, OnlineBuildStopsWhenACopyRunsOut)
{
    // A far longer track than the copies can make: the build ends instead of looping.
    SetMode(GameScenario::EModeType::eMULTIPLAYER, GameScenario::EWayType::eONE_WAY, 10.0f);
    // A tile the scene lacks has no copy at all: the sequence 0, 1, 1, 1, 1, 2 stops before it.
    ObviousRandomRoadSequence::Seed(16);
    BuildTrack("Highway", false);
    // Destroyed before Init, the call that lays the tiles. Four copies of tile 1 follow tile 0, so
    // five tiles are live when tile 2 cannot be supplied.
    Object::DestroyImmediate(GameObject::Find("Highway3"));
    Step(1);
    Init();
    EXPECT_TRUE(Road->Initiated());
    EXPECT_EQ(Road->LiveTileCount(), 5);
    // The end mark has to sit on the last tile really laid, not on the one planned.
    EXPECT_TRUE(Road->Farthest()->IsLastMultiRoad);
    Step(10);
}

struct DriveCase
{
    const char* Level;
    float SpeedMs;
};

class RoadManagerDrive : public RoadManagerTest, public ::testing::WithParamInterface<DriveCase>
{
};

TEST_P(RoadManagerDrive, WindowStaysAheadAndBehindWhileTilesRecycle)
{
    BuildTrack(GetParam().Level, true, GetParam().SpeedMs);
    // Counted once the track is built; an equal count after the drive shows that tiles are reused
    // rather than created.
    const std::size_t objects = World::Instance().GameObjectCount();
    float minimumAhead = 1e9f;
    for (int frame = 0; frame < 60 * 90; ++frame)
    {
        Step(1);
        // Both distances below are differences of z, so moving the whole world back does not
        // disturb them.
        Recentre();
        // The first ten seconds are left out, so the minimum describes the settled window.
        if (frame > 600)
            minimumAhead = std::min(minimumAhead, AheadOfCar());
        RoadInfo* rear = Road->Rearmost();
        const float behind =
            Player->GetTransform()->Position().z - (rear->GetTransform()->Position().z - rear->Length / 2.0f);
        // The road behind may reach a tenth over one tile, plus 440 m, plus one second of travel:
        // for a 100 m tile at 110 m/s, 110 + 440 + 110 = 660 m.
        ASSERT_LT(behind, rear->Length * 1.1f + 440.0f + GetParam().SpeedMs) << "frame " << frame;
        ASSERT_GT(AheadOfCar(), 0.0f) << "frame " << frame;
    }
    ExpectContiguous();
    EXPECT_GE(minimumAhead, 500.0f);
    EXPECT_EQ(World::Instance().GameObjectCount(), objects) << "objects were made or destroyed while racing";
    EXPECT_LE(Road->LiveTileCount(), 12);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RoadManagerDrive,
    ::testing::Values(DriveCase{"Highway", 110.0f}, DriveCase{"Desert", 60.0f}, DriveCase{"City", 110.0f}),
    [](const auto& aInfo)
    { return std::string(aInfo.param.Level) + std::to_string(static_cast<int>(aInfo.param.SpeedMs)); });

TEST_F(RoadManagerTest, LaysAheadTo1100MetresWhenCopiesAllow)
{
    BuildTrack("Desert", true, 0.0f);
    Step(120);
    EXPECT_GE(AheadOfCar(), 1100.0f);
    RoadInfo* far = Road->Farthest();
    // Without its last tile the road must fall short of 1100 m: 200 m tiles would stop at 1200, as
    // 1000 is too little.
    EXPECT_LT(AheadOfCar() - far->Length, 1100.0f) << "one tile too many ahead";
    RoadInfo* rear = Road->Rearmost();
    // The car stands still at z 0, so the negated rear edge is the distance behind it.
    const float behind = -(rear->GetTransform()->Position().z - rear->Length / 2.0f);
    EXPECT_GE(behind, 440.0f);
    EXPECT_LT(behind - rear->Length, 440.0f);
}

TEST_F(RoadManagerTest, CheckpointsFallDueAtTheirRunningDistances)
{
    BuildTrack("Highway", true, 100.0f);
    Road->SetCheckPointData(3, 1000, 0.5f);
    Road->SetCheckPointData(5, 200, 0.0f); // ignored
    std::vector<float> checkpoint;
    float finish = -1.0f;
    for (int frame = 0; frame < 60 * 40; ++frame)
    {
        Step(1);
        const float z = Road->CheckPoint()->GetTransform()->Position().z;
        // Stores a position only when it changes. Entry 0 is where the checkpoint waits at the
        // start, so the due distances begin at entry 1.
        if (checkpoint.empty() || checkpoint.back() != z)
            checkpoint.push_back(z);
        const Vector3 f = Road->FinishCheckPoint()->GetTransform()->Position();
        // The finish is parked high up until it is due; the first frame that finds it lower gives
        // its z, and -1 means not yet seen.
        if (f.y < 50000.0f && finish < 0.0f)
            finish = f.z;
    }
    ASSERT_GE(checkpoint.size(), 3u);
    EXPECT_FLOAT_EQ(checkpoint[1], 1000.5f);
    EXPECT_FLOAT_EQ(checkpoint[2], 2000.5f);
    EXPECT_FLOAT_EQ(finish, 3000.5f);
}

TEST_F(RoadManagerTest, ShiftMovesLiveTilesAndCheckpointsOnly)
{
    BuildTrack("Highway", true, 0.0f);
    Road->PlaceCheckPoint(500.0f);
    Road->PlaceCheckPoint(900.0f); // only the first call counts
    Step(60);
    std::vector<float> before;
    for (int i = 0; i < Road->LiveTileCount(); ++i)
        before.push_back(Road->LiveTile(i)->GetTransform()->Position().z);
    const float running = Road->LastIncrementalDistance();
    Road->ShiftRoads(-400.0f);
    for (int i = 0; i < Road->LiveTileCount(); ++i)
        EXPECT_FLOAT_EQ(Road->LiveTile(i)->GetTransform()->Position().z,
                        before[static_cast<std::size_t>(i)] - 400.0f);
    // 500 - 400 = 100; had the second call counted, this would be 500.
    EXPECT_FLOAT_EQ(Road->FinishCheckPoint()->GetTransform()->Position().z, 100.0f);
    // The running distance measures the road covered, so moving the origin must leave it alone.
    EXPECT_FLOAT_EQ(Road->LastIncrementalDistance(), running);
}

TEST_F(RoadManagerTest, CollidersMapToTheirTilesAndTheMapEndsWithTheScene)
{
    BuildTrack("City");
    RoadInfo* tile = Road->LiveTile(0);
    EXPECT_EQ(RoadManager::GetRoadByCollider(tile->BaseCollider.Get()), tile);
    EXPECT_GT(RoadManager::RoadsByCollidersCount(), 14u);
    // The tile pointer must not be used after this reset; only the size of the map is read.
    SceneManager::Reset();
    Step(1);
    EXPECT_EQ(RoadManager::RoadsByCollidersCount(), 0u);
}

} // namespace
} // namespace vel::test
