#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/content/CarTemplates.h"
#include "game/data/GameScenario.h"
#include "game/interfaces/RaceClock.h"
#include "game/race/GameManager.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "support/EngineFixture.h"

namespace vel::test
{

// A fresh engine and store per test, one car of the table on the flat test road, stepped with
// a fixed race frame time.
class CarFixture : public EngineFixture
{
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override
    {
        EngineFixture::SetUp();
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        GameScenario::Instance().SetModeType(GameScenario::EModeType::eINFINITE);
        GameScenario::Instance().SetWayType(GameScenario::EWayType::eONE_WAY);
        PlayerVehicleController::mTurnOffMirrorTime = 1.5f;
        GameManager::DeltaTime = static_cast<float>(FRAME);
        // The car steps by the race controller's frame time, as in a race.
        RaceClock::SetDeltaTimeSource([] { return GameManager::DeltaTime; });
    }

    PlayerVehicleController* SpawnCar(std::string_view aKey = "FordFiesta")
    {
        GameObject* object = CarTemplates::Build(aKey);
        return object ? object->GetComponent<PlayerVehicleController>() : nullptr;
    }

    // Race frames at the fixed frame time; the car steps by the race frame time.
    void Drive(int aFrames)
    {
        GameManager::DeltaTime = static_cast<float>(FRAME);
        Step(aFrames, FRAME);
    }
};

} // namespace vel::test
