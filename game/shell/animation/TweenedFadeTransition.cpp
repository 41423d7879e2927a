/*
 * Fades a widget's alpha from one value to another, through a named tween or, for a very short
 * time, by a single jump. The callbacks share ownership of State, which is what lets the fade
 * outlive its handle.
 */
#include "game/shell/animation/TweenedFadeTransition.h"

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace vel
{

TweenedFadeTransition::TweenedFadeTransition(UIRect* aWidget, float aFrom, float aTo, float aTime,
                                             float aDelay, Function<void()> aOnComplete)
    : mState(std::allocate_shared<State>(BlockPoolAllocator<State>()))
{
    if (aOnComplete)
        mState->mOnComplete.Set(std::move(aOnComplete));
    if (!aWidget)
        return;
    mState->mId = sId++;
    mState->mWidget = aWidget;
    aWidget->SetAlpha(aFrom);
    // Set before either path below, because finish may run inside this constructor and has to be
    // the last to write it.
    mState->mRunning = true;

    std::shared_ptr<State> state = mState;
    auto finish = [state, aTo]
    {
        if (UIRect* widget = state->mWidget.Get())
            widget->SetAlpha(aTo);
        state->mRunning = false;
        state->mOnComplete.Invoke();
    };
    if (aTime < SHORT_TIME)
    {
        // With a time of 0, a delay of 0.5 waits and then jumps, while a delay of 0.02 jumps at
        // once.
        if (aDelay > SHORT_TIME)
            mState->mDelayedInvoke.emplace(*aWidget, aDelay, finish);
        else
            finish();
        return;
    }

    TweenSettings settings;
    settings.mTime = aTime;
    settings.mDelay = aDelay;
    settings.mName = Name();
    settings.mOnComplete = [state]
    {
        state->mRunning = false;
        state->mOnComplete.Invoke();
    };
    Ref<UIRect> widget(aWidget);
    Tween::Value(aWidget->GetGameObject(), aFrom, aTo, settings,
                 [widget](float aAlpha)
                 {
                     if (UIRect* live = widget.Get())
                         live->SetAlpha(aAlpha);
                 });
}

void TweenedFadeTransition::Cancel()
{
    if (!mState->mRunning)
        return;
    Tween::StopByName(Name());
    // A short fade waiting out its delay has no tween to stop by name; its pending call is
    // cancelled instead.
    if (mState->mDelayedInvoke)
        mState->mDelayedInvoke->Cancel();
}

} // namespace vel
