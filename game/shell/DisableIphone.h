#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

// A marker on objects that other platforms' builds hide; it does nothing here.
class DisableIphone : public Behaviour
{
};

} // namespace vel
