/*
 * Ties the collision world to the engine: Ensure adds the system once, fixed steps drive the
 * trigger events and shutdown resets the world.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

#include <memory>

namespace vel
{

void PhysicsSystem::Ensure()
{
    Engine& engine = Engine::Instance();
    if (!engine.GetSystem<PhysicsSystem>())
        engine.AddSystem(std::make_shared<PhysicsSystem>());
}

void PhysicsSystem::OnFixedStep()
{
    PhysicsWorld::Instance().StepTriggers();
}

void PhysicsSystem::OnShutdown()
{
    PhysicsWorld::Instance().Reset();
}

} // namespace vel
