#pragma once

namespace vel
{

// How speeds and distances are shown; they are always stored in km and km/h.
enum class EUnitSystem
{
    eMetric = 0,
    eImperial = 1
};

} // namespace vel
