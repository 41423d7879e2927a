#pragma once

#include <algorithm>
#include <cmath>

namespace vel
{

// The whole number a speed reads as, on the dashboard and in the cockpit alike: both round the
// same way, so the two never disagree by one.
inline int SpeedReadout(float aSpeed)
{
    return static_cast<int>(std::lround(std::max(0.0f, aSpeed)));
}

} // namespace vel
