/*
 * Fades a widget's alpha from one value to another and then invokes the completion actions. The
 * start alpha is applied at once, even when a delay follows. A very short fade becomes a single
 * jump to the end alpha, while a longer one is a named value tween. The callbacks share State with
 * this object, so they stay valid if the transition object goes first.
 */
#include "game/shell/TweenedFadeTransition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace vel
{

TweenedFadeTransition::TweenedFadeTransition(UIRect* aWidget, float aFrom, float aTo, float aTime, float aDelay,
                                             std::function<void()> aOnComplete)
    : mState(std::make_shared<State>())
{
    if (aOnComplete)
        mState->mOnComplete.Add(std::move(aOnComplete));
    if (!aWidget)
        return;
    mState->mId = sId++;
    mState->mWidget = aWidget;
    aWidget->SetAlpha(aFrom);
    mState->mRunning = true;

    std::shared_ptr<State> state = mState;
    // Used only by the short path; the tween below has its own completion, which leaves the alpha
    // to mApply.
    auto finish = [state, aTo] {
        if (UIRect* widget = state->mWidget.Get())
            widget->SetAlpha(aTo);
        state->mRunning = false;
        state->mOnComplete.Invoke();
    };
    // The delay is kept only if it is itself longer than SHORT_TIME; otherwise the jump happens
    // inside the constructor.
    if (aTime < SHORT_TIME)
    {
        if (aDelay > SHORT_TIME)
            mState->mDelayedInvoke.emplace(*aWidget, aDelay, finish);
        else
            finish();
        return;
    }

    TweenRecord record;
    record.mKind = ETweenKind::eValue;
    record.mTarget = aWidget->GetGameObject();
    Ref<UIRect> widget(aWidget);
    record.mTargetAlive = [widget] { return widget.Get() != nullptr; };
    record.mApply = [widget, aFrom, aTo](float aT) {
        if (UIRect* live = widget.Get())
            live->SetAlpha(aFrom + (aTo - aFrom) * aT);
    };
    record.mSettings.mTime = aTime;
    record.mSettings.mDelay = aDelay;
    record.mSettings.mEase = EEase::eExpoOut;
    record.mSettings.mName = Name();
    record.mSettings.mOnComplete = [state] {
        state->mRunning = false;
        state->mOnComplete.Invoke();
    };
    TweenManager::Instance().Start(std::move(record));
}

void TweenedFadeTransition::Cancel()
{
    if (!mState->mRunning)
        return;
    TweenManager::Instance().StopByName(Name());
    if (mState->mDelayedInvoke)
        mState->mDelayedInvoke->Cancel();
}

} // namespace vel
