#pragma once

#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/TweenedFadeTransition.h"

#include <memory>
#include <optional>

namespace vel
{

// Shows a widget by activating it and fading it in, hides it by fading it out and
// deactivating it. A screen keeps one per animated widget; completions may arrive
// inside Show and Hide. Callbacks outliving the animator do nothing.
class FadeAnimatedEnable
{
public:
    explicit FadeAnimatedEnable(UIRect* aRect) : FadeAnimatedEnable(aRect, -1.0f, -1.0f, 0.0f) {}
    FadeAnimatedEnable(UIRect* aRect, float aDisabledAlpha)
        : FadeAnimatedEnable(aRect, -1.0f, -1.0f, aDisabledAlpha)
    {
    }
    FadeAnimatedEnable(UIRect* aRect, float aDuration, float aDelay)
        : FadeAnimatedEnable(aRect, aDuration, aDelay, 0.0f)
    {
    }
    FadeAnimatedEnable(UIRect* aRect, float aDuration, float aDelay, float aDisabledAlpha);
    FadeAnimatedEnable(const FadeAnimatedEnable&) = delete;
    FadeAnimatedEnable& operator=(const FadeAnimatedEnable&) = delete;

    // Short forms: Duration -1 becomes 0.1 and Delay -1 becomes 0, and they stay so.
    void Show(Function<void()> aOnComplete = {});
    void Hide(Function<void()> aOnComplete = {});
    void Show(float aDuration, float aDelay, Function<void()> aOnComplete = {});
    void Hide(float aDuration, float aDelay, Function<void()> aOnComplete = {});
    // Stops both fades and sets the widget active or not; no callback runs.
    void Cancel(bool aOnEnabledState);

    bool IsRunning() const { return mState != 0; }
    bool IsShowing() const { return mState == 1; }
    bool IsHiding() const { return mState == 2; }

    Ref<UIRect> Rect;
    float Duration = -1.0f;
    float Delay = -1.0f;
    float DisabledAlpha = 0.0f;

private:
    void ApplyDefaults();

    float mStartAlpha = 1.0f;
    int mState = 0;
    std::optional<TweenedFadeTransition> mShowAnimation;
    std::optional<TweenedFadeTransition> mHideAnimation;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

} // namespace vel
