#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"

#include <cstdint>
#include <memory>

namespace vel
{

// Calls an action once after a delay in real seconds, as a routine on a host component
// (so the call dies with that component). A delay of exactly 0 calls at once.
// Cancel() cancels every call of this handle still waiting, for good: a later
// InvokeLater on the same handle schedules only its own call.
class DelayedInvoke
{
public:
    DelayedInvoke();
    DelayedInvoke(Behaviour& aComponent, float aDelay, Function<void()> aAction);

    void InvokeLater(Behaviour& aComponent, float aDelay, Function<void()> aAction);

    template <class TAction, class... TArgs>
    requires(sizeof...(TArgs) >= 1 && sizeof...(TArgs) <= 4) void InvokeLater(Behaviour& aComponent,
                                                                              float aDelay, TAction aAction,
                                                                              TArgs... aArgs)
    {
        Function<void(TArgs...)> action(std::move(aAction));
        if (!action)
            return;
        InvokeLater(aComponent, aDelay, [action, ... args = std::move(aArgs)] { action(args...); });
    }

    void Cancel();

    static DelayedInvoke GetNewInstance() { return DelayedInvoke(); }

private:
    struct State
    {
        uint64_t mNextCall = 0;
        uint64_t mCancelledBelow = 0;
    };

    static Routine Wait(float aDelay, std::shared_ptr<State> aState, uint64_t aCall,
                        Function<void()> aAction);

    std::shared_ptr<State> mState;
};

} // namespace vel
