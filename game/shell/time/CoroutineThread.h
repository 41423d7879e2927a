#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/Ref.h"

#include <memory>

namespace vel
{

// Runs an action every frame (or every interval) for a run time in unscaled seconds,
// then, one wait later, an end action. Cancel stops it without the end action.
class CoroutineThread
{
public:
    CoroutineThread();

    static CoroutineThread GetNewInstance() { return CoroutineThread(); }

    void Tick(Behaviour& aComponent, float aRunTime, Function<void()> aAction, Function<void()> aOnLastTick);
    void TickWithDelta(Behaviour& aComponent, float aRunTime, float aDelta, Function<void()> aAction,
                       Function<void()> aOnLastTick);
    void Cancel();
    bool IsRunning() const { return mState->mIsRunning; }

private:
    struct State
    {
        float mRunTime = 0.0f;
        bool mCancelled = false;
        bool mIsRunning = false;
        float mTargetDeltaTime = -1.0f;
        Ref<Behaviour> mBehaviour;
        RoutineHandle mRoutine;
    };

    static Routine Run(std::shared_ptr<State> aState, float aRunTime, Function<void()> aAction,
                       Function<void()> aOnLastTick);

    std::shared_ptr<State> mState;
};

} // namespace vel
