/*
 * Plays a punch on a widget's scale a number of times and then restores the scale recorded at the
 * start. The constructor stores the settings in a shared State and calls TweenStep, which starts
 * one run and, from that run's completion, either starts the next or finishes. Since State travels
 * with the callbacks, the chain goes on without the handle.
 */
#include "game/shell/animation/TweenedPunchScaleTransition.h"

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace vel
{
TweenedPunchScaleTransition::TweenedPunchScaleTransition(UIRect* aWidget, const Vector3& aAmount, float aTime,
                                                         float aDelay, int aNumRepeat,
                                                         Function<void()> aOnComplete)
    : mState(std::allocate_shared<State>(BlockPoolAllocator<State>()))
{
    if (aOnComplete)
        mState->mOnComplete.Set(std::move(aOnComplete));
    mState->mAmount = aAmount;
    mState->mNumRepeat = aNumRepeat;
    mState->mDelay = aDelay;
    mState->mTime = aTime;
    if (!aWidget)
        return;
    GameObject* object = aWidget->GetGameObject();
    Tween::Stop(object, ETweenKind::ePunchScale);
    Tween::Stop(object, ETweenKind::eScale);
    mState->mInitialScale = object->GetTransform()->LocalScale();
    aWidget->SetAlpha(1.0f);
    mState->mWidget = aWidget;
    mState->mId = sId++;
    // The counts cover scale tweens on other objects too. If one is running, this punch never
    // starts and its completion is not raised.
    if (Tween::Count(ETweenKind::eScale) == 0 && Tween::Count(ETweenKind::ePunchScale) == 0)
        TweenStep(mState);
}

void TweenedPunchScaleTransition::TweenStep(const std::shared_ptr<State>& aState)
{
    UIRect* widget = aState->mWidget.Get();
    if (!widget)
        return;
    aState->mRunning = true;
    TweenSettings settings;
    settings.mTime = aState->mTime;
    // The delay belongs to the run, so three runs wait it out three times.
    settings.mDelay = aState->mDelay;
    settings.mName = std::to_string(aState->mId);
    // With mNumRepeat 3 the differences are 3, 2 and 1, so the third run is the last. A repeat of
    // 0 or less still gives one run.
    if (aState->mNumRepeat - aState->mRepeatCount < 2)
        settings.mOnComplete = [aState]
        {
            aState->mRunning = false;
            aState->mOnComplete.Invoke();
            // Restored after the completion signal, so a scale set by a handler is overwritten
            // here.
            if (UIRect* live = aState->mWidget.Get())
                live->GetTransform()->SetLocalScale(aState->mInitialScale);
        };
    else
        settings.mOnComplete = [aState]
        {
            ++aState->mRepeatCount;
            TweenStep(aState);
        };
    Tween::PunchScale(widget->GetGameObject(), aState->mAmount, settings);
}

void TweenedPunchScaleTransition::Cancel()
{
    if (mState->mRunning)
        Tween::StopByName(std::to_string(mState->mId));
}

} // namespace vel
