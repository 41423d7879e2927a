#pragma once

namespace vel
{

// The automatic gearbox's selector position.
enum class EAutomaticGearMode
{
    eR = 0,
    eN = 1,
    eD = 2,
    eS = 3
};

} // namespace vel
