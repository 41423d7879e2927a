#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace vel
{

class Collider;

// Queries of the collision world. Directions need not be unit length (distances are in world
// units along the normalised direction); a zero direction hits nothing. A ray that starts inside a
// box does not hit that box; colliders that are disabled or on inactive objects are never hit;
// triggers only when aTriggers asks.
class Physics
{
public:
    static bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, int aMask,
                        RaycastHit& aHit,
                        EQueryTriggerInteraction aTriggers = EQueryTriggerInteraction::eIgnore);
    static bool Raycast(const Vector3& aOrigin, const Vector3& aDirection,
                        float aMaxDistance = Mathf::Infinity, int aMask = LayerTable::DEFAULT_RAYCAST_LAYERS,
                        EQueryTriggerInteraction aTriggers = EQueryTriggerInteraction::eIgnore);
    static bool Raycast(const Ray& aRay, float aMaxDistance, int aMask, RaycastHit& aHit,
                        EQueryTriggerInteraction aTriggers = EQueryTriggerInteraction::eIgnore)
    {
        return Raycast(aRay.origin, aRay.direction, aMaxDistance, aMask, aHit, aTriggers);
    }

    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance = Mathf::Infinity,
               int aMask = LayerTable::DEFAULT_RAYCAST_LAYERS,
               EQueryTriggerInteraction aTriggers = EQueryTriggerInteraction::eIgnore);

    // Trigger pairs between colliders on these two layers are not formed (rays are unaffected:
    // they choose by mask).
    static void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    static bool GetIgnoreLayerCollision(int aLayerA, int aLayerB);

    // The colliders overlapping a box (half extents, turned by aOrientation), in a stable order.
    // The pointers are for this frame only.
    static std::vector<Collider*>
    OverlapBox(const Vector3& aCenter, const Vector3& aHalfExtents,
               const Quaternion& aOrientation = Quaternion::Identity(), int aMask = LayerTable::ALL_LAYERS,
               EQueryTriggerInteraction aTriggers = EQueryTriggerInteraction::eIgnore);
};

} // namespace vel
