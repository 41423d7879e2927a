/*
 * Static entry points for gameplay code that pass each call on to the single PhysicsWorld. No
 * state is kept here, so results, checks and side effects are those of the world, including its
 * refresh of moved colliders before a query.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace vel
{

// On a miss aHit is left as the caller passed it, so read it only when the result is true.
bool Physics::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, int aMask,
                      RaycastHit& aHit, EQueryTriggerInteraction aTriggers)
{
    return PhysicsWorld::Instance().Raycast(aOrigin, aDirection, aMaxDistance, aMask, aTriggers, &aHit);
}

bool Physics::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, int aMask,
                      EQueryTriggerInteraction aTriggers)
{
    // The null record asks just for yes or no; the search itself is the same.
    return PhysicsWorld::Instance().Raycast(aOrigin, aDirection, aMaxDistance, aMask, aTriggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& aOrigin, const Vector3& aDirection,
                                            float aMaxDistance, int aMask, EQueryTriggerInteraction aTriggers)
{
    return PhysicsWorld::Instance().RaycastAll(aOrigin, aDirection, aMaxDistance, aMask, aTriggers);
}

void Physics::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore)
{
    PhysicsWorld::Instance().IgnoreLayerCollision(aLayerA, aLayerB, aIgnore);
}

bool Physics::GetIgnoreLayerCollision(int aLayerA, int aLayerB)
{
    return PhysicsWorld::Instance().GetIgnoreLayerCollision(aLayerA, aLayerB);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& aCenter, const Vector3& aHalfExtents,
                                           const Quaternion& aOrientation, int aMask,
                                           EQueryTriggerInteraction aTriggers)
{
    return PhysicsWorld::Instance().OverlapBox(aCenter, aHalfExtents, aOrientation, aMask, aTriggers);
}

} // namespace vel
