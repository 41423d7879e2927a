/*
 * Passes a car's settings on to the PlayerVehicleSetup of its floor reflection. Load copies ride
 * height, cambers and plate from a record through the same setters that callers can use one by
 * one. While Setup points to nothing, a value is dropped and not kept for later, so it has to be
 * sent again.
 */
#include "game/vehicle/look/ReflectionVehicleSetup.h"

#include "game/data/VehicleInfo.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"

namespace vel
{

// The copy hangs under a parent mirrored in y, so its own setters already mirror the offsets.
void ReflectionVehicleSetup::Load(PlayerData::VehicleInfo* aRecord)
{
    if (aRecord == nullptr)
        return;
    // Body and rim colours are not part of this load; they arrive only through SetBodyColor and
    // SetRimColor.
    SetRideHeightAdjusment(aRecord->RideHeight());
    SetFrontCamberAdjustment(aRecord->FrontCamber());
    SetRearCamberAdjustment(aRecord->RearCamber());
    SetPlate(aRecord->Plate());
}

void ReflectionVehicleSetup::SetRideHeightAdjusment(int aValue)
{
    if (PlayerVehicleSetup* setup = Setup.Get())
        setup->SetRideHeightAdjusment(aValue);
}

void ReflectionVehicleSetup::SetFrontCamberAdjustment(float aValue)
{
    if (PlayerVehicleSetup* setup = Setup.Get())
        setup->SetFrontCamberAdjustment(aValue);
}

void ReflectionVehicleSetup::SetRearCamberAdjustment(float aValue)
{
    if (PlayerVehicleSetup* setup = Setup.Get())
        setup->SetRearCamberAdjustment(aValue);
}

void ReflectionVehicleSetup::SetPlate(const std::string& aText)
{
    if (PlayerVehicleSetup* setup = Setup.Get())
        setup->SetPlate(aText);
}

void ReflectionVehicleSetup::SetBodyColor(const Color& aColor)
{
    if (PlayerVehicleSetup* setup = Setup.Get())
        setup->SetBodyColor(aColor);
}

void ReflectionVehicleSetup::SetRimColor(const Color& aColor)
{
    if (PlayerVehicleSetup* setup = Setup.Get())
        setup->SetRimColor(aColor);
}

} // namespace vel
