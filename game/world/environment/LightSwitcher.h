#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

class Collider;

// A trigger at a tunnel's mouth: in the morning it switches the lamps of the cars that pass,
// and the player car passing it starts the tunnel's darkening or its end.
class LightSwitcher : public Behaviour
{
public:
    // Set by the scene.
    bool switchOn = false;
    bool envLightReduce = false;
    bool envLightResume = false;

    void OnTriggerEnter(Collider& aOther) override;
};

} // namespace vel
