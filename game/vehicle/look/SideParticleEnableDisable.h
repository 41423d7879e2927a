#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

// Hides one object (the barrier sparks) while the player drives from the seat, where it would
// burst through the door; shows it in every other view.
class SideParticleEnableDisable : public Behaviour
{
public:
    Ref<Transform> EnableDisableObject;

    void Update() override;
};

} // namespace vel
