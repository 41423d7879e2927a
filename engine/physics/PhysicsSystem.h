#pragma once

#include "engine/core/Engine.h"

namespace vel
{

// The collision world's part of the frame loop: trigger events at every fixed step.
class PhysicsSystem final : public IEngineSystemInterface
{
public:
    // Adds the system to the engine unless it is there already. The first collider calls it, so
    // triggers work without the app having to remember.
    static void Ensure();

    void OnFixedStep() override;
    // A fresh engine starts with no trigger pairs and no ignored layer pairs.
    void OnShutdown() override;
};

} // namespace vel
