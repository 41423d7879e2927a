/*
 * Checks how a road tile divides its length into slots and turns lanes and slots into positions
 * for new vehicles. MakeTile builds a tile, Segments gives the slot starts relative to its centre,
 * and GetVehicleCreationPosition combines them with the lanes in shuffled order. Order is
 * therefore ignored where only the set matters, and compared where the shuffle itself or its
 * seeding is tested.
 */
#include "engine/core/World.h"
#include "game/data/Config.h"
#include "support/WorldFixture.h"

#include <algorithm>
#include <set>
#include <utility>

namespace vel::test
{
namespace
{

class RoadInfoTest : public WorldFixture
{
protected:
    RoadInfo* MakeTile(float aLength, bool aDummy = false, float aZ = 0.0f)
    {
        World::Instance().BeginConstruction();
        GameObject* object = GameObject::Create("Tile");
        object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, aZ));
        RoadInfo* road = object->AddComponent<RoadInfo>();
        // Length and IsDummy are set before construction ends, because the slots are read straight
        // after and depend on them.
        road->Length = aLength;
        road->IsDummy = aDummy;
        World::Instance().EndConstruction();
        return road;
    }

    static std::multiset<std::pair<float, float>> AsSet(const std::vector<Vector3>& aPositions)
    {
        // A multiset keeps repeats, so a position given twice shows up as a count of 2. Height is
        // left out.
        std::multiset<std::pair<float, float>> set;
        for (const Vector3& p : aPositions)
            set.insert({p.x, p.z});
        return set;
    }
};

TEST_F(RoadInfoTest, SegmentsStartEverySixteenMetresFromTheNearEnd)
{
    RoadInfo* road = MakeTile(200.0f);
    // 200 / 16 is 12.5, and only whole slots count. They run from -100 in steps of 16, so the
    // twelfth starts at -100 + 11 * 16 = 76.
    ASSERT_EQ(road->Segments().size(), 12u);
    EXPECT_FLOAT_EQ(road->Segments().front(), -100.0f);
    EXPECT_FLOAT_EQ(road->Segments()[1], -84.0f);
    EXPECT_FLOAT_EQ(road->Segments().back(), 76.0f);
    // Just short of six slots: 95.9 / 16 is 5.99, which is cut to 5.
    EXPECT_EQ(MakeTile(95.9f)->Segments().size(), 5u);
    EXPECT_FLOAT_EQ(road->OffsetPose().position.z, 100.0f);
    EXPECT_FLOAT_EQ(road->OnsetPose().position.z, 100.0f);
}

TEST_F(RoadInfoTest, WholeRoadGivesEveryLaneAndSlotOnce)
{
    RoadInfo* road = MakeTile(200.0f, false, 1000.0f);
    const std::vector<Vector3> positions = road->GetVehicleCreationPosition(false, 0);
    // Four lanes of twelve slots. Together with the count of 1 for each pair below, this rules out
    // both gaps and extras.
    ASSERT_EQ(positions.size(), 48u);
    const auto set = AsSet(positions);
    for (float x : Config::Game::Lines)
        for (float z : road->Segments())
            EXPECT_EQ(set.count({x, z + 1000.0f}), 1u) << x << " " << z;
    for (const Vector3& p : positions)
        EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(RoadInfoTest, IgnoringTheFirstLineDropsLaneThree)
{
    RoadInfo* road = MakeTile(200.0f);
    const std::vector<Vector3> positions = road->GetVehicleCreationPosition(true, 0);
    // Three lanes of twelve slots remain, and none may lie at 4.94, the x of lane 3.
    EXPECT_EQ(positions.size(), 36u);
    for (const Vector3& p : positions)
        EXPECT_NE(p.x, 4.94f);
}

TEST_F(RoadInfoTest, SideTypesKeepToTheirLanes)
{
    RoadInfo* road = MakeTile(200.0f);
    struct Case
    {
        int Type;
        float A;
        float B;
    };
    // Type 1 keeps to the two lanes with negative x and type 2 to the two with positive x, each
    // with 2 * 12 = 24 positions.
    for (const Case& c : {Case{1, -4.94f, -1.67f}, Case{2, 1.67f, 4.94f}})
    {
        const std::vector<Vector3> positions = road->GetVehicleCreationPosition(false, c.Type);
        ASSERT_EQ(positions.size(), 24u);
        for (const Vector3& p : positions)
            EXPECT_TRUE(p.x == c.A || p.x == c.B) << c.Type << " " << p.x;
        EXPECT_EQ(AsSet(positions).size(), 24u);
    }
}

TEST_F(RoadInfoTest, TwoCallsGiveTheSameSetInANewOrder)
{
    // 400 m give 25 slots and 100 positions, so two shuffles coming out alike by chance is next to
    // impossible.
    RoadInfo* road = MakeTile(400.0f);
    const std::vector<Vector3> first = road->GetVehicleCreationPosition(false, 0);
    const std::vector<Vector3> second = road->GetVehicleCreationPosition(false, 0);
    EXPECT_EQ(AsSet(first), AsSet(second));
    bool sameOrder = true;
    for (std::size_t i = 0; i < first.size(); ++i)
        sameOrder = sameOrder && first[i].x == second[i].x && first[i].z == second[i].z;
    EXPECT_FALSE(sameOrder);
}

TEST_F(RoadInfoTest, OnlineOrdinaryTileKeepsItsSlotsInOrder)
{
    SetMode(GameScenario::EModeType::eMULTIPLAYER, GameScenario::EWayType::eONE_WAY, 10.0f);
    RoadInfo* road = MakeTile(200.0f);
    // Shuffling is asked for outright, yet on an ordinary tile in multiplayer each lane's indices
    // must stay 0 to 11 in order.
    road->ShuffleBornIndex();
    for (int lane = 0; lane < 4; ++lane)
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(road->BornIndex(lane)[static_cast<std::size_t>(k)], k);
}

TEST_F(RoadInfoTest, OnlineDummyTilesSeededAlikeGiveIdenticalPositions)
{
    SetMode(GameScenario::EModeType::eMULTIPLAYER, GameScenario::EWayType::eONE_WAY, 10.0f);
    auto draw = [&]
    {
        // Seeding again before each tile restarts the random sequence, so both draws begin from
        // the same point.
        ObviousRandomVehiclePositions::Seed(7);
        RoadInfo* dummy = MakeTile(3200.0f, true);
        return dummy->GetVehicleCreationPosition(false, 0);
    };
    const std::vector<Vector3> a = draw();
    const std::vector<Vector3> b = draw();
    // The loop indexes both lists by the first one's size, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].z, b[i].z);
    }
    RoadInfo* dummy = MakeTile(3200.0f, true);
    // The counterpart to the ordinary tile: online, a dummy tile does shuffle. With 3200 / 16 =
    // 200 slots, a shuffle that happened to stay sorted is out of the question.
    dummy->ShuffleBornIndex();
    EXPECT_FALSE(std::is_sorted(dummy->BornIndex(0).begin(), dummy->BornIndex(0).end()));
}

} // namespace
} // namespace vel::test
