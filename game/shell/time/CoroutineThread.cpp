/*
 * Repeats an action in a coroutine on a host component until the summed unscaled frame time
 * reaches the run time, then waits once more and calls the end action. Tick is TickWithDelta with
 * a negative interval, which selects a wait of one frame. Handle and routine share one State, so
 * the routine keeps its data if the handle goes away, and Cancel finds the host and the routine
 * there.
 */
#include "game/shell/time/CoroutineThread.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Time.h"

namespace vel
{
// From the block pool: an offer's timer starts a fresh one each time it is shown.
CoroutineThread::CoroutineThread() : mState(std::allocate_shared<State>(BlockPoolAllocator<State>())) {}

void CoroutineThread::Tick(Behaviour& aComponent, float aRunTime, Function<void()> aAction,
                           Function<void()> aOnLastTick)
{
    TickWithDelta(aComponent, aRunTime, -1.0f, std::move(aAction), std::move(aOnLastTick));
}

void CoroutineThread::TickWithDelta(Behaviour& aComponent, float aRunTime, float aDelta,
                                    Function<void()> aAction, Function<void()> aOnLastTick)
{
    mState->mRunTime = 0.0f;
    mState->mTargetDeltaTime = aDelta;
    mState->mBehaviour = Ref<Behaviour>(&aComponent);
    mState->mRoutine =
        aComponent.StartCoroutine(Run(mState, aRunTime, std::move(aAction), std::move(aOnLastTick)));
}

void CoroutineThread::Cancel()
{
    mState->mCancelled = true;
    if (Behaviour* host = mState->mBehaviour.Get())
        host->StopCoroutine(mState->mRoutine);
}

Routine CoroutineThread::Run(std::shared_ptr<State> aState, float aRunTime, Function<void()> aAction,
                             Function<void()> aOnLastTick)
{
    aState->mCancelled = false;
    for (;;)
    {
        // The action comes before the first wait and the time check, so a run time of 0 still
        // calls it once.
        if (aAction)
            aAction();
        aState->mIsRunning = true;
        aState->mRunTime += Time::UnscaledDeltaTime();
        if (aState->mTargetDeltaTime > 0.0f)
            co_await WaitForRealSeconds{aState->mTargetDeltaTime};
        else
            co_await NextFrame{};
        // With a run time of 0.05 and frames of 0.02 the sum goes 0.02, 0.04, 0.06, so the action
        // is called three times.
        if (aRunTime <= aState->mRunTime || aState->mCancelled)
            break;
    }
    if (aState->mTargetDeltaTime > 0.0f)
        co_await WaitForRealSeconds{aState->mTargetDeltaTime};
    else
        co_await NextFrame{};
    if (aOnLastTick)
        aOnLastTick();
    aState->mIsRunning = false;
}

} // namespace vel
