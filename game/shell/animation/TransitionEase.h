#pragma once

#include "engine/tween/Ease.h"

namespace vel
{

// The small integer easing types of the transitions.
class TransitionEase
{
public:
    // Widget position and scale-to: -1 cubic in, 1 cubic out, 2 linear, anything else cubic in-out.
    static EEase Widget(int aType)
    {
        switch (aType)
        {
        case -1:
            return EEase::eCubicIn;
        case 1:
            return EEase::eCubicOut;
        case 2:
            return EEase::eLinear;
        default:
            return EEase::eCubicInOut;
        }
    }

    // Object position: 0 linear, -1 and other negatives cubic in, positives cubic out.
    static EEase Object(int aType)
    {
        if (aType == 0)
            return EEase::eLinear;
        return aType < 0 ? EEase::eCubicIn : EEase::eCubicOut;
    }
};

} // namespace vel
