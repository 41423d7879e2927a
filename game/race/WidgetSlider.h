#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/PositionAnimatedEnable.h"

#include <functional>
#include <memory>

namespace vel
{

// Slides one race dialog in from above or below the screen and back out. The animator is
// made at the first call, while the widget still stands where the scene put it: the hide
// offset is (0, H/2 - |y| + h + 100) up, or its negative down, with H the interface root's
// height, y the widget's root y and h half its height. A widget without a rect switches at
// once and completes at once.
class WidgetSlider
{
public:
    using Action = std::function<void()>;
    enum class EExit
    {
        eUp,
        eDown
    };

    explicit WidgetSlider(EExit aExit) : mExit(aExit) {}

    // Ease-out cubic in, ease-in cubic out, in local coordinates.
    void Show(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete = {});
    void Hide(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete = {});

private:
    PositionAnimatedEnable* Animator(const Ref<GameObject>& aWidget);

    EExit mExit;
    std::unique_ptr<PositionAnimatedEnable> mAnimator;
};

} // namespace vel
