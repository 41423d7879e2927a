#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace vel::Config
{

// What the player car's ray sensing and collision response found: the car's sensing gives
// Type, Type2 and Distance their meaning.
struct CollisionInfo
{
    CollisionInfo() = default;
    CollisionInfo(const Vector3& aVelocity, float aSpeed, float aMass, int aType, int aType2,
                  Collider* aCollider, float aDistance)
        : Velocity(aVelocity), Speed(aSpeed), Mass(aMass), Collider(aCollider), Type(aType), Type2(aType2),
          Distance(aDistance)
    {
    }

    Vector3 Velocity;
    float Speed = 0.0f;
    float Mass = 0.0f;
    Ref<vel::Collider> Collider;
    int Type = 0;
    int Type2 = 0;
    float Distance = 0.0f;
};

} // namespace vel::Config
