/*
 * Turns the object by a fixed step on each Update, unscaled by frame time.
 */
#include "game/world/environment/WindTurbineRotate.h"

#include "engine/core/Transform.h"

namespace vel
{

void WindTurbineRotate::Update()
{
    GetTransform()->Rotate(Vector3(speed, ySpeed, zSpeed));
}

} // namespace vel
