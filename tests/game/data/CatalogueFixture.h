#pragma once

#include "DataFixture.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameScenario.h"
#include "game/data/VehicleCatalogue.h"
#include "game/data/VehicleInfo.h"

namespace vel::test
{

// A fresh store holding what the catalogues write at start-up, as a first run would see it.
class CatalogueFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The first use builds the registries; rebuild over this test's empty store.
        GameScenario::Instance();
        Store->Values.clear();
        Restart();
        // Names are stored when a record is first created, as on a first run.
        for (const VehicleCatalogueEntry& car : VEHICLE_CATALOGUE)
            PlayerData::VehicleInfo::GetVehicleInfoByName(car.Key)->SetName(car.Key);
        for (PlayerData::CarrierInfo* mission : PlayerData::CarrierInfo::GetCarrierInfoList())
            mission->SetName("LEVEL " + std::to_string(mission->Index));
        GameScenario::Instance().CreateVehicleDatabase(false);
        GameScenario::Instance().CreateCarrierModeDatabase(false);
    }
};

} // namespace vel::test
