/*
 * Starts and stops a list of animators as a group, with mStarted recording which state the group
 * is in. OnBecameVisible is the one way in, and the other three events all end in StopAll, which
 * makes the next appearance draw a new phase.
 */
#include "game/world/environment/AnimatorRandomDelay.h"

#include "engine/core/Animator.h"
#include "engine/math/Random.h"

namespace vel
{

namespace
{

// Its own sequence, so scenery never shifts the race's draws.
Random& Phases()
{
    static Random sRandom(0xa11au);
    return sRandom;
}

} // namespace

void AnimatorRandomDelay::Awake()
{
    StopAll();
}

void AnimatorRandomDelay::OnDisable()
{
    StopAll();
}

void AnimatorRandomDelay::OnBecameInvisible()
{
    StopAll();
}

void AnimatorRandomDelay::OnBecameVisible()
{
    // A second visible event while already playing changes nothing, so the running animation
    // doesn't jump to another phase.
    if (mStarted || !IsActiveAndEnabled())
        return;
    mStarted = true;
    const float phase = Phases().Value();
    for (const Ref<Animator>& entry : animators)
        if (Animator* animator = entry.Get())
        {
            animator->SetEnabled(true);
            animator->Play(animator->FirstClipName(), 0, phase);
        }
}

void AnimatorRandomDelay::StopAll()
{
    // Null entries are skipped here and at the start.
    for (const Ref<Animator>& entry : animators)
        if (Animator* animator = entry.Get())
        {
            animator->Stop();
            animator->SetEnabled(false);
        }
    mStarted = false;
}

} // namespace vel
