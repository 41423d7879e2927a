/*
 * Runs an action after a real-time delay unless it is cancelled first. The constructor and
 * InvokeLater both go through Schedule, which starts a coroutine on the host that shares its
 * cancel mark with this object.
 */
#include "game/shell/DelayedInvoke.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace vel
{

namespace
{

Routine WaitThenRun(double aDelay, std::shared_ptr<bool> aCancelled, std::function<void()> aAction)
{
    co_await WaitForRealSeconds{aDelay};
    if (!*aCancelled && aAction)
        aAction();
}

} // namespace

DelayedInvoke::DelayedInvoke(Behaviour* aHost, float aDelay, std::function<void()> aAction)
{
    Schedule(aHost, aDelay, std::move(aAction));
}

void DelayedInvoke::InvokeLater(Behaviour* aHost, float aDelay, std::function<void()> aAction)
{
    mState->Cancelled = false;
    Schedule(aHost, aDelay, std::move(aAction));
}

void DelayedInvoke::Cancel()
{
    mState->Cancelled = true;
}

void DelayedInvoke::Schedule(Behaviour* aHost, float aDelay, std::function<void()> aAction)
{
    // With no wait there is nothing to cancel, so the action runs before Schedule returns and
    // needs no host.
    if (aDelay == 0.0f)
    {
        if (aAction)
            aAction();
        return;
    }
    if (aHost == nullptr)
        return;
    // The routine reads the mark at its end, so a cancel after scheduling still holds.
    auto state = mState;
    // Shares ownership of the whole State while pointing at its flag, so the coroutine can still
    // read it after this object is gone.
    auto cancelled = std::shared_ptr<bool>(state, &state->Cancelled);
    aHost->StartCoroutine(WaitThenRun(aDelay, cancelled, std::move(aAction)));
}

} // namespace vel
