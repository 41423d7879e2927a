/*
 * Opens a widget by scaling it from HideScale up to full size and closes it by scaling back and
 * then deactivating it. The overloads all end in the two long forms; those without a duration fill
 * in the default timing first. A long form sets its flag and starts a TweenedScaleToTransition,
 * whose completion clears the flag again, provided mLife shows that this object still exists.
 */
#include "game/shell/animation/ScaleAnimatedEnable.h"

#include "engine/core/GameObject.h"
#include "game/shell/animation/TweenedScaleToTransition.h"

namespace vel
{
namespace
{
// Passed as the transition's easing type, where 2 stands for linear in TransitionEase::Widget.
constexpr int LINEAR = 2;
}

void ScaleAnimatedEnable::ApplyDefaults()
{
    if (Duration == -1.0f)
        Duration = 0.1f;
    if (Delay == -1.0f)
        Delay = 0.0f;
}

void ScaleAnimatedEnable::Show(Function<void()> aOnComplete, bool aIgnorePreviosShowState)
{
    ApplyDefaults();
    Show(Duration, Delay, std::move(aOnComplete), {}, 0, true, aIgnorePreviosShowState);
}

void ScaleAnimatedEnable::Hide(Function<void()> aOnComplete, bool aIgnorePreviosHideState)
{
    ApplyDefaults();
    Hide(Duration, Delay, std::move(aOnComplete), {}, 0, true, aIgnorePreviosHideState);
}

void ScaleAnimatedEnable::Show(float aDuration, float aDelay, bool aIgnorePreviosShowState)
{
    // The timing is passed on as given: ApplyDefaults is not called on this path, so a -1 here is
    // not replaced.
    Show(aDuration, aDelay, {}, {}, 0, true, aIgnorePreviosShowState);
}

void ScaleAnimatedEnable::Hide(float aDuration, float aDelay, bool aIgnorePreviosHideState)
{
    Hide(aDuration, aDelay, {}, {}, 0, true, aIgnorePreviosHideState);
}

void ScaleAnimatedEnable::Show(float aDuration, float aDelay, Function<void()> aOnComplete,
                               Function<void()> aOnStart, int, bool, bool aIgnorePreviosShowState)
{
    UIRect* rect = Rect.Get();
    // The ignore flag lifts only the mShowing test. An active widget is turned away in either
    // case, and that includes one still folding up, as it stays active until its hide completes.
    if (!rect || rect->GetGameObject()->ActiveInHierarchy() || (mShowing && !aIgnorePreviosShowState))
        return;
    mShowing = true;
    rect->GetGameObject()->SetActive(true);
    // Puts the widget at the folded scale whatever scale it was left with. With the default (1, 0,
    // 1) only the height then grows, from 0 to 1.
    rect->GetTransform()->SetLocalScale(HideScale);
    std::weak_ptr<int> life = mLife;
    TweenedScaleToTransition(
        rect->GetGameObject(), Vector3(1.0f, 1.0f, 1.0f), aDuration, aDelay, 1, LINEAR,
        [this, life, onComplete = std::move(aOnComplete)]
        {
            if (life.expired())
                return;
            mShowing = false;
            if (onComplete)
                onComplete();
        },
        std::move(aOnStart));
}

void ScaleAnimatedEnable::Hide(float aDuration, float aDelay, Function<void()> aOnComplete,
                               Function<void()> aOnStart, int, bool, bool aIgnorePreviosHideState)
{
    UIRect* rect = Rect.Get();
    if (!rect || !rect->GetGameObject()->ActiveInHierarchy() || (mHiding && !aIgnorePreviosHideState))
        return;
    mHiding = true;
    std::weak_ptr<int> life = mLife;
    // Holds the widget this hide began with, so that one is deactivated even if Rect is pointed at
    // another meanwhile.
    Ref<UIRect> target(rect);
    TweenedScaleToTransition(
        rect->GetGameObject(), HideScale, aDuration, aDelay, 1, LINEAR,
        [this, life, target, onComplete = std::move(aOnComplete)]
        {
            if (life.expired())
                return;
            // The flag is cleared and the widget deactivated before the callback, so the callback
            // sees the finished state and may call Show again.
            mHiding = false;
            if (UIRect* live = target.Get())
                live->GetGameObject()->SetActive(false);
            if (onComplete)
                onComplete();
        },
        std::move(aOnStart));
}

} // namespace vel
