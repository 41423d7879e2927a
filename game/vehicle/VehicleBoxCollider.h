#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace vel
{

// The car's main box shape. Stands in for the engine's box collider until it is available:
// the car reads only its size.
class BoxColliderStandIn : public Component
{
public:
    Vector3 Size = Vector3::One();
    Vector3 Center = Vector3::Zero();
};

using VehicleBoxCollider = BoxColliderStandIn;

} // namespace vel
