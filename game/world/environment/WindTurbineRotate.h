#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

// Spins a wind turbine's rotor: degrees per frame about the object's own x, y and z axes.
class WindTurbineRotate : public Behaviour
{
public:
    // Set by the scene.
    float speed = 1.0f;
    float ySpeed = 0.0f;
    float zSpeed = 0.0f;

    void Update() override;
};

} // namespace vel
