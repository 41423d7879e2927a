#pragma once

#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/TransitionSignal.h"
#include "game/shell/time/DelayedInvoke.h"

#include <memory>
#include <optional>
#include <string>

namespace vel
{

// One fade of a widget's alpha in real time, started by the constructor. A fade shorter
// than 0.03 s completes at once (or after its delay, when that is above 0.03 s).
// The handle may be dropped; the fade runs on.
class TweenedFadeTransition
{
public:
    static constexpr float SHORT_TIME = 0.03f;

    TweenedFadeTransition(UIRect* aWidget, float aFrom, float aTo, float aTime, float aDelay,
                          Function<void()> aOnComplete);

    Event<>& OnComplete() { return mState->mOnComplete.Handlers(); }
    // Stops a running fade where it is; raises nothing.
    void Cancel();
    bool IsRunning() const { return mState->mRunning; }
    int Id() const { return mState->mId; }
    std::string Name() const { return std::to_string(mState->mId); }

private:
    struct State
    {
        int mId = -1;
        TransitionSignal mOnComplete;
        std::optional<DelayedInvoke> mDelayedInvoke;
        Ref<UIRect> mWidget;
        bool mRunning = false;
    };

    static inline int sId = 0;
    std::shared_ptr<State> mState;
};

} // namespace vel
