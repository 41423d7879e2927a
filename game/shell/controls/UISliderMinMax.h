#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

#include <string>

namespace vel
{

// A value bar with a minimum marker (a width from the bar's start), a maximum marker and
// two labels, as the garage shows a car's figures.
class UISliderMinMax : public Behaviour
{
public:
    static constexpr float BAR_SHARE = 0.98f;
    static constexpr float MARKER_OFFSET = 8.0f;

    // Set by the scene.
    Ref<UIProgressBar> Slider;
    Ref<UISprite> MinSprite;
    Ref<UISprite> MaxSprite;
    Ref<UILabel> ValueLabel;
    Ref<UILabel> MaxValueLabel;
    std::string LabelStringFormat = "0";

    // Values of 0 or less are ignored.
    void SetRange(float aRange);
    // Values of 0 or less are ignored; a maximum beyond the range widens it.
    void SetMaxValue(float aValue);
    void SetMinValue(float aValue);
    void SetValue(float aValue);
    float Value() const;
    float Range() const { return mRange; }

private:
    float ForegroundWidth() const;

    float mRange = 1.0f;
    float mMaxValue = 1.0f;
    float mMinValue = 0.0f;
};

} // namespace vel
