#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

// A speed dial: the needle widget turns about z in proportion to the clamped speed.
class Speedometer : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> gross;
    float minAngle = 135.0f, maxAngle = -135.0f;
    float minSpeed = 0.0f, maxSpeed = 105.0f;

    void SetSpeed(float aSpeed);
    float Speed() const { return mSpeed; }

private:
    float mSpeed = 0.0f;
};

} // namespace vel
