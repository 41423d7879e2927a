/*
 * Moves a scene object to a local or world position, by a tween or, for a very short time, by
 * setting it directly. The tween's callbacks hold State, so handlers added through the handle
 * after construction are still reached.
 */
#include "game/shell/animation/TweenedPositionObjectTransition.h"

#include "engine/core/BlockPool.h"
#include "engine/tween/Tween.h"
#include "game/shell/animation/TransitionEase.h"

namespace vel
{

TweenedPositionObjectTransition::TweenedPositionObjectTransition(GameObject* aObject, const Vector3& aTo,
                                                                 float aTime, float aDelay,
                                                                 Function<void()> aOnComplete,
                                                                 Function<void()> aOnStart, int aType,
                                                                 bool aIsLocal)
    : mState(std::allocate_shared<State>(BlockPoolAllocator<State>()))
{
    if (aOnComplete)
        mState->mOnComplete.Set(std::move(aOnComplete));
    if (aOnStart)
        mState->mOnStart.Set(std::move(aOnStart));
    if (!aObject)
        return;
    // This path ignores the delay and does not raise the start signal. Completion is raised before
    // the constructor returns, so only aOnComplete can hear it.
    if (aTime < SHORT_TIME)
    {
        if (aIsLocal)
            aObject->GetTransform()->SetLocalPosition(aTo);
        else
            aObject->GetTransform()->SetPosition(aTo);
        mState->mOnComplete.Invoke();
        return;
    }
    std::shared_ptr<State> state = mState;
    TweenSettings settings;
    settings.mTime = aTime;
    settings.mDelay = aDelay;
    // Object and Widget read the same number differently: 0 is linear here but cubic in-out for a
    // widget move.
    settings.mEase = TransitionEase::Object(aType);
    settings.mOnStart = [state] { state->mOnStart.Invoke(); };
    settings.mOnComplete = [state] { state->mOnComplete.Invoke(); };
    Tween::MoveTo(aObject, aTo, settings, aIsLocal);
}

} // namespace vel
