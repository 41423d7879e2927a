#pragma once

#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/TransitionSignal.h"

#include <memory>
#include <string>

namespace vel
{

// A springy punch of a widget's scale by an amount, over a number of runs. It starts only
// while no scale tween runs anywhere.
class TweenedPunchScaleTransition
{
public:
    TweenedPunchScaleTransition(UIRect* aWidget, const Vector3& aAmount, float aTime, float aDelay,
                                int aNumRepeat, Function<void()> aOnComplete);

    Event<>& OnComplete() { return mState->mOnComplete.Handlers(); }
    void Cancel();
    bool IsRunning() const { return mState->mRunning; }

private:
    struct State
    {
        TransitionSignal mOnComplete;
        Ref<UIRect> mWidget;
        Vector3 mAmount;
        Vector3 mInitialScale;
        int mNumRepeat = 1;
        int mRepeatCount = 0;
        float mDelay = 0.0f;
        float mTime = 0.0f;
        int mId = -1;
        bool mRunning = false;
    };

    static void TweenStep(const std::shared_ptr<State>& aState);

    static inline int sId = 0;
    std::shared_ptr<State> mState;
};

} // namespace vel
