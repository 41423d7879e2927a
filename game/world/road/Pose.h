#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vel
{

// An offset between two points of a road tile.
class Pose
{
public:
    Vector3 position = Vector3::Zero();
    Quaternion rotation = Quaternion::Identity();
};

} // namespace vel
