#pragma once

#include "game/shell/ZQVSingleManager.h"

namespace vel
{

// Stand-in for the skid marks until the car subsystem lands: the race only shifts them.
class SkidmarkManager : public ZQVSingleManager<SkidmarkManager>
{
public:
    void ShiftSkidMarks(float /*aDistance*/) {}
};

} // namespace vel
