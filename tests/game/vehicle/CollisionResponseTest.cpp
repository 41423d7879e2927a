#include "TrafficContactFixture.h"
#include "engine/render/scene/ParticleSystem.h"
#include "support/CaseName.h"

#include <cmath>

namespace vel::test
{
namespace
{

class CollisionResponseTest : public TrafficContactFixture
{
protected:
    void SetUp() override
    {
        TrafficContactFixture::SetUp();
        mCar->PauseRace(false);
        mCar->OnCrashEvent().Add(
            [this](Vector3 aImpulse, bool aCrashed)
            {
                ++mCrashEvents;
                mLastImpulse = aImpulse;
                mLastCrashed = aCrashed;
            });
    }

    BoxCollider* Body(AIVehicle& aCar) const { return aCar.ColliderTransform->GetComponent<BoxCollider>(); }

    void Touch(int aRecord, AIVehicle& aCar, float aDistance, int aType2 = 0)
    {
        const int type = aRecord == 0 ? 0 : aRecord == 1 ? -1 : 1;
        mCar->SetCollisionRecord(aRecord, Config::CollisionInfo(Vector3::Zero(), 0.0f, 1500.0f, type, aType2,
                                                                Body(aCar), aDistance));
    }

    void ClearRecords()
    {
        for (int i = 0; i < 3; ++i)
            mCar->SetCollisionRecord(
                i, Config::CollisionInfo(Vector3::Zero(), 0.0f, 1500.0f, -1, 0, nullptr, -1.0f));
    }

    int mCrashEvents = 0;
    Vector3 mLastImpulse;
    bool mLastCrashed = false;
};

TEST_F(CollisionResponseTest, RunningIntoASlowerCarBlendsTheSpeeds)
{
    AIVehicle* car = Place(1.67f, 30.0f, 20.0f);
    ASSERT_NE(car, nullptr);
    car->mMass = 1500.0f;
    car->mCurrentVelocity = Vector3(0.0f, 0.0f, 20.0f);
    mCar->SetCurrentSpeedMs(25.0f);
    ClearRecords();
    Touch(0, *car, -0.01f);
    const float mass = mCar->Mass();
    const float mix = (1500.0f * 20.0f + 25.0f * mass) / (1500.0f + mass);
    const float j = 20.0f - 0.05f;
    ASSERT_GT(mix - j, 1.3f);
    mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_NEAR(mCar->GetSpeedMs(), (mix + 4.0f * j) / 5.0f, 1e-4f);
    EXPECT_NEAR(car->mCurrentSpeed, mix, 1e-4f);
    EXPECT_FLOAT_EQ(car->mBackCollisionTimer, 1.2f);
    EXPECT_EQ(mCrashEvents, 1);
    EXPECT_FALSE(mLastCrashed);
    EXPECT_FLOAT_EQ(mLastImpulse.z, 5.0f);
}

TEST_F(CollisionResponseTest, NearlyEqualSpeedsPushTheCarAhead)
{
    AIVehicle* car = Place(1.67f, 30.0f, 24.5f);
    car->mMass = 1500.0f;
    car->mCurrentVelocity = Vector3(0.0f, 0.0f, 24.5f);
    mCar->SetCurrentSpeedMs(25.0f);
    mCar->SetThrottle(1.0f);
    ClearRecords();
    Touch(0, *car, -0.01f);
    mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), 25.0f);
    EXPECT_TRUE(car->mEngagedByMode);
    EXPECT_EQ(car->EngagedByVehicle(), static_cast<IVehicleInterface*>(mCar));
    EXPECT_FLOAT_EQ(mCar->EngagedModeExternalFriction(), 8.0f);
    EXPECT_FLOAT_EQ(mCar->EngagedModeExternalMass(), 1500.0f);
    EXPECT_FLOAT_EQ(mCar->StickyEngage(), 0.05f);
}

struct CrashCase
{
    float RelativeSpeed;
    bool Side;
    bool Big;
    bool Small;
};

class CollisionCrash : public CollisionResponseTest, public ::testing::WithParamInterface<CrashCase>
{
};

