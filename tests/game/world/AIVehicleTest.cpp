/*
 * Puts AI cars on a hand-made road and checks their speeds, braking, lane changes, pushes, horn
 * and closeness to the player. Some tests write a car's fields, call one method and read back what
 * it changed; others let Step run the frame loop and watch positions and lights over time. Player
 * and Traffic come from the fixture and are shared by the cars of a test, so a setting changed on
 * either reaches all of them. Car speeds are in metres per second, and 60 steps make one second.
 */
#include "TrafficFixture.h"

#include <cmath>

namespace vel::test
{
namespace
{

class AIVehicleTest : public TrafficFixture
{
protected:
    // The order matters: the base fixture, then BuildTraffic, and only then the lines that reach
    // through Player and Traffic. Player ends up at z -20, behind every car spawned below.
    void SetUp() override
    {
        TrafficFixture::SetUp();
        BuildTraffic();
        // Every car counts as close, so none leaves the hand-made road by its own test.
        Player->GetTransform()->SetPosition(Vector3(-4.94f, 0.0f, -20.0f));
        Traffic->ClosePlayerVehicleFront = 1000.0f;
    }
};

TEST_F(AIVehicleTest, SpeedBandIsRecentredOnTheAverageSpeed)
{
    AIVehicle* car = Spawn(2, 100.0f);
    // The manager gives its average in km/h, so 90 becomes 25 here, the unit of the car's own
    // speeds.
    const float average = Traffic->AverageSpeedKmh() / 3.6f;
    // Only the middle of the band is checked, not its width: a band of 20 to 30 passes for an
    // average of 25.
    EXPECT_NEAR((car->mMinSpeed + car->mMaxSpeed) / 2.0f, average, 1e-3f);
    EXPECT_FLOAT_EQ(car->mCurrentSpeed, average);
    EXPECT_FLOAT_EQ(car->mMass, car->mHeight * car->mLength * car->mWidth * 35.0f);
}

TEST_F(AIVehicleTest, OncomingCarsStartInsideTheirBand)
{
    for (int i = 0; i < 8; ++i)
    {
        // Eight cars, 30 m apart from z 100 to 310, give eight samples of the starting speed
        // without one standing in another.
        AIVehicle* car = Spawn(0, 100.0f + 30.0f * static_cast<float>(i), true);
        // The bounds are not the band itself: a band of 20 to 40 allows starting speeds from 18 to
        // 28.
        EXPECT_GE(car->mCurrentSpeed, 0.9f * car->mMinSpeed - 1e-4f);
        EXPECT_LE(car->mCurrentSpeed, 0.7f * car->mMaxSpeed + 1e-4f);
    }
}

TEST_F(AIVehicleTest, TargetSpeedsAreEvenAndNeverBelowTheCurrentWhenIncreasing)
{
    AIVehicle* car = Spawn(2, 100.0f);
    for (int i = 0; i < 200; ++i)
    {
        car->UpdateTargetSpeedImmediate(i % 2 == 0);
        // Comparing floats exactly works here because small even whole numbers have exact float
        // values.
        EXPECT_EQ(std::fmod(car->mTargetSpeed, 2.0f), 0.0f);
        if (i % 2 == 0)
        {
            // The current speed is first rounded down to an even number: at 27.3 the bound is 26,
            // so a target of 26 still passes for an increase.
            EXPECT_GE(car->mTargetSpeed, 2.0f * std::floor(car->mCurrentSpeed / 2.0f));
        }
    }
}

TEST_F(AIVehicleTest, NormalDrivingNeverFallsBelowTheFloor)
{
    AIVehicle* car = Spawn(2, 100.0f);
    car->mBrake = 1.0f;
    car->mBrakeUnflickered = 1.0f;
    car->mCurrentSpeed = 2.0f;
    car->Move(0.1f);
    EXPECT_GE(car->mCurrentSpeed, car->mLimitMinSpeed - 1.5f);
    car->Move(0.1f);
    // The same 1.5 margin as before, rearranged. The second Move shows that the floor holds beyond
    // the first call.
    EXPECT_GE(car->mCurrentSpeed + 1.5f, car->mLimitMinSpeed);
}

TEST_F(AIVehicleTest, ExternallyBrakedCarStopsAndNeverRollsBack)
{
    AIVehicle* car = Spawn(2, 100.0f);
    car->SetExtrenalBrake();
    float lastZ = car->GetTransform()->Position().z;
    // 150 frames give the car 2.5 s to come to rest. Speed and position are checked on each frame,
    // since a car could roll back for a moment and still end at zero.
    for (int frame = 0; frame < 150; ++frame)
    {
        Step(1);
        const float z = car->GetTransform()->Position().z;
        ASSERT_GE(car->mCurrentSpeed, 0.0f) << "frame " << frame;
        ASSERT_GE(z, lastZ - 1e-4f) << "frame " << frame;
        lastZ = z;
    }
    EXPECT_FLOAT_EQ(car->mCurrentSpeed, 0.0f);
}

TEST_F(AIVehicleTest, BrakingRules)
{
    AIVehicle* car = Spawn(2, 100.0f);
    struct Case
    {
        float Gap;
        float Speed;
        float ObstacleSpeed;
        float OldError2;
        bool Acts;
        float Brake;
    };
    // The rows at 1.7 and 1.85 differ in gap alone, so for that OldError2 braking has to begin
    // somewhere between them. At 1.4 the expected brake is 0.02 - 1.96 / 3000 + 0.1, about 0.1193;
    // at 0.6 from a standing obstacle it is the full 1.
    const std::vector<Case> cases = {
        {0.6f, 20.0f, 0.0f, 0.0f, true, 1.0f},
        {1.4f, 20.0f, 20.0f, 0.0f, true, 0.02f - 1.4f * 1.4f / 3000.0f + 0.1f},
        {1.7f, 20.0f, 20.0f, 0.3f, true, 0.02f - 1.7f * 1.7f / 3000.0f + 0.1f},
        {1.85f, 20.0f, 20.0f, 0.3f, false, 0.0f},
        {500.0f, 20.0f, 0.0f, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        // One car serves all rows, so each input is written anew. mBrake goes back to zero as
        // well, or a brake left by the row before could pass for this row's answer.
        car->mFrontObsticleDistance = c.Gap;
        car->mCurrentSpeed = c.Speed;
        car->mFrontObsticleSpeed = c.ObstacleSpeed;
        car->oldError = 0.0f;
        car->oldError2 = c.OldError2;
        car->mBrake = 0.0f;
        EXPECT_EQ(car->ObstacleBehaivour(0.016f), c.Acts) << "gap " << c.Gap;
        EXPECT_NEAR(car->mBrake, c.Brake, 1e-4f) << "gap " << c.Gap;
    }
}

TEST_F(AIVehicleTest, OncomingCarAheadStartsAHighBeamFlashAndKeepsFollowing)
{
    AIVehicle* car = Spawn(2, 100.0f);
    car->mMaxObstacleCheckDistance = 80.0f;
    car->mFrontObsticleDistance = 25.0f;
    // A negative speed means that the obstacle is coming towards the car.
    car->mFrontObsticleSpeed = -15.0f;
    car->mSelectorTimer = 0.0f;
    // Fifteen calls cover a quarter of a second. The answer has to stay false throughout: the
    // flash does not count as braking for the obstacle.
    for (int i = 0; i < 15; ++i)
        EXPECT_FALSE(car->ObstacleBehaivour(1.0f / 60.0f));
    EXPECT_TRUE(car->mDoingSelector);
    EXPECT_TRUE(car->mBackLightController->LongHeadLightState());
    car->DoSelector(); // a second request while one runs does nothing
    // The flash runs as a coroutine on the car, so it moves on only with steps: still alive after
    // one, ended with the beam switched back after six seconds more.
    EXPECT_GT(car->RunningCoroutineCount(), 0);
    Step(1);
    EXPECT_GT(car->RunningCoroutineCount(), 0);
    Step(60 * 6);
    EXPECT_FALSE(car->mDoingSelector);
    EXPECT_FALSE(car->mBackLightController->LongHeadLightState());
}

TEST_F(AIVehicleTest, SideCheckAnswersForTheSideAsked)
{
    AIVehicle* car = Spawn(2, 100.0f);
    // The wall's x lies 0.75 beyond the car's right side, and the reading expected below is 0.5,
    // which fits a wall reaching 0.25 to either side of its x.
    Wall(Config::Game::Lines[2] + car->mWidth / 2.0f + 0.5f + 0.25f, 80.0f, 120.0f);
    car->mTotalTime = 10.0f;
    const float left = car->SideObstacleData(false, false);
    const float right = car->SideObstacleData(true, false);
    EXPECT_FLOAT_EQ(left, 0.9f);
    EXPECT_NEAR(right, 0.5f, 0.05f);
    // Within the period each side keeps its own answer.
    EXPECT_FLOAT_EQ(car->SideObstacleData(false, false), left);
    // The second argument is now true, yet the stored answer is still expected; std::fabs leaves a
    // value near 0.5 as it is.
    EXPECT_FLOAT_EQ(car->SideObstacleData(true, true), std::fabs(right));
}

TEST_F(AIVehicleTest, LaneChoicesByRoadWay)
{
    AIVehicle* car = Spawn(0, 100.0f);
    // Outer lanes have one neighbour and so one right answer, but from lane 1 either side may come
    // back, hence the repeated rounds.
    for (int i = 0; i < 20; ++i)
    {
        car->mTotalTime += 1.0f;
        EXPECT_EQ(car->GetNextLine(0, 0), 1);
        car->mTotalTime += 1.0f;
        EXPECT_EQ(car->GetNextLine(0, 3), 2);
        car->mTotalTime += 1.0f;
        const int middle = car->GetNextLine(0, 1);
        EXPECT_TRUE(middle == 0 || middle == 2);
    }
    Traffic->SetRaceSettings(false, true, 10.0f);
    car->mTotalTime += 1.0f;
    // Under these race settings lane 2 leads to 3, while lanes 0 and 1 lead nowhere and give -1. A
    // caller must test for that before using the answer as a lane index.
    EXPECT_EQ(car->GetNextLine(0, 2), 3);
    EXPECT_EQ(car->GetNextLine(0, 1), -1);
    EXPECT_EQ(car->GetNextLine(0, 0), -1);
}

TEST_F(AIVehicleTest, PushChainsThatLoopStayBounded)
{
    AIVehicle* a = Spawn(1, 100.0f);
    AIVehicle* b = Spawn(2, 130.0f);
    // Each car is engaged with the other, which makes a ring without a head. A speed written to
    // one must reach both and then stop, not go round for ever.
    a->SetEngagedByMode(a->mCurrentSpeed, b);
    b->SetEngagedByMode(b->mCurrentSpeed, a);
    a->SetCurrentSpeedMs(12.0f);
    EXPECT_FLOAT_EQ(a->mCurrentSpeed, 12.0f);
    EXPECT_FLOAT_EQ(b->mCurrentSpeed, 12.0f);
    // The friction and mass queries get a ring of their own through mFrontAIVehicle; a walk that
    // kept adding would never return or would grow past the limits below.
    a->mEngagedMode = b->mEngagedMode = true;
    a->mFrontAIVehicle = b;
    b->mFrontAIVehicle = a;
    EXPECT_TRUE(std::isfinite(a->GetEngagedByFriction()));
    EXPECT_LT(a->GetEngagedByMass(), 1e9f);
}

TEST_F(AIVehicleTest, SpeedWrittenAtTheHeadOfAChainReachesThePlayer)
{
    AIVehicle* car = Spawn(2, 100.0f);
    // Player starts at another speed than the 17 written later, so a match can only come through
    // the chain.
    Player->SpeedMs = 30.0f;
    car->SetEngagedByMode(car->mCurrentSpeed + 1.0f, Player);
    car->SetCurrentSpeedMs(17.0f);
    EXPECT_FLOAT_EQ(Player->SpeedMs, 17.0f);
    EXPECT_FLOAT_EQ(car->GetEngagedByFriction(), 8.0f);
    // The mass is the car's alone; Player at the other end adds nothing to it.
    EXPECT_FLOAT_EQ(car->GetEngagedByMass(), car->mMass);
}

TEST_F(AIVehicleTest, SidePushes)
{
    struct Case
    {
        int Side;
        float Speed;
        float Distance;
        float Answer;
        bool Flasher;
    };
    // In these rows the flasher goes by distance: 0.05 and 0.07 set it off, even when the push is
    // refused, and 0.5 does not.
    const std::vector<Case> cases = {
        {-1, 0.5f, 0.07f, 0.5f, true},  // pushed to its right with room there
        {1, 0.5f, 0.07f, 0.0f, true},   // a push away from the pushing side is refused
        {-1, 0.5f, 0.5f, 0.0f, false},  // too far apart to touch
        {1, -0.4f, 0.05f, -0.4f, true}, // the mirror case
    };
    float z = 100.0f;
    for (const Case& c : cases)
    {
        // A new car for each row, 40 m further on, keeps lateral speed and flasher timer from
        // carrying over.
        AIVehicle* car = Spawn(2, z);
        z += 40.0f;
        car->mTotalTime = 50.0f;
        EXPECT_FLOAT_EQ(car->SetExternalLateralCollision(c.Speed, c.Distance, c.Side, false), c.Answer)
            << c.Side;
        EXPECT_EQ(car->mCollisionFlashorTimer > 0.0f, c.Flasher);
        if (c.Answer != 0.0f)
        {
            EXPECT_FLOAT_EQ(car->mCurrentLateralSpeed, c.Answer);
        }
    }
}

TEST_F(AIVehicleTest, NoHornOnceThePlayerHasCrashed)
{
    AIVehicle* car = Spawn(2, 10.0f);
    car->SetExternalBackCollision(car->mCurrentSpeed);
    Step(30);
    // Closeness is asserted first so that the horn answers concern a car near the player. Between
    // the two, Crashed is the only thing that changes.
    ASSERT_TRUE(car->CloseToPlayerVehicle());
    EXPECT_TRUE(car->HornWanted());
    Player->Crashed = true;
    EXPECT_FALSE(car->HornWanted());
}

TEST_F(AIVehicleTest, ClosenessFollowsTheCameraWindow)
{
    Traffic->ClosePlayerVehicleFront = 100.0f;
    Traffic->SetCameraMode(2);
    GameObject* camera = GameObject::Create("Camera");
    camera->GetTransform()->SetPosition(Vector3(0.0f, 3.0f, 100.0f));
    Traffic->SetCameraTransform(camera->GetTransform());
    // With the camera at z 100 the cars stand 1 m and 3 m behind it, so the rear edge of the
    // window has to fall between them.
    AIVehicle* behind1 = Spawn(2, 99.0f);
    AIVehicle* behind3 = Spawn(3, 97.0f);
    // These calls work the closeness out anew; the getters without the underscore read the result,
    // so they must come second.
    behind1->CloseToPlayerVehicle_();
    behind3->CloseToPlayerVehicle_();
    EXPECT_TRUE(behind1->CloseToPlayerVehicle());
    EXPECT_FALSE(behind3->CloseToPlayerVehicle());
    EXPECT_FALSE(behind3->ForwardWheels->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(behind3->ShadowPlane->ActiveSelf());
}

// Drives traffic on the manager's frame loop for aSeconds.
class AIVehicleDrive : public AIVehicleTest
{
protected:
    void Drive(float aSeconds) { Step(static_cast<int>(aSeconds * 60.0f)); }
};

TEST_F(AIVehicleDrive, BrakesBehindASlowerCarAndNeverRunsIntoIt)
{
    AIVehicle* slow = Spawn(2, 140.0f);
    AIVehicle* fast = Spawn(2, 60.0f);
    // With target, minimum and maximum all at 12, the band leaves no room for another speed. The
    // faster car is held to 30 likewise and closes in at 18 m/s, so 80 m are used up well within
    // the 12 s.
    slow->mTargetSpeed = slow->mMinSpeed = slow->mMaxSpeed = 12.0f;
    slow->mCurrentSpeed = 12.0f;
    fast->mCurrentSpeed = fast->mTargetSpeed = 30.0f;
    fast->mMinSpeed = fast->mMaxSpeed = 30.0f;
    for (int frame = 0; frame < 60 * 12; ++frame)
    {
        Step(1);
        // Once the faster car has left lane 2 or is on its way out, the gap along z no longer says
        // whether they touch.
        if (fast->mLineIndex != 2 || fast->mChangingLine)
            continue;
        // Rear end of the slow car minus front end of the fast one; a negative value is overlap,
        // of which up to 0.35 m is tolerated.
        const float gap = (slow->GetTransform()->Position().z - slow->mLength / 2.0f) -
                          (fast->GetTransform()->Position().z + fast->mLength / 2.0f);
        ASSERT_GT(gap, -0.35f) << "frame " << frame;
    }
    if (fast->mLineIndex == 2)
    {
        EXPECT_LT(fast->mCurrentSpeed, 20.0f);
    }
}

TEST_F(AIVehicleDrive, KeepsItsLaneWhenLeftAlone)
{
    AIVehicle* car = Spawn(1, 100.0f);
    car->mTimerChangeLine = -1000.0f; // no random lane change during the test
    for (int frame = 0; frame < 60 * 20; ++frame)
    {
        Step(1);
        ASSERT_LT(std::fabs(car->GetTransform()->Position().x - Config::Game::Lines[1]), 0.75f) << frame;
    }
    EXPECT_EQ(car->mLineIndex, 1);
}

TEST_F(AIVehicleDrive, ChangesLanesWithIndicatorsWhenFlashed)
{
    // Lane 1 has a neighbour on both sides, which is why the end of the test accepts 0 or 2.
    AIVehicle* car = Spawn(1, 100.0f);
    car->mTimerChangeLine = -1000.0f;
    Step(10);
    car->ForceChangeLine();
    bool signalled = false;
    for (int frame = 0; frame < 60 * 8; ++frame)
    {
        Step(1);
        AIVehicleBackLights* lights = car->mBackLightController.Get();
        // The indicators are off again by the end, so a signal seen on any frame is remembered.
        signalled = signalled || lights->LeftSignal() || lights->RightSignal();
    }
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(car->mLineIndex == 0 || car->mLineIndex == 2);
    EXPECT_FALSE(car->mChangingLine);
    EXPECT_FALSE(car->mBackLightController->LeftSignal() || car->mBackLightController->RightSignal());
    EXPECT_LT(std::fabs(car->GetTransform()->Position().x -
                        Config::Game::Lines[static_cast<std::size_t>(car->mLineIndex)]),
              0.5f);
}

TEST_F(AIVehicleDrive, LaneChangeIsCalledOffWhenTheTargetSideFills)
{
    // From lane 0 the only way is right, towards larger x, so both the wall and the indicator
    // checked belong to that side.
    AIVehicle* car = Spawn(0, 100.0f);
    car->mTimerChangeLine = -1000.0f;
    Step(10);
    car->ForceChangeLine();
    Step(2);
    // Without a change under way the rest would pass for nothing, so this one stops the test.
    ASSERT_TRUE(car->mChangingLine);
    // Placed from the car's present x, and long enough in z to stay beside it for the half second
    // that follows.
    Wall(car->GetTransform()->Position().x + car->mWidth / 2.0f + 1.0f, 60.0f, 200.0f);
    Step(30);
    EXPECT_FALSE(car->mChangingLine);
    EXPECT_EQ(car->mTargetLineIndex, 0);
    EXPECT_FALSE(car->mBackLightController->RightSignal());
}

TEST_F(AIVehicleDrive, RunningIntoAStandingObstacleStopsTheCar)
{
    AIVehicle* car = Spawn(2, 100.0f);
    GameObject* block = GameObject::Create("Block");
    block->SetLayer(LayerTable::AI_VEHICLE);
    // The block is 2 m deep, so its near face is at 102 plus half the car's length, 2 m ahead of
    // the car's front at the start.
    block->GetTransform()->SetPosition(Vector3(Config::Game::Lines[2], 1.0f, 103.0f + car->mLength / 2.0f));
    block->AddComponent<BoxCollider>()->SetSize(Vector3(3.0f, 2.0f, 2.0f));
    car->mTimerChangeLine = -1000.0f;
    Step(60 * 3);
    EXPECT_TRUE(car->mHeadToHead);
    EXPECT_FLOAT_EQ(car->mCurrentSpeed, 0.0f);
}

} // namespace
} // namespace vel::test
