/*
 * Moves a widget to a local or world position, by a tween or by setting it directly when the time
 * is very short. State is shared with the tween's callbacks, so the signals and the running flag
 * work even after the handle is gone.
 */
#include "game/shell/animation/TweenedPositionTransition.h"

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/shell/animation/TransitionEase.h"

namespace vel
{

TweenedPositionTransition::TweenedPositionTransition(UIRect* aWidget, const Vector3& aTo, float aTime,
                                                     float aDelay, Function<void()> aOnComplete,
                                                     Function<void()> aOnStart, int aType, bool aIsLocal)
    : mState(std::allocate_shared<State>(BlockPoolAllocator<State>()))
{
    if (aOnComplete)
        mState->mOnComplete.Set(std::move(aOnComplete));
    if (aOnStart)
        mState->mOnStart.Set(std::move(aOnStart));
    if (!aWidget)
        return;
    GameObject* object = aWidget->GetGameObject();
    if (aTime < SHORT_TIME)
    {
        if (aIsLocal)
            object->GetTransform()->SetLocalPosition(aTo);
        else
            object->GetTransform()->SetPosition(aTo);
        // Raised inside the constructor, with mRunning still false and no start signal; handlers
        // added through OnComplete come too late for it.
        mState->mOnComplete.Invoke();
        return;
    }
    // Two moves on one object would both write its position, so the older one is stopped before
    // the new one starts.
    Tween::Stop(object, ETweenKind::eMove);
    mState->mRunning = true;
    std::shared_ptr<State> state = mState;
    TweenSettings settings;
    settings.mTime = aTime;
    settings.mDelay = aDelay;
    settings.mEase = TransitionEase::Widget(aType);
    settings.mOnStart = [state] { state->mOnStart.Invoke(); };
    settings.mOnComplete = [state]
    {
        // Cleared first, so that completion handlers already see IsRunning as false.
        state->mRunning = false;
        state->mOnComplete.Invoke();
    };
    Tween::MoveTo(object, aTo, settings, aIsLocal);
}

} // namespace vel
