#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace vel
{

class Collider;

// What a ray met. A record that met nothing keeps distance 0 and an empty collider.
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
};

// Whether a query meets trigger colliders; by default it passes through them.
enum class EQueryTriggerInteraction
{
    eIgnore,
    eCollide
};

} // namespace vel
