#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UITweener.h"

namespace vel
{

// Tweens the colour (alpha included) of the widget on the same object.
class UITweenColor : public UITweener
{
public:
    Color mFrom = Color::White();
    Color mTo = Color::White();

protected:
    void OnSample(float aEased) override;
};

} // namespace vel
