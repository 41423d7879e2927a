#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vel
{

class Animator;

// Animated scenery that plays only while its renderer is seen: it stops and switches off its
// animators at creation, when switched off and when out of every camera's view, and starts
// them again at a fresh random phase, shared by all of them, when it comes into view.
class AnimatorRandomDelay : public Behaviour
{
public:
    // Scene value.
    std::vector<Ref<Animator>> animators;

    void Awake() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    bool Started() const { return mStarted; }

private:
    void StopAll();

    bool mStarted = false;
};

} // namespace vel
