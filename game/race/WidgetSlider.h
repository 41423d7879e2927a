#pragma once

#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/animation/PositionAnimatedEnable.h"

#include <optional>

namespace vel
{

// Slides one race dialog or panel in from beyond an edge of the screen and back out. The
// animator is made at the first call, while the widget still stands where the scene put it.
// With W and H the interface root's size, (x, y) the widget's root position and w, h half
// its size, the hide offset is (0, H/2 - |y| + h + 100) up, its negative down,
// (-(W/2 - |x| + w) - 20, 0) left and (W/2 - |x| + w + 20, 0) right. A widget without a
// rect switches at once and completes at once.
class WidgetSlider
{
public:
    using Action = Function<void()>;
    enum class EExit
    {
        eUp,
        eDown,
        eLeft,
        eRight
    };

    explicit WidgetSlider(EExit aExit) : mExit(aExit) {}

    // Ease-out cubic in, ease-in cubic out, in local coordinates.
    void Show(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete = {});
    void Hide(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete = {});

private:
    PositionAnimatedEnable* Animator(const Ref<GameObject>& aWidget);

    EExit mExit;
    // In place: made at first use, mid-race.
    std::optional<PositionAnimatedEnable> mAnimator;
};

} // namespace vel
