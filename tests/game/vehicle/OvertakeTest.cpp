/*
 * Checks when passing a traffic car counts as an overtake, and on which side. The fixture listens
 * to the car's overtake event and keeps one counter for each side. A test starts the race, sets
 * the car's x, places traffic ahead and drives past it, then compares the counters with what it
 * expects.
 */
#include "TrafficContactFixture.h"

#include <vector>

namespace vel::test
{
namespace
{

class OvertakeTest : public TrafficContactFixture
{
protected:
    void SetUp() override
    {
        TrafficContactFixture::SetUp();
        mCar->OnOverTakeEvent().Add([this](bool aRight) { (aRight ? mRight : mLeft) += 1; });
    }

    // Moves the car sideways only and keeps its height and its place along the road.
    void PutCarAt(float aX)
    {
        Transform* transform = mCar->GetTransform();
        transform->SetPosition(Vector3(aX, transform->Position().y, transform->Position().z));
    }

    // Drives at 35 m/s (126 km/h) for aSeconds, straight on.
    void Pass(float aSeconds, bool aCrashWhenCounting = false)
    {
        // The starting number is the baseline, as other coroutines may be running already. One
        // more means that an overtake has begun but isn't counted yet, and the crash is set in
        // that interval.
        const int routines = mCar->RunningCoroutineCount();
        for (int frame = 0; frame < static_cast<int>(aSeconds * 60.0f); ++frame)
        {
            // Set again before every frame, so that the drive itself can't change the speed of the
            // pass.
            mCar->SetCurrentSpeedMs(35.0f);
            Drive(1);
            if (aCrashWhenCounting && mCar->RunningCoroutineCount() > routines)
                mCar->SetCrashed(true);
        }
    }

    int mLeft = 0;
    int mRight = 0;
};

struct PassCase
{
    const char* Name;
    float PlayerX;
    std::vector<float> TrafficX;
    int Left;
    int Right;
};

class OvertakePass : public OvertakeTest, public ::testing::WithParamInterface<PassCase>
{
};

TEST_P(OvertakePass, ClosePassesCountOnTheirSide)
{
    const PassCase& c = GetParam();
    mCar->StartRace(false);
    PutCarAt(c.PlayerX);
    for (float x : c.TrafficX)
        ASSERT_NE(Place(x, CarFront() + 20.0f, 20.0f), nullptr);
    Pass(3.0f);
    EXPECT_EQ(mLeft, c.Left);
    EXPECT_EQ(mRight, c.Right);
    EXPECT_EQ(mCar->GetTotalOvertake(), c.Left + c.Right);
    EXPECT_FALSE(mCar->Crashed());
}

INSTANTIATE_TEST_SUITE_P(Passes, OvertakePass,
                         ::testing::Values(PassCase{"LeftNeighbour", 0.3f, {-1.67f}, 1, 0},
                                           PassCase{"RightNeighbour", -0.3f, {1.67f}, 0, 1},
                                           PassCase{"OuterRightLane", 3.0f, {4.94f}, 0, 1},
                                           PassCase{"BothSides", 0.0f, {-2.0f, 2.0f}, 1, 1},
                                           PassCase{"TwoLanesAway", 1.67f, {-1.67f}, 0, 0},
                                           PassCase{"FarLane", 1.67f, {-4.94f}, 0, 0}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(OvertakeTest, ACarWhoseIdIsZeroCountsToo)
{
    mCar->StartRace(false);
    PutCarAt(0.3f);
    AIVehicle* car = Place(-1.67f, CarFront() + 20.0f, 20.0f);
    // Zero is a valid id here and must not be taken for no car.
    car->mID = 0;
    Pass(3.0f);
    EXPECT_EQ(mLeft, 1);
}

TEST_F(OvertakeTest, NothingCountsOnceTheCarHasCrashed)
{
    mCar->StartRace(false);
    PutCarAt(0.3f);
    Place(-1.67f, CarFront() + 20.0f, 20.0f);
    Pass(3.0f, true);
    // Also proves that the pass began, since Pass() sets the crash only once a new coroutine runs.
    EXPECT_TRUE(mCar->Crashed());
    EXPECT_EQ(mLeft, 0);
    EXPECT_EQ(mCar->GetTotalOvertake(), 0);
}

TEST_F(OvertakeTest, BelowTheHighSpeedThresholdNothingCounts)
{
    mCar->StartRace(false);
    PutCarAt(0.3f);
    Place(-1.67f, CarFront() + 10.0f, 12.0f);
    // Has its own loop because Pass() would force 35 m/s. It lasts the same 180 frames.
    for (int frame = 0; frame < 180; ++frame)
    {
        mCar->SetCurrentSpeedMs(25.0f); // 90 km/h
        Drive(1);
    }
    EXPECT_EQ(mLeft, 0);
}

} // namespace
} // namespace vel::test
