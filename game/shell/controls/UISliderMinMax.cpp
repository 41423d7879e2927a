/*
 * Converts figures between 0 and mRange into bar fill, marker geometry and label text. Setters do
 * not lay out earlier values again when the range changes, so the range should be set before the
 * values.
 */
#include "game/shell/controls/UISliderMinMax.h"

#include "engine/core/Transform.h"
#include "engine/platform/TextUtils.h"

#include <cmath>

namespace vel
{

float UISliderMinMax::ForegroundWidth() const
{
    const UIProgressBar* slider = Slider.Get();
    const UIWidget* foreground = slider ? slider->Foreground() : nullptr;
    return foreground ? static_cast<float>(foreground->Width()) : 0.0f;
}

void UISliderMinMax::SetRange(float aRange)
{
    // Accepting only positive ranges keeps mRange above 0, which the other methods divide by.
    if (aRange > 0.0f)
        mRange = aRange;
}

void UISliderMinMax::SetMaxValue(float aValue)
{
    if (aValue <= 0.0f)
        return;
    // Widening first keeps the marker's ratio at 1 or below.
    if (mRange < aValue)
        mRange = aValue;
    mMaxValue = aValue;
    const float width = ForegroundWidth();
    // Positions are measured from the bar's centre: value 50 of 100 on a width of 200 gives 98 -
    // 98 + 8 = 8.
    if (UISprite* marker = MaxSprite.Get())
        marker->GetTransform()->SetLocalPosition(Vector3(
            aValue / mRange * (width * BAR_SHARE) - width * BAR_SHARE * 0.5f + MARKER_OFFSET, 0.0f, 0.0f));
    if (UILabel* label = MaxValueLabel.Get())
        label->SetText("/ " + TextUtils::FormatFloat(aValue, LabelStringFormat));
}

void UISliderMinMax::SetMinValue(float aValue)
{
    mMinValue = aValue;
    // Here the value becomes a width: 25 of 100 on a width of 200 gives 49 + 8 = 57.
    if (UISprite* marker = MinSprite.Get())
        marker->SetWidth(
            static_cast<int>(std::lround(aValue / mRange * ForegroundWidth() * BAR_SHARE + MARKER_OFFSET)));
}

void UISliderMinMax::SetValue(float aValue)
{
    if (UIProgressBar* slider = Slider.Get())
        slider->SetValue(aValue / mRange);
    if (UILabel* label = ValueLabel.Get())
        label->SetText(TextUtils::FormatFloat(aValue, LabelStringFormat));
}

float UISliderMinMax::Value() const
{
    const UIProgressBar* slider = Slider.Get();
    return slider ? slider->Value() * mRange : 0.0f;
}

} // namespace vel
