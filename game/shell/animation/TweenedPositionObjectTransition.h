#pragma once

#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/shell/animation/TransitionSignal.h"

#include <memory>

namespace vel
{

// One move of any scene object in real time; shorter than 0.05 s it lands at once.
// Unlike the widget move it leaves the object's other moves running.
class TweenedPositionObjectTransition
{
public:
    static constexpr float SHORT_TIME = 0.05f;

    TweenedPositionObjectTransition(GameObject* aObject, const Vector3& aTo, float aTime, float aDelay,
                                    Function<void()> aOnComplete, Function<void()> aOnStart, int aType,
                                    bool aIsLocal);

    Event<>& OnComplete() { return mState->mOnComplete.Handlers(); }
    Event<>& OnStart() { return mState->mOnStart.Handlers(); }

private:
    struct State
    {
        TransitionSignal mOnComplete;
        TransitionSignal mOnStart;
    };

    std::shared_ptr<State> mState;
};

} // namespace vel
