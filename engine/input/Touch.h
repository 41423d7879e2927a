#pragma once

#include "engine/math/Vector2.h"

namespace vel
{

enum class ETouchPhase
{
    eBegan,
    eMoved,
    eStationary,
    eEnded,
    eCanceled
};

// One finger on the screen. Positions are in pixels from the bottom-left corner of the
// screen, y up.
struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    ETouchPhase phase = ETouchPhase::eBegan;
    int tapCount = 1;
};

} // namespace vel
