#pragma once

#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/shell/animation/TransitionSignal.h"

#include <memory>

namespace vel
{

// Scales an object to a target over a number of runs; OnStart once, OnComplete after the
// last run. It stops the object's scale tweens first; shorter than 0.03 s it completes at once.
class TweenedScaleToTransition
{
public:
    static constexpr float SHORT_TIME = 0.03f;

    TweenedScaleToTransition(GameObject* aObject, const Vector3& aTo, float aTime, float aDelay,
                             int aNumRepeat, int aType, Function<void()> aOnComplete,
                             Function<void()> aOnStart);

    Event<>& OnComplete() { return mState->mOnComplete.Handlers(); }
    Event<>& OnStart() { return mState->mOnStart.Handlers(); }

private:
    struct State
    {
        TransitionSignal mOnComplete;
        TransitionSignal mOnStart;
        Ref<GameObject> mWidget;
        Vector3 mToScale;
        int mNumRepeat = 1;
        int mRepeatCount = 0;
        float mDelay = 0.0f;
        float mTime = 0.0f;
        int mType = 0;
    };

    static void TweenStep(const std::shared_ptr<State>& aState);
    static void Completion(State& aState);

    std::shared_ptr<State> mState;
};

} // namespace vel
