#pragma once

#include "engine/math/Vector2.h"

namespace vel
{

class UISystem;

// Hands the frame's touches (the left mouse button is one), mouse movement, typed text and
// editing keys from Input to the interface system.
class UIInputBridge
{
public:
    void Pump(UISystem& aSystem);
    void Reset() { mHasMouse = false; }

private:
    Vector2 mLastMouse;
    bool mHasMouse = false;
};

} // namespace vel
