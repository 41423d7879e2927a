/*
 * Shows and hides a widget by pairing an alpha fade with its object's active flag. Show activates
 * the object first and then fades in; Hide fades out first and deactivates at the end. mState is 1
 * while showing, 2 while hiding and 0 otherwise, and starting one direction cancels the other's
 * fade.
 */
#include "game/shell/animation/FadeAnimatedEnable.h"

#include "engine/core/GameObject.h"

namespace vel
{

FadeAnimatedEnable::FadeAnimatedEnable(UIRect* aRect, float aDuration, float aDelay, float aDisabledAlpha)
    : Rect(aRect), Duration(aDuration), Delay(aDelay), DisabledAlpha(aDisabledAlpha)
{
    // The alpha at construction becomes the fully shown value that Show ends on and Hide starts
    // from.
    if (aRect)
        mStartAlpha = aRect->Alpha();
}

void FadeAnimatedEnable::ApplyDefaults()
{
    // A value of -1 marks a setting left open; it is replaced in the field itself, so later calls
    // keep the default.
    if (Duration == -1.0f)
        Duration = 0.1f;
    if (Delay == -1.0f)
        Delay = 0.0f;
}

void FadeAnimatedEnable::Show(Function<void()> aOnComplete)
{
    ApplyDefaults();
    Show(Duration, Delay, std::move(aOnComplete));
}

void FadeAnimatedEnable::Hide(Function<void()> aOnComplete)
{
    ApplyDefaults();
    Hide(Duration, Delay, std::move(aOnComplete));
}

void FadeAnimatedEnable::Show(float aDuration, float aDelay, Function<void()> aOnComplete)
{
    UIRect* rect = Rect.Get();
    if (!rect)
        return;
    // Already visible, so there is nothing to fade and the action runs at once.
    if (rect->GetGameObject()->ActiveInHierarchy())
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    // The object can be active itself yet still fail the test above under an inactive parent; this
    // keeps a second call from restarting the fade.
    if (mState == 1)
        return;
    rect->GetGameObject()->SetActive(true);
    mState = 1;
    if (mHideAnimation)
        mHideAnimation->Cancel();
    // The callback holds a raw this and may run after this object is destroyed, so it tests the
    // weak pointer before touching any member.
    std::weak_ptr<int> life = mLife;
    mShowAnimation.emplace(rect, DisabledAlpha, mStartAlpha, aDuration, aDelay,
                           [this, life, onComplete = std::move(aOnComplete)]
                           {
                               if (life.expired())
                                   return;
                               mState = 0;
                               if (onComplete)
                                   onComplete();
                           });
}

void FadeAnimatedEnable::Hide(float aDuration, float aDelay, Function<void()> aOnComplete)
{
    UIRect* rect = Rect.Get();
    if (!rect)
        return;
    // Already hidden, by its own flag or a parent's, so the action runs without a fade.
    if (!rect->GetGameObject()->ActiveInHierarchy())
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    if (mState == 2)
        return;
    mState = 2;
    if (mShowAnimation)
        mShowAnimation->Cancel();
    std::weak_ptr<int> life = mLife;
    Ref<UIRect> target(rect);
    mHideAnimation.emplace(rect, mStartAlpha, DisabledAlpha, aDuration, aDelay,
                           [this, life, target, onComplete = std::move(aOnComplete)]
                           {
                               if (life.expired())
                                   return;
                               mState = 0;
                               // Deactivated before the caller's action, which therefore finds the
                               // object already hidden.
                               if (UIRect* live = target.Get())
                                   live->GetGameObject()->SetActive(false);
                               if (onComplete)
                                   onComplete();
                           });
}

void FadeAnimatedEnable::Cancel(bool aOnEnabledState)
{
    if (mShowAnimation)
        mShowAnimation->Cancel();
    if (mHideAnimation)
        mHideAnimation->Cancel();
    mState = 0;
    // The active flag is set directly, while the alpha is not written here.
    if (UIRect* rect = Rect.Get())
        rect->GetGameObject()->SetActive(aOnEnabledState);
}

} // namespace vel
