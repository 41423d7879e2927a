#include "game/shell/TweenedPositionObjectTransition.h"

#include "game/shell/TransitionEase.h"
#include "game/shell/TweenMoves.h"

namespace vel
{

TweenedPositionObjectTransition::TweenedPositionObjectTransition(GameObject* aObject, const Vector3& aTo, float aTime,
                                                                 float aDelay, std::function<void()> aOnComplete,
                                                                 std::function<void()> aOnStart, int aType,
                                                                 bool aIsLocal)
    : mState(std::make_shared<State>())
{
    if (aOnComplete)
        mState->mOnComplete.Add(std::move(aOnComplete));
    if (aOnStart)
        mState->mOnStart.Add(std::move(aOnStart));
    if (!aObject)
        return;
    if (aTime < SHORT_TIME)
    {
        TweenMoves::Place(*aObject->GetTransform(), aTo, aIsLocal);
        mState->mOnComplete.Invoke();
        return;
    }
    std::shared_ptr<State> state = mState;
    TweenMoves::Move(*aObject, aTo, aTime, aDelay, TransitionEase::Object(aType), aIsLocal,
                     [state] { state->mOnStart.Invoke(); }, [state] { state->mOnComplete.Invoke(); });
}

} // namespace vel
