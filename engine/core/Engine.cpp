#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
// More fixed steps than this in one frame would only dig a slow frame deeper.
constexpr int MAX_FIXED_STEPS = 10;
} // namespace

Engine& Engine::Instance()
{
    static Engine sEngine;
    return sEngine;
}

void Engine::AddSystem(std::shared_ptr<IEngineSystemInterface> aSystem)
{
    if (aSystem)
        mSystems.push_back(std::move(aSystem));
}

void Engine::RemoveSystem(const IEngineSystemInterface* aSystem)
{
    mSystems.erase(std::remove_if(mSystems.begin(), mSystems.end(),
                                  [aSystem](const auto& aEntry) { return aEntry.get() == aSystem; }),
                   mSystems.end());
}

void Engine::Step(double aUnscaledDelta)
{
    World& world = World::Instance();
    // The frame runs over the systems as they were at its start (one may add or remove
    // another); the list's storage is kept for the next frame. A step inside a step copies.
    std::vector<std::shared_ptr<IEngineSystemInterface>> nested;
    std::vector<std::shared_ptr<IEngineSystemInterface>>& systems = mStepping ? nested : mFrameSystems;
    systems.assign(mSystems.begin(), mSystems.end());
    const bool outer = !mStepping;
    mStepping = true;

    for (const auto& system : systems)
        system->OnBeginFrame();

    Time::BeginFrame(aUnscaledDelta);

    mFixedAccumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    int steps = 0;
    while (mFixedAccumulator >= fixed && steps < MAX_FIXED_STEPS)
    {
        Time::BeginFixedStep();
        world.RunFixedUpdate();
        for (const auto& system : systems)
            system->OnFixedStep();
        Time::EndFixedStep();
        mFixedAccumulator -= fixed;
        ++steps;
    }
    if (steps == MAX_FIXED_STEPS)
        mFixedAccumulator = std::min(mFixedAccumulator, fixed);

    SceneManager::Tick();
    world.RunStartAndUpdate();
    world.RunRoutines();
    world.RunLateUpdate();

    for (const auto& system : systems)
        system->OnRender();
    for (const auto& system : systems)
        system->OnEndFrame();

    world.FlushDestroyed();
    if (outer)
    {
        mStepping = false;
        mFrameSystems.clear();
    }
}

void Engine::ApplicationPause(bool aPaused)
{
    World::Instance().BroadcastApplicationPause(aPaused);
}

void Engine::Shutdown()
{
    World::Instance().BroadcastApplicationQuit();
    // Objects first: their teardown may still release what the systems hold for them.
    SceneManager::Reset();
    const auto systems = mSystems;
    for (const auto& system : systems)
        system->OnShutdown();
    mSystems.clear();
    Time::Reset();
    mFixedAccumulator = 0.0;
    mQuitRequested = false;
}

} // namespace vel
