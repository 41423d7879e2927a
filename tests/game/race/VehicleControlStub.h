#pragma once

#include "game/scenes/StandInVehicleControl.h"

namespace vel::test
{

using VehicleControlStub = StandInVehicleControl;

} // namespace vel::test
