#pragma once

#include "engine/core/Function.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/TransitionSignal.h"

#include <memory>

namespace vel
{

// One move of a widget to a position in real time. It first stops the widget's running
// moves; a move shorter than 0.03 s lands at once, whatever its delay.
class TweenedPositionTransition
{
public:
    static constexpr float SHORT_TIME = 0.03f;

    TweenedPositionTransition(UIRect* aWidget, const Vector3& aTo, float aTime, float aDelay,
                              Function<void()> aOnComplete, Function<void()> aOnStart, int aType,
                              bool aIsLocal);

    Event<>& OnComplete() { return mState->mOnComplete.Handlers(); }
    Event<>& OnStart() { return mState->mOnStart.Handlers(); }
    bool IsRunning() const { return mState->mRunning; }

private:
    struct State
    {
        TransitionSignal mOnComplete;
        TransitionSignal mOnStart;
        bool mRunning = false;
    };

    std::shared_ptr<State> mState;
};

} // namespace vel
