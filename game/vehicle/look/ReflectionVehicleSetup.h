#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/data/PlayerData.h"

#include <string>

namespace vel
{

class PlayerVehicleSetup;

// The mirrored copy of a car under the showroom's glossy floor. It follows the shown car's
// ride height (mirrored), cambers and plate through the copy's own setup.
class ReflectionVehicleSetup : public Behaviour
{
public:
    // Scene data: the setup of the mirrored model.
    Ref<PlayerVehicleSetup> Setup;

    void Load(PlayerData::VehicleInfo* aRecord);
    void SetRideHeightAdjusment(int aValue);
    void SetFrontCamberAdjustment(float aValue);
    void SetRearCamberAdjustment(float aValue);
    void SetPlate(const std::string& aText);
    // The copy wears the shown car's paint, preview included.
    void SetBodyColor(const Color& aColor);
    void SetRimColor(const Color& aColor);
};

} // namespace vel
