#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace vel::Config
{

// One contact sensed by the player car's rays: direction (0 front, -1 left, 1 right), the
// side-ray pattern, the collider met and the gap to it (-1 when there is none).
struct CollisionInfo
{
    CollisionInfo() = default;
    CollisionInfo(const Vector3& aVelocity, float aSpeed, float aMass, int aType, int aType2, Collider* aCollider,
                  float aDistance)
        : Velocity(aVelocity), Speed(aSpeed), Mass(aMass), Type(aType), Type2(aType2), Collider(aCollider),
          Distance(aDistance)
    {
    }

    Vector3 Velocity;
    float Speed = 0.0f;
    float Mass = 1500.0f;
    int Type = -1;
    int Type2 = 0;
    Ref<vel::Collider> Collider;
    float Distance = -1.0f;
};

} // namespace vel::Config