TEST_P(CollisionCrash, ImpulseDecidesBigAndSmallCrashes)
{
    const CrashCase c = GetParam();
    AIVehicle* car = Place(1.67f, 30.0f, 10.0f);
    AIVehicle* beside = Place(-1.67f, 0.0f, 25.0f);
    mCar->SetCurrentSpeedMs(25.0f);
    car->mCurrentVelocity = Vector3(0.0f, 0.0f, 25.0f - c.RelativeSpeed);
    ClearRecords();
    Touch(0, *car, -0.01f);
    if (c.Side)
        Touch(1, *beside, 0.5f);
    mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_EQ(mCar->Crashed(), c.Big);
    EXPECT_EQ(mLastCrashed, c.Big);
    EXPECT_EQ(mCrashEvents, 1);
    if (c.Small)
    {
        EXPECT_NEAR(mCar->SmallCrashMagnitude(), c.RelativeSpeed / 6.0f, 1e-3f);
    }
    else if (!c.Big)
    {
        EXPECT_FLOAT_EQ(mCar->SmallCrashMagnitude(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Impulses, CollisionCrash,
                         ::testing::Values(CrashCase{11.0f, false, true, false},
                                           CrashCase{10.9f, false, false, true},
                                           CrashCase{10.9f, true, false, false},
                                           CrashCase{11.0f, true, true, false},
                                           CrashCase{1.5f, false, false, false}),
                         [](const auto& aInfo)
                         {
                             return std::string(aInfo.param.Side ? "Side" : "Front") + "At" +
                                    test::CaseName(aInfo.param.RelativeSpeed);
                         });

TEST_F(CollisionResponseTest, HighBeamAsksACarAheadToMakeWay)
{
    AIVehicle* car = Place(1.67f, 60.0f, 20.0f);
    AIVehicle* oncoming = Place(4.94f, 60.0f, 20.0f);
    oncoming->SetIsInverse(true);
    mCar->SetSelector(true);
    ClearRecords();
    Touch(0, *car, 40.0f);
    mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_TRUE(car->mForceChangeLine);
    ClearRecords();
    Touch(0, *oncoming, 40.0f);
    mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_FALSE(oncoming->mForceChangeLine);
}

TEST_F(CollisionResponseTest, SideContactsPushOnlyWhenSteeringIntoThemOnTheLeft)
{
    AIVehicle* left = Place(-1.0f, 0.0f, 25.0f);
    mCar->SetCurrentSpeedMs(25.0f);
    mCar->SetSteer(0.5f); // away from the left car
    ClearRecords();
    Touch(1, *left, 0.05f);
    auto result = mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_FLOAT_EQ(mCar->LateralStick(), 0.0f);
    EXPECT_FALSE(result.Clamp);
    EXPECT_EQ(left->mExternalCollisionResetCount, 0);

    AIVehicle* right = Place(3.0f, 0.0f, 25.0f);
    mCar->SetSteer(0.0f);
    ClearRecords();
    Touch(2, *right, 0.05f);
    result = mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_FLOAT_EQ(mCar->LateralStick(), 0.05f);
    EXPECT_FALSE(result.Clamp);
    EXPECT_EQ(right->mExternalLateralCollisionSide, -1);
    EXPECT_TRUE(result.SideContact);
}

TEST_F(CollisionResponseTest, RearOnlySideContactBrakesTheCarInstead)
{
    AIVehicle* left = Place(-1.0f, 0.0f, 25.0f);
    mCar->SetSteer(-1.0f);
    ClearRecords();
    Touch(1, *left, 0.05f, 1);
    const auto result = mCar->CollisionResponse(1.0f / 72.0f);
    EXPECT_FALSE(result.Clamp);
    EXPECT_TRUE(left->mExternalBraked);
    EXPECT_EQ(left->mExternalLateralCollisionSide, 1);
}

TEST_F(CollisionResponseTest, ScriptedDriveIntoACarFromBehindCrashes)
{
    AIVehicle* ahead = Place(mCar->GetTransform()->Position().x, CarFront() + 40.0f, 12.0f);
    ASSERT_NE(ahead, nullptr);
    mCar->StartRace(false);
    mCar->SetThrottle(1.0f);
    for (int frame = 0; frame < 60 * 20 && !mCar->Crashed(); ++frame)
    {
        if (mCar->GetSpeedMs() < 30.0f)
            mCar->SetCurrentSpeedMs(30.0f);
        Drive(1);
    }
    EXPECT_TRUE(mCar->Crashed());
    EXPECT_TRUE(mLastCrashed);
    EXPECT_TRUE(mTraffic->PlayerVehicleCrahsed()) << "traffic reads the crash through the control interface";
    // The car ahead takes the blow: pushed on, braking, its hazard lamps flashing.
    EXPECT_GT(ahead->mBackCollisionTimer, 0.0f);
    EXPECT_GT(ahead->mCollisionFlashorTimer, 0.0f);
    EXPECT_GT(ahead->mCurrentSpeed, 12.0f);
    EXPECT_TRUE(mCar->GetExplosionActive());
    // The blast throws its fireball, smoke and debris at once.
    const std::vector<ParticleSystem*> emitters =
        mCar->ExplostionTransform->GetGameObject()->GetComponentsInChildren<ParticleSystem>();
    EXPECT_EQ(emitters.size(), 3u);
    for (const ParticleSystem* emitter : emitters)
        EXPECT_GT(emitter->ParticleCount(), 0) << emitter->GetGameObject()->Name();
    Drive(2);
    EXPECT_FLOAT_EQ(mCar->GetSpeedMs(), 0.0f);
    EXPECT_FLOAT_EQ(mCar->GetSpeed(), 0.0f) << "the speed shown falls with the car";
}

} // namespace
} // namespace vel::test
