#pragma once

#include "engine/math/Vector3.h"

namespace vel
{

class UIRect;

// Where a dialog waits while hidden: just above the top edge of the screen.
class DialogPlacement
{
public:
    static constexpr int MARGIN = 20;

    // Vertical offset: the panel's y in root coordinates + half the root height + half the
    // panel's whole-unit height (integer halving) + 20.
    static Vector3 HiddenOffset(const UIRect& aPanel);
};

} // namespace vel
