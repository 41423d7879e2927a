#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vel
{

class Behaviour;

// Runs an action every frame for a run time in unscaled seconds, then an end action one
// frame later. Cancel stops it without the end action.
class CoroutineThread
{
public:
    void Tick(Behaviour* aBehaviour, float aRunTime, std::function<void()> aAction,
              std::function<void()> aOnLastTick);
    void Cancel();
    bool Running() const;

private:
    struct State
    {
        bool Cancelled = false;
        bool Running = false;
        float Clock = 0.0f;
    };
    Ref<Behaviour> mHost;
    RoutineHandle mHandle;
    std::shared_ptr<State> mState;
};

} // namespace vel
