/*
 * Plays a scale tween from a given scale a number of times, then sets the object back to the scale
 * it had at construction. The constructor fills a shared State and TweenStep starts one run, whose
 * completion either starts the next or ends the chain. The tween callbacks keep State alive, so
 * the handle may be dropped.
 */
#include "game/shell/animation/TweenedScaleFromTransition.h"

#include "engine/core/BlockPool.h"
#include "engine/tween/Tween.h"

namespace vel
{

TweenedScaleFromTransition::TweenedScaleFromTransition(GameObject* aObject, const Vector3& aFrom, float aTime,
                                                       float aDelay, int aNumRepeat, std::string aEaseType,
                                                       Function<void()> aOnComplete,
                                                       Function<void()> aOnStart)
    : mState(std::allocate_shared<State>(BlockPoolAllocator<State>()))
{
    if (aOnComplete)
        mState->mOnComplete.Set(std::move(aOnComplete));
    if (aOnStart)
        mState->mOnStart.Set(std::move(aOnStart));
    if (aObject)
    {
        Tween::Stop(aObject, ETweenKind::eScale);
        mState->mInitialScale = aObject->GetTransform()->LocalScale();
    }
    mState->mWidget = aObject;
    mState->mFromScale = aFrom;
    mState->mNumRepeat = aNumRepeat;
    mState->mDelay = aDelay;
    mState->mTime = aTime;
    mState->mEaseType = std::move(aEaseType);
    // Only this object's tweens are counted, so scaling elsewhere does not hold it back, unlike
    // TweenedPunchScaleTransition.
    if (aObject && Tween::Count(aObject, ETweenKind::eScale) == 0)
        TweenStep(mState);
}

void TweenedScaleFromTransition::TweenStep(const std::shared_ptr<State>& aState)
{
    GameObject* object = aState->mWidget.Get();
    // If the object is gone between runs, the chain ends here without raising completion.
    if (!object)
        return;
    Function<void()> onStart;
    if (!aState->mOnStart.Empty())
        onStart = [aState] { aState->mOnStart.Invoke(); };
    Function<void()> onEnd;
    // With mNumRepeat 2 the first run sees 2 and chains on, the second sees 1 and finishes.
    if (aState->mNumRepeat - aState->mRepeatCount < 2)
        onEnd = [aState]
        {
            aState->mOnComplete.Invoke();
            // Done after the handlers, so the recorded scale wins over one they set.
            if (GameObject* live = aState->mWidget.Get())
                live->GetTransform()->SetLocalScale(aState->mInitialScale);
        };
    else
        onEnd = [aState]
        {
            // Must be raised before the next step, which reads it to tell whether its run is the
            // last.
            ++aState->mRepeatCount;
            TweenStep(aState);
        };
    TweenSettings settings;
    settings.mTime = aState->mTime;
    settings.mDelay = aState->mDelay;
    settings.mEase = Ease::FromName(aState->mEaseType, EEase::eExpoOut);
    settings.mName = "Scale";
    // Attached to each run, so the start signal can be raised several times, while completion
    // comes once, after the last run.
    settings.mOnStart = std::move(onStart);
    settings.mOnComplete = std::move(onEnd);
    Tween::ScaleFrom(object, aState->mFromScale, settings);
}

} // namespace vel
