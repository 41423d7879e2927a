/*
 * Refires a list of particle emitters on enable, clearing old particles first so a quick restart
 * doesn't stack two blasts; unset emitters are skipped.
 */
#include "game/vehicle/look/ExplosionBurst.h"

namespace vel
{

void ExplosionBurst::OnEnable()
{
    for (const Burst& burst : Bursts)
        if (ParticleSystem* emitter = burst.Emitter.Get())
        {
            emitter->Clear();
            emitter->Emit(burst.Count);
        }
}

void ExplosionBurst::OnDisable()
{
    for (const Burst& burst : Bursts)
        if (ParticleSystem* emitter = burst.Emitter.Get())
            emitter->Clear();
}

} // namespace vel
