/*
 * Checks how the player's car answers contact with an online opponent in front of it or at its
 * side. The fixture builds both cars and the traffic manager. The parameterised tests then write
 * collision records by hand and call CollisionResponse() once, so their results come from the
 * record and the set speeds, not from driving into place. The last test writes no record and
 * drives the car into the opponent over many frames. A record has to be written after
 * ClearRecords(), which overwrites all three slots.
 */
#include "CarFixture.h"
#include "engine/core/GameObject.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/multiplayer/CarEntity.h"
#include "game/multiplayer/RtmPlayerSync.h"
#include "game/multiplayer/RtmView.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/OpponentVehicleSetup.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vel::test
{
namespace
{

// The player's car and the online opponent's puppet in one stepped world, the traffic manager
// holding the puppet as the race does.
class OpponentContactTest : public CarFixture
{
protected:
    // The mode is set before either car is spawned, and the network components are on the second
    // car before Apply() turns it into the puppet. The puppet is moved 60 m along z before the
    // first step, which keeps it away from the player's car until a test places it.
    void SetUp() override
    {
        CarFixture::SetUp();
        TrafficCarContent::RegisterTemplates();
        GameScenario::Instance().SetModeType(GameScenario::EModeType::eMULTIPLAYER);
        mCar = SpawnCar();
        ASSERT_NE(mCar, nullptr);
        GameObject* other = SpawnCar()->GetGameObject();
        other->AddComponent<CarEntity>()->SetIsLocal(false);
        other->AddComponent<RtmView>();
        other->AddComponent<RtmPlayerSync>();
        mOpponent = OpponentVehicleSetup::Apply(*other, OpponentVehicleSetup::Look{});
        ASSERT_NE(mOpponent, nullptr);
        mOpponent->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 60.0f));
        mTraffic = GameObject::Create("VehicleManager")->AddComponent<VehicleManager>();
        Step(1, FRAME);
        mCar->StartRace(true);
        mTraffic->Init(mCar->GetTransform(), static_cast<IVehicleControlInterface*>(mCar),
                       mOpponent->GetTransform());
    }

    // Slot 0 is the front, 1 the left and 2 the right, stored with type 0, -1 and 1 in that order.
    // The distance goes into the record as given, whatever the real positions are: the front cases
    // report -0.01 while the puppet still stands at z = 60.
    void Record(int aIndex, float aDistance)
    {
        const int type = aIndex == 0 ? 0 : aIndex == 1 ? -1 : 1;
        mCar->SetCollisionRecord(aIndex, Config::CollisionInfo(Vector3::Zero(), 0.0f, 1500.0f, type, 0,
                                                               mOpponent->MainCollider.Get(), aDistance));
    }

    // Empties all three slots, so nothing left by the step in SetUp() mixes with the record under
    // test. An empty slot has type -1 like a left contact, and a negative distance like an
    // overlapping one, so the null collider is what tells it apart.
    void ClearRecords()
    {
        for (int i = 0; i < 3; ++i)
            mCar->SetCollisionRecord(
                i, Config::CollisionInfo(Vector3::Zero(), 0.0f, 1500.0f, -1, 0, nullptr, -1.0f));
    }

    PlayerVehicleController* mCar = nullptr;
    OpponentVehicleController* mOpponent = nullptr;
    VehicleManager* mTraffic = nullptr;
};

// Speeds are in m/s, and a negative Distance means the cars overlap. The expected speed is the
// opponent's less a step that grows with the speed difference: 10.5 gives 19.5 - 2 = 17.5, 9 gives
// 21 - 1.6 = 19.4, 5 gives 25 - 1.3 = 23.7, and 0.5 gives 19.5 - 1 = 18.5.
struct FrontCase
{
    float Player;
    float Opponent;
    float Distance;
    float Expected;
    bool Crashed = false;
};

class OpponentFrontContact : public OpponentContactTest, public ::testing::WithParamInterface<FrontCase>
{
};

TEST_P(OpponentFrontContact, FallsInBehindTheOpponentsSpeed)
{
    const FrontCase c = GetParam();
    mCar->SetCurrentSpeedMs(c.Player);
    mOpponent->SetSpeedMs(c.Opponent);
    ClearRecords();
    Record(0, c.Distance);
    const auto result = mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_NEAR(mCar->GetSpeedMs(), c.Expected, 1e-4f);
    EXPECT_EQ(mCar->Crashed(), c.Crashed);
    // A big crash leaves the speed at 30, so an unchanged speed alone doesn't mean there was no
    // contact. The crash case still expects an impulse of 30 - 18 = 12, while the faster opponent
    // and the 0.2 m gap expect none.
    const bool touched = c.Expected != c.Player || c.Crashed;
    EXPECT_NEAR(result.Impulse.z, touched ? c.Player - c.Opponent : 0.0f, 1e-3f);
    EXPECT_FALSE(result.SideContact);
    EXPECT_FLOAT_EQ(mOpponent->GetSpeedMs(), c.Opponent) << "the opponent is never pushed";
}

