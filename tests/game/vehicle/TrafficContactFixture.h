/*
 * Gives tests a racing player car together with a traffic manager and a way to put single traffic
 * cars at chosen places. SetUp registers the traffic templates, spawns the car, starts the race
 * and only then binds the manager to it. A spare road tile far down the road serves as the spot
 * where new traffic appears. Place takes a car from there and moves it next to the player.
 */
#pragma once

#include "CarFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/Config.h"
#include "game/interfaces/RaceClock.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"

#include "engine/core/World.h"

namespace vel::test
{

// The player car among real traffic cars: a traffic manager bound to the car, and cars taken
// from its pool and placed by hand.
class TrafficContactFixture : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        TrafficCarContent::RegisterTemplates();
        mCar = SpawnCar("FordFiesta");
        ASSERT_NE(mCar, nullptr);
        mTraffic = GameObject::Create("VehicleManager")->AddComponent<VehicleManager>();
        Step(1, FRAME);
        mCar->StartRace(true);
        mTraffic->Init(mCar->GetTransform(), static_cast<IVehicleControlInterface*>(mCar));
        mTraffic->SetCameraTransform(mCar->GetTransform());
        // Both limits are widened to 1000, far beyond the distances at which cars are placed near
        // the player.
        mTraffic->ClosePlayerVehicleFront = 1000.0f;
        mTraffic->ClosePlayerVehicleBack = 1000.0f;
        // The race clock reads the game's current DeltaTime at each call, so it follows whatever
        // step the test uses.
        RaceClock::SetDeltaTimeSource([] { return GameManager::DeltaTime; });
        World::Instance().BeginConstruction();
        GameObject* tile = GameObject::Create("SpareTile");
        // At z 100000 the tile is far from the player, which lets Place tell a fresh car from the
        // ones already in use by its position alone.
        tile->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 100000.0f));
        mSpare = tile->AddComponent<RoadInfo>();
        mSpare->Length = 2000.0f;
        World::Instance().EndConstruction();
    }

    // A traffic car (not a truck) at world x and z, heading along the road.
    AIVehicle* Place(float aX, float aZ, float aSpeed)
    {
        // CreateVehicle may produce a vehicle longer than 6, which is not accepted, so up to 50
        // attempts are made. The result is null when no car turns up, and callers must check for
        // it.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            mTraffic->CreateVehicle(*mSpare, 1, false, -1e9f, -1e9f, 0, 0.0f);
            AIVehicle* placed = nullptr;
            for (const auto& [id, ref] : mTraffic->OnRoad())
                if (AIVehicle* c = ref.Get(); c && c->GetTransform()->Position().z > 50000.0f)
                    placed = c;
            if (placed == nullptr)
                return nullptr;
            if (placed->mLength > 6.0f)
            {
                placed->GetTransform()->SetPosition(
                    Vector3(placed->GetTransform()->Position().x, 0.0f, 90000.0f));
                continue;
            }
            placed->GetTransform()->SetPosition(Vector3(aX, 0.0f, aZ));
            // The car keeps its own copy of its position, so this has to follow the transform
            // after the move.
            placed->mCurrentPosition = placed->GetTransform()->Position();
            // The target line equals the car's x, so it has no sideways distance to cover. With
            // current, target, lowest and highest speed all the same, it holds aSpeed.
            placed->mTargetLinePosition = aX;
            placed->mTimerChangeLine = -1e6f;
            placed->mCurrentSpeed = placed->mTargetSpeed = aSpeed;
            placed->mMinSpeed = placed->mMaxSpeed = aSpeed;
            return placed;
        }
        return nullptr;
    }

    // The z of the car's front face: the collider's centre plus half the length. A centre at 10
    // and a length of 4 give 12.
    float CarFront() const
    {
        return mCar->GetMainCollider()->GetTransform()->Position().z + mCar->GetSize().z / 2.0f;
    }

    PlayerVehicleController* mCar = nullptr;
    VehicleManager* mTraffic = nullptr;
    RoadInfo* mSpare = nullptr;
};

} // namespace vel::test
