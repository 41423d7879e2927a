/*
 * Slides a widget between a rest position and that position plus an offset, switching its game
 * object on before the slide in and off after the slide out. The short Show and Hide settle the
 * timing and pass on to the long forms, which answer at once if the widget is already in the asked
 * state and otherwise set the flags and start a TweenedPositionTransition. That handle is dropped;
 * the completion callback clears the flag, and mLife tells it whether this object still exists.
 */
#include "game/shell/animation/PositionAnimatedEnable.h"

#include "engine/core/GameObject.h"
#include "game/shell/animation/TweenedPositionTransition.h"
#include "game/shell/utils/ZQVUtils.h"

namespace vel
{

PositionAnimatedEnable::PositionAnimatedEnable(UIRect* aRect, float aDuration, float aDelay,
                                               const Vector3& aHideOffset)
    : Rect(aRect), Duration(aDuration), Delay(aDelay), HideOffset(aHideOffset)
{
    // The rest position is read once, here, so the widget must already stand where it should end
    // up when shown.
    if (aRect)
        mStartPosition = aRect->GetTransform()->LocalPosition();
}

void PositionAnimatedEnable::ApplyDefaults()
{
    if (Duration == -1.0f)
        Duration = 0.1f;
    if (Delay == -1.0f)
        Delay = 0.0f;
}

void PositionAnimatedEnable::Show(Function<void()> aOnComplete)
{
    ApplyDefaults();
    Show(Duration, Delay, std::move(aOnComplete), {}, 0, true);
}

void PositionAnimatedEnable::Hide(Function<void()> aOnComplete)
{
    ApplyDefaults();
    Hide(Duration, Delay, std::move(aOnComplete), {}, 0, true);
}

Vector3 PositionAnimatedEnable::Target(UIRect& aRect, const Vector3& aLocal, bool aIsLocal) const
{
    // A local slide takes the position as it is. A world slide needs it carried through the
    // parent's transform, and without a parent the two are the same.
    if (aIsLocal)
        return aLocal;
    const Transform* parent = aRect.GetTransform()->Parent();
    return parent ? parent->TransformPoint(aLocal) : aLocal;
}

void PositionAnimatedEnable::Show(float aDuration, float aDelay, Function<void()> aOnComplete,
                                  Function<void()> aOnStart, int aType, bool aIsLocal)
{
    UIRect* rect = Rect.Get();
    if (!rect)
        return;
    if (rect->GetGameObject()->ActiveInHierarchy())
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    if (mShowing)
        return;
    if (mHiding)
        ZQVUtils::Instance().Log("show when hiding");
    // Set before the transition is made: a duration under 0.03 s runs the completion inside the
    // constructor, and setting the flag afterwards would leave it stuck at true.
    mShowing = true;
    mHiding = false;
    rect->GetGameObject()->SetActive(true);
    // With a rest position of (100, 50, 0) and the default offset, the slide starts at (-1900, 50,
    // 0) and ends at (100, 50, 0).
    rect->GetTransform()->SetLocalPosition(mStartPosition + HideOffset);
    std::weak_ptr<int> life = mLife;
    TweenedPositionTransition(
        rect, Target(*rect, mStartPosition, aIsLocal), aDuration, aDelay,
        [this, life, onComplete = std::move(aOnComplete)]
        {
            // This test has to come before any member is touched, since the slide may finish after
            // the animator is destroyed.
            if (life.expired())
                return;
            mShowing = false;
            if (onComplete)
                onComplete();
        },
        std::move(aOnStart), aType, aIsLocal);
}

void PositionAnimatedEnable::Hide(float aDuration, float aDelay, Function<void()> aOnComplete,
                                  Function<void()> aOnStart, int aType, bool aIsLocal)
{
    UIRect* rect = Rect.Get();
    if (!rect)
        return;
    if (!rect->GetGameObject()->ActiveInHierarchy())
    {
        if (aOnComplete)
            aOnComplete();
        return;
    }
    if (mHiding)
        return;
    // Cleared here because a hide may cut into a slide in, whose own completion is then not relied
    // on.
    mShowing = false;
    mHiding = true;
    std::weak_ptr<int> life = mLife;
    Ref<UIRect> target(rect);
    TweenedPositionTransition(
        rect, Target(*rect, mStartPosition + HideOffset, aIsLocal), aDuration, aDelay,
        [this, life, target, onComplete = std::move(aOnComplete)]
        {
            if (life.expired())
                return;
            mHiding = false;
            if (UIRect* live = target.Get())
                live->GetGameObject()->SetActive(false);
            if (onComplete)
                onComplete();
        },
        std::move(aOnStart), aType, aIsLocal);
}

} // namespace vel
