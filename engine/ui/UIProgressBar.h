#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace vel
{

class UIWidget;

enum class EUIBarDirection
{
    eLeftToRight,
    eRightToLeft,
    eBottomToTop,
    eTopToBottom
};

// A value 0..1 shown by a foreground widget: a filled sprite's fill amount, or the drawn part
// of the foreground's rect (its size stays). An optional thumb sits at the value.
class UIProgressBar : public Behaviour
{
public:
    static UIProgressBar* Current();

    Event<float> OnChange;

    float Value() const { return mValue; }
    // Snapped to the steps when there are some; raises OnChange when it changed.
    void SetValue(float aValue);
    int NumberOfSteps() const { return mSteps; }
    void SetNumberOfSteps(int aSteps);
    EUIBarDirection Direction() const { return mDirection; }
    void SetDirection(EUIBarDirection aDirection);

    UIWidget* Foreground() const { return mForeground.Get(); }
    // The foreground's size when set is the full bar.
    void SetForeground(UIWidget* aWidget);
    UIWidget* Background() const { return mBackground.Get(); }
    void SetBackground(UIWidget* aWidget) { mBackground = aWidget; }
    UIWidget* Thumb() const { return mThumb.Get(); }
    void SetThumb(UIWidget* aWidget);

    // Applies the value to the widgets now.
    void ForceUpdate();

protected:
    void Awake() override;

    // Sets the value from a point in the foreground's parent space (sliders).
    void SetValueFromLocalPoint(float aX, float aY);
    Rect BarRect() const;

private:
    float mValue = 1.0f;
    int mSteps = 0;
    EUIBarDirection mDirection = EUIBarDirection::eLeftToRight;
    Ref<UIWidget> mForeground;
    Ref<UIWidget> mBackground;
    Ref<UIWidget> mThumb;
};

} // namespace vel
