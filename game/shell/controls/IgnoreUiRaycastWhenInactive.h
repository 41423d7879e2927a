#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace vel
{

class Camera;

// A touch can hit the element only while its object is active in the hierarchy.
class IgnoreUiRaycastWhenInactive : public Behaviour
{
public:
    bool IsRaycastLocationValid(const Vector2&, const Camera*) const
    {
        return GetGameObject()->ActiveInHierarchy();
    }
};

} // namespace vel
