/*
 * Ties a collider's place in the physics world to its enabled state and answers ray queries
 * against its box. A non-negative mProxy means it is registered. WorldBox syncs before returning,
 * so Raycast tests the current shape.
 */
#include "engine/physics/Collider.h"

#include "engine/math/Ray.h"
#include "engine/physics/PhysicsWorld.h"

namespace vel
{

// A collider torn down without its disable hook (engine shutdown) still leaves the world.
Collider::~Collider()
{
    if (mProxy >= 0)
        PhysicsWorld::Instance().Unregister(*this);
}

const OrientedBox& Collider::WorldBox()
{
    SyncWorldShape();
    return mWorldBox;
}

bool Collider::Raycast(const Ray& aRay, float aMaxDistance, RaycastHit& aHit)
{
    // A unit direction makes the distance a world length; a zero direction counts as a miss.
    const Vector3 direction = aRay.direction.Normalized();
    float distance = 0.0f;
    Vector3 normal;
    if (direction == Vector3::Zero() ||
        !WorldBox().IntersectRay(aRay.origin, direction, aMaxDistance, distance, normal))
        return false;
    aHit.point = aRay.origin + direction * distance;
    aHit.normal = normal;
    aHit.distance = distance;
    aHit.collider = this;
    return true;
}

void Collider::ShapeChanged()
{
    if (mProxy >= 0)
        PhysicsWorld::Instance().Invalidate(*this);
}

void Collider::OnEnable()
{
    PhysicsWorld::Instance().Register(*this);
}
void Collider::OnDisable()
{
    PhysicsWorld::Instance().Unregister(*this);
}

} // namespace vel
