#pragma once

#include "engine/ui/UITweener.h"

namespace vel
{

// Tweens the alpha of the widget or panel on the same object.
class UITweenAlpha : public UITweener
{
public:
    float mFrom = 1.0f;
    float mTo = 1.0f;

protected:
    void OnSample(float aEased) override;
};

} // namespace vel