INSTANTIATE_TEST_SUITE_P(Speeds, OpponentFrontContact,
                         ::testing::Values(FrontCase{30.0f, 19.5f, -0.01f, 17.5f}, // more than 10 faster
                                           FrontCase{30.0f, 18.0f, -0.01f, 30.0f, true}, // 12: a big crash
                                           FrontCase{30.0f, 21.0f, -0.01f, 19.4f},       // 5 to 10
                                           FrontCase{30.0f, 25.0f, -0.01f, 23.7f},       // 2 to 5, 5 itself
                                           FrontCase{20.0f, 19.5f, -0.01f, 18.5f},       // up to 2
                                           FrontCase{20.0f, 24.0f, -0.01f, 20.0f},       // opponent faster
                                           FrontCase{30.0f, 18.0f, 0.2f, 30.0f}),        // not touching yet
                         [](const auto& aInfo)
                         {
                             const FrontCase& c = aInfo.param;
                             return "Player" + test::CaseName(c.Player) + "_Opponent" +
                                    test::CaseName(c.Opponent) + "_Gap" + test::CaseName(c.Distance);
                         });

struct SideCase
{
    int Record;
    // Negative steers left and positive right. Clamp is expected only when the car steers towards
    // the side that is touched.
    float Steer;
    bool Clamp;
    float Stick;
};

class OpponentSideContact : public OpponentContactTest, public ::testing::WithParamInterface<SideCase>
{
};

TEST_P(OpponentSideContact, SideTouchesCountAThirdAndHoldTheCarBeside)
{
    const SideCase c = GetParam();
    const float side = c.Record == 1 ? -1.0f : 1.0f;
    mOpponent->GetTransform()->SetPosition(Vector3(side * 2.0f, 0.0f, 0.0f));
    mCar->SetCurrentSpeedMs(25.0f);
    mOpponent->SetSpeedMs(25.0f);
    // The sign makes the opponent drift towards the player from either side: +3 from the left, -3
    // from the right. Forward speeds are equal, so only the sideways closing counts.
    mOpponent->SetLateralSpeedMs(-side * 3.0f);
    mCar->SetSteer(c.Steer);
    ClearRecords();
    Record(c.Record, 0.05f);
    const auto result = mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_TRUE(result.SideContact);
    EXPECT_EQ(result.Clamp, c.Clamp);
    EXPECT_FLOAT_EQ(mCar->LateralStick(), c.Stick);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), 25.0f);
    if (c.Clamp)
    {
        // The impulse is positive for both sides, so it gives the strength of the touch and not
        // its direction.
        EXPECT_NEAR(result.Impulse.x, 1.0f, 1e-3f) << "a third of the 3 m/s sideways closing speed";
        const float edge = c.Record == 1 ? result.LeftEdge : result.RightEdge;
        // The edge is the opponent's centre moved half its width towards the player: -2 + width /
        // 2 on the left, 2 - width / 2 on the right.
        EXPECT_NEAR(edge, side * 2.0f - side * mOpponent->Width() / 2.0f, 1e-3f) << "its near side";
    }
    else
    {
        EXPECT_FLOAT_EQ(result.Impulse.x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, OpponentSideContact,
                         ::testing::Values(SideCase{1, -0.5f, true, 0.05f},  // left, steering into it
                                           SideCase{1, 0.5f, false, 0.0f},   // left, steering away
                                           SideCase{2, 0.5f, true, 0.05f},   // right, steering into it
                                           SideCase{2, 0.0f, false, 0.05f}), // right, held beside anyway
                         [](const auto& aInfo)
                         {
                             return std::string(aInfo.param.Record == 1 ? "Left" : "Right") + "_Steer" +
                                    test::CaseName(aInfo.param.Steer);
                         });

TEST_F(OpponentContactTest, RunningIntoTheOpponentNeverDrivesThroughIt)
{
    mOpponent->SetSpeedMs(20.0f);
    mCar->SetThrottle(1.0f);
    mCar->SetCurrentSpeedMs(28.0f);
    float closest = 1e9f;
    bool touched = false;
    mOpponent->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 25.0f));
    for (int frame = 0; frame < 60 * 10; ++frame)
    {
        // Holds the approach at 28 m/s, 8 faster than the opponent, which is under the big crash
        // at 12. The hold must end at the first touch, or it would overwrite the reduced speed in
        // the next frame.
        if (!touched && mCar->GetSpeedMs() < 28.0f)
            mCar->SetCurrentSpeedMs(28.0f);
        Drive(1);
        // Centre distance less one car length, which takes both cars as equally long. A negative
        // gap is an overlap, and up to half a metre of it is accepted below.
        const float gap = (mOpponent->GetTransform()->Position().z - mCar->GetTransform()->Position().z) -
                          mCar->GetSize().z;
        closest = std::min(closest, gap);
        // A difference of 8 drops the car to 20 - 1.6 = 18.4, so a speed under the opponent's 20
        // shows that the contact was answered.
        touched = touched || mCar->GetSpeedMs() < 20.0f;
    }
    EXPECT_TRUE(touched) << "the car caught up and fell in behind";
    EXPECT_GT(closest, -0.5f) << "the car stays behind the opponent";
    EXPECT_FALSE(mCar->Crashed());
    EXPECT_LT(mCar->GetTransform()->Position().z, mOpponent->GetTransform()->Position().z);
}

} // namespace
} // namespace vel::test
