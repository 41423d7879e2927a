/*
 * Runs an action after a real-time delay through a coroutine on a host component. Each waiting
 * call has a number, and the State shared with the handle tells it on waking whether it was
 * cancelled.
 */
#include "game/shell/time/DelayedInvoke.h"

#include "engine/core/BlockPool.h"

namespace vel
{

DelayedInvoke::DelayedInvoke() : mState(std::allocate_shared<State>(BlockPoolAllocator<State>())) {}

DelayedInvoke::DelayedInvoke(Behaviour& aComponent, float aDelay, Function<void()> aAction) : DelayedInvoke()
{
    InvokeLater(aComponent, aDelay, std::move(aAction));
}

void DelayedInvoke::InvokeLater(Behaviour& aComponent, float aDelay, Function<void()> aAction)
{
    if (!aAction)
        return;
    if (aDelay == 0.0f)
    {
        // Runs before InvokeLater returns and takes no number, so Cancel has no effect on it.
        aAction();
        return;
    }
    const uint64_t call = mState->mNextCall++;
    aComponent.StartCoroutine(Wait(aDelay, mState, call, std::move(aAction)));
}

void DelayedInvoke::Cancel()
{
    // With calls 0 and 1 waiting the bound becomes 2: both are dropped on waking, while the next
    // call, number 2, passes.
    mState->mCancelledBelow = mState->mNextCall;
}

Routine DelayedInvoke::Wait(float aDelay, std::shared_ptr<State> aState, uint64_t aCall,
                            Function<void()> aAction)
{
    co_await WaitForRealSeconds{aDelay};
    if (aCall >= aState->mCancelledBelow)
        aAction();
}

} // namespace vel
