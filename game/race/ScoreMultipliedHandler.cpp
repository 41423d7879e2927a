/*
 * Shows and hides two multiplier widgets as the score multiplier moves between 1, 2 and 4.
 * SetMultiplier compares the new value with the previous one and plays tweens forwards to grow or
 * backwards to shrink. The finish listeners added in Start then switch off a widget that has
 * shrunk away, so a hidden widget disappears only after its animation.
 */
#include "game/race/ScoreMultipliedHandler.h"

namespace vel
{

namespace
{
constexpr float SHRUNK_SCALE = 0.01f;
} // namespace

void ScoreMultipliedHandler::Play(const Ref<UITweener>& aTween, bool aForward)
{
    if (UITweener* tween = aTween.Get())
    {
        tween->SetEnabled(true);
        tween->Play(aForward);
    }
}

void ScoreMultipliedHandler::Disable(const Ref<UITweener>& aTween)
{
    if (UITweener* tween = aTween.Get())
        tween->SetEnabled(false);
}

void ScoreMultipliedHandler::SetActive(const Ref<GameObject>& aObject, bool aActive)
{
    if (GameObject* object = aObject.Get())
        object->SetActive(aActive);
}

// Tells the two ends of a scale tween apart, since the listeners receive no direction. A missing
// object counts as not shrunk.
bool ScoreMultipliedHandler::Shrunk(const Ref<GameObject>& aObject)
{
    GameObject* object = aObject.Get();
    return object != nullptr && object->GetTransform()->LocalScale().x < SHRUNK_SCALE;
}

void ScoreMultipliedHandler::Start()
{
    // The listeners hold a Ref, so a tween that finishes after this component has ended does
    // nothing.
    Ref<ScoreMultipliedHandler> self(this);
    if (UITweener* tween = Widget2ScaleTween.Get())
        tween->OnFinished.Add(
            [self]
            {
                if (ScoreMultipliedHandler* live = self.Get(); live && Shrunk(live->MultiplierWidget2))
                    SetActive(live->MultiplierWidget2, false);
            });
    if (UITweener* tween = Widget1ScaleTween.Get())
        tween->OnFinished.Add(
            [self]
            {
                if (ScoreMultipliedHandler* live = self.Get(); live && Shrunk(live->MultiplierWidget1))
                {
                    SetActive(live->MultiplierWidget1, false);
                    SetActive(live->MultiplierWidget2, false);
                }
            });
    // With both the old and new value at 1, the call below takes the last branch, which hides the
    // widgets without animation.
    mOldMultiplier = 1;
    SetMultiplier(1);
}

// In a run 1, 2, 4, 2, 1 the first widget grows, the second joins it, the second shrinks again,
// and finally the first shrinks. A repeated 2 matches no branch and leaves the display as it is.
void ScoreMultipliedHandler::SetMultiplier(int aMultiplier)
{
    if (aMultiplier == 4)
    {
        SetActive(MultiplierWidget1, true);
        SetActive(MultiplierWidget2, true);
        Play(LabelTweenColor, true);
        Play(Widget1PositionTween, true);
        Play(Widget2ScaleTween, true);
    }
    else if (aMultiplier == 2 && mOldMultiplier == 4)
    {
        Play(Widget1PositionTween, false);
        Play(Widget2ScaleTween, false);
    }
    else if (aMultiplier == 2 && mOldMultiplier == 1)
    {
        SetActive(MultiplierWidget1, true);
        SetActive(MultiplierWidget2, false);
        Play(Widget1ScaleTween, true);
        Play(LabelTweenColor, true);
    }
    else if (aMultiplier != 2 && mOldMultiplier == 2)
    {
        Play(Widget1ScaleTween, false);
        Play(LabelTweenColor, false);
    }
    else if (aMultiplier != 2)
    {
        // Reached for example on a drop from 4 straight to 1: there is no shrinking, so the
        // widgets go at once and their tweens are stopped.
        SetActive(MultiplierWidget1, false);
        SetActive(MultiplierWidget2, false);
        Disable(Widget1PositionTween);
        Disable(Widget1ScaleTween);
        Disable(Widget2ScaleTween);
    }
    mOldMultiplier = aMultiplier;
}

} // namespace vel
