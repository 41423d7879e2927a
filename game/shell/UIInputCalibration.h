#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

// A marker on the settings panel's calibration objects; it does nothing.
class UIInputCalibration : public Behaviour
{
};

} // namespace vel
