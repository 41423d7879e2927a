/*
 * Runs a scale tween on one object as a chain of steps that share one heap state. The constructor
 * fills the state and starts TweenStep; the end callback of a run either starts the next step or,
 * on the last run, calls Completion. The callbacks hold the shared state, so the chain does not
 * depend on the transition object staying alive.
 */
#include "game/shell/animation/TweenedScaleToTransition.h"

#include "engine/core/BlockPool.h"
#include "engine/tween/Tween.h"
#include "game/shell/animation/TransitionEase.h"

namespace vel
{

TweenedScaleToTransition::TweenedScaleToTransition(GameObject* aObject, const Vector3& aTo, float aTime,
                                                   float aDelay, int aNumRepeat, int aType,
                                                   Function<void()> aOnComplete, Function<void()> aOnStart)
    : mState(std::allocate_shared<State>(BlockPoolAllocator<State>()))
{
    // Handlers go in before the first step, since a short single run invokes both signals inside
    // the constructor.
    if (aOnComplete)
        mState->mOnComplete.Set(std::move(aOnComplete));
    if (aOnStart)
        mState->mOnStart.Set(std::move(aOnStart));
    if (aObject)
        Tween::Stop(aObject, ETweenKind::eScale);
    mState->mWidget = aObject;
    mState->mToScale = aTo;
    mState->mNumRepeat = aNumRepeat;
    mState->mDelay = aDelay;
    mState->mTime = aTime;
    mState->mType = aType;
    if (aObject && Tween::Count(aObject, ETweenKind::eScale) == 0)
        TweenStep(mState);
}

void TweenedScaleToTransition::Completion(State& aState)
{
    if (GameObject* object = aState.mWidget.Get())
        object->GetTransform()->SetLocalScale(aState.mToScale);
    aState.mOnComplete.Invoke();
}

void TweenedScaleToTransition::TweenStep(const std::shared_ptr<State>& aState)
{
    GameObject* object = aState->mWidget.Get();
    if (!object)
        return;
    const bool firstRun = aState->mRepeatCount == 0;
    // mRepeatCount holds the finished runs: with mNumRepeat 3 it is 2 on the last step, where 3 -
    // 2 > 1 is false. An mNumRepeat of 0 or 1 gives one run.
    const bool repeats = aState->mNumRepeat - aState->mRepeatCount > 1;
    if (!repeats && aState->mTime < SHORT_TIME)
    {
        if (firstRun)
            aState->mOnStart.Invoke();
        Completion(*aState);
        return;
    }
    Function<void()> onStart;
    if (firstRun)
        onStart = [aState] { aState->mOnStart.Invoke(); };
    Function<void()> onEnd;
    if (repeats)
        onEnd = [aState]
        {
            if (GameObject* live = aState->mWidget.Get())
                live->GetTransform()->SetLocalScale(aState->mToScale);
            // The count goes up before the next step, which reads it to skip OnStart and to detect
            // the last run.
            ++aState->mRepeatCount;
            TweenStep(aState);
        };
    else
        onEnd = [aState] { Completion(*aState); };
    TweenSettings settings;
    settings.mTime = aState->mTime;
    settings.mDelay = aState->mDelay;
    settings.mEase = TransitionEase::Widget(aState->mType);
    settings.mName = "Scale";
    settings.mOnStart = std::move(onStart);
    settings.mOnComplete = std::move(onEnd);
    Tween::ScaleTo(object, aState->mToScale, settings);
}

} // namespace vel
