#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/data/Config.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/AIVehicleBackLights.h"
#include "support/WorldFixture.h"

namespace vel::test
{

// Traffic without road streaming: the pool of cars, hand-made tiles and cars placed by hand.
class TrafficFixture : public WorldFixture
{
protected:
    void BuildTraffic(bool aMultiplayer = false, bool aTwoWay = false, float aDensity = 10.0f)
    {
        BuildTrack("Highway", false, 0.0f);
        Traffic->Init(Player->GetTransform(), Player);
        Traffic->SetRaceSettings(aMultiplayer, aTwoWay, aDensity);
        Ref<StandInPlayerVehicle> player = Player;
        VehicleManager::SetPlayerVehicleCrashedQuery([player] { return player && player->Crashed; });
    }

    RoadInfo* MakeTile(float aLength, float aZ)
    {
        World::Instance().BeginConstruction();
        GameObject* object = GameObject::Create("HandTile");
        object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, aZ));
        RoadInfo* road = object->AddComponent<RoadInfo>();
        road->Length = aLength;
        World::Instance().EndConstruction();
        return road;
    }

    // A car from the pool on the given lane at z (heading along the road unless aInverse).
    AIVehicle* Spawn(int aLane, float aZ, bool aInverse = false)
    {
        if (Spare == nullptr)
            Spare = MakeTile(2000.0f, 100000.0f);
        // Spawned through the manager so the car counts as on the road, then placed by hand.
        Traffic->CreateVehicle(*Spare, 1, false, -1e9f, -1e9f, 0, 0.0f);
        AIVehicle* placed = nullptr;
        for (const auto& [key, ref] : Traffic->OnRoad())
            if (AIVehicle* c = ref.Get(); c && c->GetTransform()->Position().z > 50000.0f)
                placed = c;
        if (placed == nullptr)
            return nullptr;
        const float x = Config::Game::Lines[static_cast<std::size_t>(aLane)];
        placed->GetTransform()->SetRotation(aInverse ? Quaternion::Euler(0.0f, 180.0f, 0.0f)
                                                     : Quaternion::Identity());
        placed->SetIsInverse(aInverse);
        placed->SetLineIndex(aLane);
        placed->mMajorLineIndex = aLane <= 1 ? 0 : 1;
        placed->GetTransform()->SetPosition(Vector3(x, 0.0f, aZ));
        placed->mCurrentPosition = placed->GetTransform()->Position();
        placed->mTargetLinePosition = x;
        return placed;
    }

    // A box on the barrier layer beside the road at x, from z0 to z1.
    void Wall(float aX, float aZ0, float aZ1)
    {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(LayerTable::ROAD_BARRIER);
        wall->GetTransform()->SetPosition(Vector3(aX, 1.0f, (aZ0 + aZ1) / 2.0f));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 2.0f, aZ1 - aZ0));
    }

    RoadInfo* Spare = nullptr;
};

} // namespace vel::test
