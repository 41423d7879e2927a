#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/ParticleSystem.h"

#include <vector>

namespace vel
{

// The blast of a big crash: each time the explosion object is switched on, its emitters start
// afresh and throw their first puff at once (the fireball, the flying debris); switched off,
// they are emptied.
class ExplosionBurst : public Behaviour
{
public:
    struct Burst
    {
        Ref<ParticleSystem> Emitter;
        int Count = 0;
    };
    std::vector<Burst> Bursts;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vel
