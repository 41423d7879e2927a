/*
 * Drives a per-frame action through a coroutine on a host behaviour. The coroutine and the object
 * share one State, which is how Cancel reaches a run and how Running sees its end.
 */
#include "game/shell/CoroutineThread.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace vel
{

namespace
{

template <class S>
Routine RunTicks(std::shared_ptr<S> aState, float aRunTime, std::function<void()> aAction,
                 std::function<void()> aOnLastTick)
{
    aState->Cancelled = false;
    aState->Running = true;
    for (;;)
    {
        if (aAction)
            aAction();
        co_await NextFrame{};
        if (aState->Cancelled)
            co_return;
        // With a run time of 1 s and frames of 0.4 s the clock reads 0.4, 0.8 and 1.2: the action
        // runs three times, the first before any wait.
        aState->Clock += Time::UnscaledDeltaTime();
        if (aState->Clock >= aRunTime)
            break;
    }
    co_await NextFrame{};
    aState->Running = false;
    // Checked again because a Cancel may come during the last wait.
    if (!aState->Cancelled && aOnLastTick)
        aOnLastTick();
}

} // namespace

void CoroutineThread::Tick(Behaviour* aBehaviour, float aRunTime, std::function<void()> aAction,
                           std::function<void()> aOnLastTick)
{
    if (aBehaviour == nullptr)
        return;
    mState = std::make_shared<State>();
    mHost = aBehaviour;
    mHandle = aBehaviour->StartCoroutine(RunTicks(mState, aRunTime, std::move(aAction), std::move(aOnLastTick)));
}

void CoroutineThread::Cancel()
{
    if (!mState)
        return;
    mState->Cancelled = true;
    mState->Running = false;
    if (Behaviour* host = mHost.Get(); host && mHandle)
        host->StopCoroutine(mHandle);
    mHandle = {};
}

bool CoroutineThread::Running() const
{
    return mState && mState->Running && mHost.Get() != nullptr;
}

} // namespace vel
