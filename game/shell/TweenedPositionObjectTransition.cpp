/*
 * Moves an object to a position in local or world space, either at once or as a tween, and reports
 * through start and completion actions. The actions are stored in a shared State before the object
 * is checked or moved, and the tween's callbacks keep that State alive.
 */
#include "game/shell/TweenedPositionObjectTransition.h"

#include "engine/tween/Tween.h"
#include "game/shell/TransitionEase.h"

namespace vel
{

TweenedPositionObjectTransition::TweenedPositionObjectTransition(GameObject* aObject, const Vector3& aTo,
                                                                 float aTime, float aDelay,
                                                                 std::function<void()> aOnComplete,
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
    // Too short to animate: the object is placed immediately without waiting for aDelay, and the
    // completion actions run inside the constructor. The start actions are not invoked on this
    // path.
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
    settings.mEase = TransitionEase::Object(aType);
    settings.mOnStart = [state] { state->mOnStart.Invoke(); };
    settings.mOnComplete = [state] { state->mOnComplete.Invoke(); };
    Tween::MoveTo(aObject, aTo, settings, aIsLocal);
}

} // namespace vel
