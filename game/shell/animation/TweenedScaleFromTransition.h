#pragma once

#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/shell/animation/TransitionSignal.h"

#include <memory>
#include <string>

namespace vel
{

// Puts an object at a scale and brings it back to the scale it had, over a number of runs;
// the curve is named ("easeOutCubic", "linear"). Ends at the scale it had when made.
class TweenedScaleFromTransition
{
public:
    TweenedScaleFromTransition(GameObject* aObject, const Vector3& aFrom, float aTime, float aDelay,
                               int aNumRepeat, std::string aEaseType, Function<void()> aOnComplete,
                               Function<void()> aOnStart);

    Event<>& OnComplete() { return mState->mOnComplete.Handlers(); }
    Event<>& OnStart() { return mState->mOnStart.Handlers(); }

private:
    struct State
    {
        TransitionSignal mOnComplete;
        TransitionSignal mOnStart;
        Ref<GameObject> mWidget;
        Vector3 mInitialScale;
        Vector3 mFromScale;
        int mNumRepeat = 1;
        int mRepeatCount = 0;
        float mDelay = 0.0f;
        float mTime = 0.0f;
        std::string mEaseType;
    };

    static void TweenStep(const std::shared_ptr<State>& aState);

    std::shared_ptr<State> mState;
};

} // namespace vel
