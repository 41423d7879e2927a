/*
 * Prepares an engine with an in-memory store, fixed random seeds and registered templates, then
 * builds a scene of roads, traffic and a car for a test to drive. Loading the scene runs a
 * callback that fills the Road, Traffic and Player pointers; Init then joins those objects, so it
 * needs a built track. New roads reach the traffic through an event, and recentring shifts car,
 * roads and traffic by the same amount.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "game/content/RoadTileContent.h"
#include "game/content/TrafficCarContent.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/world/road/ObviousRandomRoadSequence.h"
#include "game/world/road/ObviousRandomVehicleID.h"
#include "game/world/road/ObviousRandomVehiclePositions.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"
#include "support/StandInPlayerVehicle.h"

#include <string>

namespace vel::test
{

// A fresh engine and store, the game's templates and a track built by hand: the level's tiles,
// road streaming, traffic and a stand-in car, wired as the race controller wires them.
class WorldFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Store = InstallMemoryStore();
        // Drops values cached from an earlier store, so that later reads come from the one just
        // installed.
        PlayerPrefsCryp::ClearCache();
        Random::SetShared(1234);
        RoadTileContent::RegisterTemplates();
        TrafficCarContent::RegisterTemplates();
        SetMode(GameScenario::EModeType::eINFINITE, GameScenario::EWayType::eONE_WAY, 10.0f);
        // Fixed seeds make these sequences start alike in each case.
        ObviousRandomRoadSequence::Seed(0);
        ObviousRandomVehicleID::Seed(0);
        ObviousRandomVehiclePositions::Seed(0);
    }

    void TearDown() override
    {
        // The engine goes down while the test's store is still installed; the cache is emptied
        // before the default store returns.
        EngineFixture::TearDown();
        PlayerPrefsCryp::ClearCache();
        PreferenceStore::SetInstance(nullptr);
    }

    static void SetMode(GameScenario::EModeType aMode, GameScenario::EWayType aWay, float aDensity)
    {
        GameScenario& scenario = GameScenario::Instance();
        scenario.SetModeType(aMode);
        scenario.SetWayType(aWay);
        scenario.SetTrafficDensity(aDensity);
    }

    // Builds the level into a fresh scene; with aInit the managers are initialised too.
    void BuildTrack(const std::string& aLevel, bool aInit = true, float aSpeedMs = 30.0f)
    {
        SceneManager::RegisterScene(
            "TestTrack", 0,
            [this, aLevel](Scene&)
            {
                RoadTileContent::PlaceLevelTiles(aLevel, false);
                GameObject* sceneObjects = GameObject::Create("SceneObjects");
                GameObject* poolObjects = GameObject::Create("PoolObjects");
                Road = GameObject::Create("RoadManager")->AddComponent<RoadManager>();
                Road->SceneObjects = sceneObjects->GetTransform();
                Road->PoolObjects = poolObjects->GetTransform();
                Road->Level = aLevel;
                Traffic = GameObject::Create("VehicleManager")->AddComponent<VehicleManager>();
                Player = StandInPlayerVehicle::Create(Vector3(1.67f, 0.0f, 0.0f));
            });
        // The callback has to run before this returns, since the next line uses the Player it
        // sets.
        SceneManager::LoadScene("TestTrack");
        Player->SpeedMs = aSpeedMs;
        // Passing false lets a test change Road, Traffic or Player before it calls Init itself.
        if (aInit)
            Init();
    }

    void Init()
    {
        Ref<VehicleManager> traffic = Traffic;
        // Added ahead of Road->Init, so roads created during that call reach the traffic too. The
        // handler tests its Ref first and ignores the road when no manager is left.
        Road->OnRoadCreatedEvent.Add(
            [traffic](RoadInfo& aInfo)
            {
                if (traffic)
                    traffic->OnRoadCreated(aInfo);
            });
        Ref<StandInPlayerVehicle> player = Player;
        // Answers false once the player is gone.
        VehicleManager::SetPlayerVehicleCrashedQuery([player] { return player && player->Crashed; });
        Traffic->Init(Player->GetTransform(), Player);
        Road->Init(Road->Level, Player->GetTransform());
    }

    // Moves the car and the world back by 400 m once it passes z 200, as races do.
    void Recentre()
    {
        Transform* transform = Player->GetTransform();
        if (transform->Position().z <= 200.0f)
            return;
        // From z 205 the car goes to -195, and a road at 250 goes to -150, so the 45 m between
        // them is kept.
        transform->SetPosition(transform->Position() + Vector3(0.0f, 0.0f, -400.0f));
        Road->ShiftRoads(-400.0f);
        Traffic->ShiftVehicles(-400.0f);
    }

    std::shared_ptr<MemoryStore> Store;
    // Null until BuildTrack has loaded the scene. These plain pointers own nothing and must not be
    // used after the engine is torn down.
    RoadManager* Road = nullptr;
    VehicleManager* Traffic = nullptr;
    StandInPlayerVehicle* Player = nullptr;
};

} // namespace vel::test
