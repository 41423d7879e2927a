/*
 * Places box colliders around a racing car and checks the records its sensor rays fill in during a
 * frame. Record 0 describes what is ahead and record 1 the left side; a distance of -1 means that
 * a record is empty. Each test puts its traffic in place first, then drives one frame and reads
 * the records.
 */
#include "CarFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/Config.h"

namespace vel::test
{

class SensorRaysTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        mCar = SpawnCar("FordFiesta");
        ASSERT_NE(mCar, nullptr);
        Step(1, FRAME);
        mCar->StartRace(true);
    }

    // A traffic car's body box centred at aCentre.
    BoxCollider* Traffic(const Vector3& aCentre, const Vector3& aSize = Vector3(1.8f, 1.5f, 4.2f))
    {
        GameObject* object = GameObject::Create("Traffic");
        object->SetLayer(Config::Layers::AIVehicleLayer());
        object->GetTransform()->SetPosition(aCentre);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(aSize);
        return box;
    }

    PlayerVehicleController* mCar = nullptr;
};

TEST_F(SensorRaysTest, ACarAheadFillsTheFrontRecordWithTheGap)
{
    mCar->PauseRace(false);
    const Vector3 car = mCar->GetMainCollider()->GetTransform()->Position();
    const float front = car.z + mCar->GetSize().z / 2.0f;
    // Half of the 4.2 length is 2.1, which puts the rear face of the box exactly 3 ahead of the
    // car's front.
    BoxCollider* ahead = Traffic(Vector3(0.0f, car.y, front + 3.0f + 2.1f));
    Drive(1);
    // The gap is expected to be short by one frame of travel. At 12 m/s that is 0.2, so the record
    // would read about 2.8.
    const float d = mCar->GetSpeedMs() * static_cast<float>(FRAME);
    ASSERT_GE(mCar->CollisionInfoCount(), 1);
    const Config::CollisionInfo& record = mCar->CollisionRecord(0);
    EXPECT_EQ(record.Type, 0);
    EXPECT_EQ(record.Collider.Get(), ahead);
    EXPECT_NEAR(record.Distance, 3.0f - d, 0.02f);
}

TEST_F(SensorRaysTest, ACarAlongTheWholeLeftSideGivesPatternTwo)
{
    mCar->PauseRace(false);
    const Vector3 car = mCar->GetMainCollider()->GetTransform()->Position();
    // With no sideways speed the side rays end 0.02 short of the side: the traffic car overlaps it.
    Traffic(Vector3(car.x - mCar->GetSize().x / 2.0f - 0.9f + 0.05f, car.y, car.z),
            Vector3(1.8f, 1.5f, 8.0f));
    // The box reaches 0.05 into the car's side, 0.03 past the ray ends. Its length of 8 covers the
    // whole side, so front and rear are both hit.
    Drive(1);
    const Config::CollisionInfo& record = mCar->CollisionRecord(1);
    EXPECT_EQ(record.Type, -1);
    EXPECT_EQ(record.Type2, 2);
    EXPECT_GT(record.Distance, -0.1f);
    EXPECT_LT(record.Distance, 0.1f);
    // Record 2 must stay empty, as a hit on the left may not spill into it.
    EXPECT_FLOAT_EQ(mCar->CollisionRecord(2).Distance, -1.0f);
}

TEST_F(SensorRaysTest, NothingAroundLeavesTheRecordsEmpty)
{
    Drive(1);
    EXPECT_EQ(mCar->CollisionInfoCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(mCar->CollisionRecord(i).Distance, -1.0f);
}

} // namespace vel::test
