/*
 * Moves a widget's object to a position, at once for very short times and otherwise through
 * TweenMoves::Move. Callbacks and the running mark sit in a State shared with the tween, so they
 * outlive this object if need be.
 */
#include "game/shell/TweenedPositionTransition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shell/TransitionEase.h"
#include "game/shell/TweenMoves.h"

namespace vel
{

TweenedPositionTransition::TweenedPositionTransition(UIRect* aWidget, const Vector3& aTo, float aTime, float aDelay,
                                                     std::function<void()> aOnComplete,
                                                     std::function<void()> aOnStart, int aType, bool aIsLocal)
    : mState(std::make_shared<State>())
{
    if (aOnComplete)
        mState->mOnComplete.Add(std::move(aOnComplete));
    if (aOnStart)
        mState->mOnStart.Add(std::move(aOnStart));
    if (!aWidget)
        return;
    GameObject* object = aWidget->GetGameObject();
    if (aTime < SHORT_TIME)
    {
        TweenMoves::Place(*object->GetTransform(), aTo, aIsLocal);
        mState->mOnComplete.Invoke();
        return;
    }
    // An earlier move on the same object would write the same position as the new one, so it is
    // stopped first.
    TweenManager::Instance().Stop(object, ETweenKind::eMove);
    mState->mRunning = true;
    std::shared_ptr<State> state = mState;
    TweenMoves::Move(*object, aTo, aTime, aDelay, TransitionEase::Widget(aType), aIsLocal,
                     [state] { state->mOnStart.Invoke(); },
                     [state] {
                         // Cleared before the actions run, so they already see the transition as
                         // finished.
                         state->mRunning = false;
                         state->mOnComplete.Invoke();
                     });
}

} // namespace vel
