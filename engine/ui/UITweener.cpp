/*
 * Moves a 0..1 factor along in Update and passes it through Sample, which clamps and eases it for
 * OnSample. Play sets the direction and enables the component, the delay runs off before the
 * factor moves, and only the single-run style finishes by itself.
 */
#include "engine/ui/UITweener.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace vel
{

namespace
{

Ref<UITweener>& CurrentTweener()
{
    static Ref<UITweener> sCurrent;
    return sCurrent;
}

} // namespace

UITweener* UITweener::Current()
{
    return CurrentTweener().Get();
}

void UITweener::Play(bool aForward)
{
    // mFactor is kept, so reversing halfway turns back from there; a full run needs
    // ResetToBeginning as well.
    mDirection = aForward ? 1 : -1;
    mWaited = 0.0f;
    SetEnabled(true);
}

void UITweener::ResetToBeginning()
{
    mFactor = mDirection > 0 ? 0.0f : 1.0f;
    mWaited = 0.0f;
    Sample(mFactor);
}

void UITweener::Sample(float aFactor)
{
    mFactor = std::clamp(aFactor, 0.0f, 1.0f);
    OnSample(Ease::Evaluate(mEase, mFactor));
}

void UITweener::OnEnable()
{
    mWaited = 0.0f;
}

void UITweener::Update()
{
    const float dt = mIgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (mWaited < mDelay)
    {
        mWaited += dt;
        return;
    }
    const float step = mDuration > 0.0f ? dt / mDuration : 1.0f;
    float factor = mFactor + step * static_cast<float>(mDirection);
    bool finished = false;
    if (mStyle == EUITweenStyle::eLoop)
    {
        if (factor > 1.0f)
            factor -= 1.0f;
        else if (factor < 0.0f)
            factor += 1.0f;
    }
    else if (mStyle == EUITweenStyle::ePingPong)
    {
        if (factor > 1.0f || factor < 0.0f)
        {
            // Reflects the overshoot: 1.1 becomes 0.9 and -0.1 becomes 0.1.
            factor = factor > 1.0f ? 2.0f - factor : -factor;
            mDirection = -mDirection;
        }
    }
    else if (factor >= 1.0f || factor <= 0.0f)
    {
        factor = factor >= 1.0f ? 1.0f : 0.0f;
        finished = true;
    }
    Sample(factor);
    if (!finished)
        return;
    // Disabled before the event, so a handler that calls Play again leaves the tween enabled.
    SetEnabled(false);
    Ref<UITweener> previous = CurrentTweener();
    CurrentTweener() = this;
    OnFinished.Invoke();
    CurrentTweener() = previous;
}

} // namespace vel
