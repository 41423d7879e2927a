#pragma once

#include "engine/physics/BoxCollider.h"

namespace vel
{

// The car's main box shape is the engine's box collider.
using VehicleBoxCollider = BoxCollider;

} // namespace vel
