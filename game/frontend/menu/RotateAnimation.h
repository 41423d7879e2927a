#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

// Turns its object about the view axis while enabled, in real time: spinners and the
// attention wobble of a button.
class RotateAnimation : public Behaviour
{
public:
    // Scene data: degrees a second (negative turns clockwise).
    float Speed = -180.0f;

    void Update() override;
};

} // namespace vel
