#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ZBucketGrid.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vel
{

class Collider;
class Transform;
struct OrientedBox;

// The colliders that are live now, filed along z, and the trigger pairs of the last fixed step.
// Colliders enter on enable and leave on disable (and in their destructor), so the world holds
// only live colliders. Every query first brings moved colliders up to date, so a query sees a
// transform change made the moment before.
class PhysicsWorld
{
public:
    static PhysicsWorld& Instance();

    void Register(Collider& aCollider);
    void Unregister(Collider& aCollider);
    // The collider's local shape changed: refile it at the next query.
    void Invalidate(Collider& aCollider);
    size_t ColliderCount() const { return mProxies.size() - mFree.size(); }

    bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, int aMask,
                 EQueryTriggerInteraction aTriggers, RaycastHit* aHit);
    std::vector<RaycastHit> RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                                       int aMask, EQueryTriggerInteraction aTriggers);
    std::vector<Collider*> OverlapBox(const Vector3& aCenter, const Vector3& aHalfExtents,
                                      const Quaternion& aOrientation, int aMask,
                                      EQueryTriggerInteraction aTriggers);

    // Finds the overlapping trigger pairs and raises enter, stay and exit (one fixed step).
    void StepTriggers();
    // Colliders on these two layers never form trigger pairs (nor on one layer with itself).
    void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    bool GetIgnoreLayerCollision(int aLayerA, int aLayerB) const;
    // Forgets trigger pairs and ignored layer pairs; colliders stay registered.
    void Reset();
    size_t TriggerPairCount() const { return mPairs.size(); }

private:
    struct Proxy
    {
        Collider* collider = nullptr; // cleared by Unregister before the collider goes away
        // The collider's own transform, which lives as long as its object; with the stamp it was
        // filed at, this keeps the per-query check to one compare in a packed array.
        const Transform* transform = nullptr;
        uint64_t stamp = 0; // 0: refile at the next query
        Bounds bounds;      // world axis-aligned bounds when filed
    };
    struct Pair
    {
        Ref<Collider> a, b;
        uint64_t step = 0;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    void Sync();
    bool Accepts(const Collider& aCollider, int aMask, EQueryTriggerInteraction aTriggers) const;
    bool HitProxy(uint32_t aId, const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                  int aMask, EQueryTriggerInteraction aTriggers, float& aDistance, Vector3& aNormal);
    void File(uint32_t aId);
    static void Raise(int aKind, Collider& aSelf, Collider& aOther);
    Pair& FindOrAddPair(const PairKey& aKey);

    ZBucketGrid mGrid;
    std::vector<Proxy> mProxies;
    std::vector<uint32_t> mFree;
    // Sorted by key; a flat list keeps its storage, so a warm step allocates nothing.
    std::vector<std::pair<PairKey, Pair>> mPairs;
    std::vector<PairKey> mTouching;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> mExits;
    uint32_t mIgnored[32] = {}; // bit b of row a: layers a and b do not meet
    uint64_t mStep = 0;
};

} // namespace vel
