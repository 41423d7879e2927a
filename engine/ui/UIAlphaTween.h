#pragma once

#include "engine/tween/TweenManager.h"

#include <cstdint>

namespace vel
{

class UIRect;

// The tween library's call on a widget's or panel's alpha (kind eAlpha, owned by the rect's
// object, so Tween::Stop and Tween::Count see it). It lives with the widgets: the tweens know
// nothing of the interface toolkit.
class UIAlphaTween
{
public:
    static uint64_t AlphaTo(UIRect* aRect, float aTo, const TweenSettings& aSettings);
};

} // namespace vel
