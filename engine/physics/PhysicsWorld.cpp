/*
 * Keeps registered colliders in numbered slots, and the slot number is also the id in the z grid.
 * Queries first call Sync to refile what has moved, let the grid narrow the candidates along z,
 * then test the exact world boxes. StepTriggers searches the same way around each trigger, records
 * touching pairs by instance id, and compares step numbers to tell enter, stay and exit apart.
 * Pairs persist between steps in a list sorted by key, which the binary searches rely on.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentSnapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace vel
{
namespace
{
enum ETriggerEvent
{
    eEnter,
    eStay,
    eExit
};

bool Finite(const Vector3& aV)
{
    return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z);
}
} // namespace

PhysicsWorld& PhysicsWorld::Instance()
{
    static PhysicsWorld world;
    return world;
}

// Takes a freed slot if there is one, otherwise grows the array. mProxy holds the slot number and
// is negative while unregistered, which makes a second call harmless. The collider is filed at
// once, so the grid knows it before the next query.
void PhysicsWorld::Register(Collider& aCollider)
{
    if (aCollider.mProxy >= 0)
        return;
    uint32_t id = 0;
    if (!mFree.empty())
    {
        id = mFree.back();
        mFree.pop_back();
    }
    else
    {
        id = static_cast<uint32_t>(mProxies.size());
        mProxies.emplace_back();
    }
    mProxies[id].collider = &aCollider;
    mProxies[id].transform = aCollider.GetTransform();
    aCollider.mProxy = static_cast<int>(id);
    File(id);
    PhysicsSystem::Ensure();
}

// The slot is emptied but not erased, so the ids of other colliders stay valid; scans skip slots
// with a null collider. Trigger pairs are left alone here and end in the next StepTriggers.
void PhysicsWorld::Unregister(Collider& aCollider)
{
    if (aCollider.mProxy < 0)
        return;
    const uint32_t id = static_cast<uint32_t>(aCollider.mProxy);
    mGrid.Remove(id);
    mProxies[id] = Proxy{};
    mFree.push_back(id);
    aCollider.mProxy = -1;
}

void PhysicsWorld::Invalidate(Collider& aCollider)
{
    if (aCollider.mProxy >= 0)
        mProxies[static_cast<size_t>(aCollider.mProxy)].stamp = 0;
}

// The world shape is synced first because the bounds are taken from mWorldBox. A proxy without a
// transform keeps stamp 0 and is therefore refiled at every Sync.
void PhysicsWorld::File(uint32_t aId)
{
    Proxy& p = mProxies[aId];
    p.collider->SyncWorldShape();
    p.stamp = p.transform ? p.transform->ChangeStamp() : 0;
    p.bounds = p.collider->mWorldBox.AxisAlignedBounds();
    mGrid.Place(aId, p.bounds.center.z - p.bounds.extents.z, p.bounds.center.z + p.bounds.extents.z);
}

void PhysicsWorld::Sync()
{
    // The test for stamp 0 must come before the stamp comparison: it short-circuits for a proxy
    // with no transform, which would otherwise be dereferenced.
    for (uint32_t id = 0; id < mProxies.size(); ++id)
        if (const Proxy& p = mProxies[id];
            p.collider && (p.stamp == 0 || p.transform->ChangeStamp() != p.stamp))
            File(id);
}

bool PhysicsWorld::Accepts(const Collider& aCollider, int aMask, EQueryTriggerInteraction aTriggers) const
{
    if (aCollider.IsTrigger() && aTriggers == EQueryTriggerInteraction::eIgnore)
        return false;
    // Registered colliders are live; the check guards against a change made inside this frame's
    // hooks before the world heard of it.
    if (!aCollider.IsLive())
        return false;
    return LayerTable::InMask(aCollider.GetGameObject()->Layer(), aMask);
}

// The exact test for one candidate slot. aDistance and aNormal are written only when it returns
// true.
bool PhysicsWorld::HitProxy(uint32_t aId, const Vector3& aOrigin, const Vector3& aDirection,
                            float aMaxDistance, int aMask, EQueryTriggerInteraction aTriggers,
                            float& aDistance, Vector3& aNormal)
{
    const Proxy& p = mProxies[aId];
    if (!p.collider || !Accepts(*p.collider, aMask, aTriggers))
        return false;
    return p.collider->mWorldBox.IntersectRay(aOrigin, aDirection, aMaxDistance, aDistance, aNormal);
}

bool PhysicsWorld::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance, int aMask,
                           EQueryTriggerInteraction aTriggers, RaycastHit* aHit)
{
    const Vector3 direction = aDirection.Normalized();
    // The negated comparison also turns away a NaN distance, which a plain "less than zero" would
    // let through. Infinity is accepted.
    if (direction == Vector3::Zero() || !(aMaxDistance >= 0.0f) || !Finite(aOrigin) || !Finite(direction))
        return false;
    Sync();
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal;
    int bestId = -1;
    mGrid.Walk(aOrigin.z, direction.z, aMaxDistance,
               [&](uint32_t aId)
               {
                   float distance = 0.0f;
                   Vector3 normal;
                   // Equal distances go to the lower slot, so the winner does not depend on the
                   // visiting order: slots 7 and 3 both hit at 5 give slot 3.
                   if (HitProxy(aId, aOrigin, direction, aMaxDistance, aMask, aTriggers, distance, normal) &&
                       (distance < best || (distance == best && static_cast<int>(aId) < bestId)))
                   {
                       best = distance;
                       bestNormal = normal;
                       bestId = static_cast<int>(aId);
                   }
                   // Returning the best distance lets the walk stop at the first bucket that
                   // begins beyond it.
                   return best;
               });
    if (bestId < 0)
        return false;
    if (aHit)
    {
        aHit->point = aOrigin + direction * best;
        aHit->normal = bestNormal;
        aHit->distance = best;
        aHit->collider = mProxies[static_cast<size_t>(bestId)].collider;
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& aOrigin, const Vector3& aDirection,
                                                 float aMaxDistance, int aMask,
                                                 EQueryTriggerInteraction aTriggers)
{
    std::vector<RaycastHit> hits;
    const Vector3 direction = aDirection.Normalized();
    if (direction == Vector3::Zero() || !(aMaxDistance >= 0.0f) || !Finite(aOrigin) || !Finite(direction))
        return hits;
    Sync();
    mGrid.Walk(aOrigin.z, direction.z, aMaxDistance,
               [&](uint32_t aId)
               {
                   float distance = 0.0f;
                   Vector3 normal;
                   if (HitProxy(aId, aOrigin, direction, aMaxDistance, aMask, aTriggers, distance, normal))
                       hits.push_back(RaycastHit{aOrigin + direction * distance, normal, distance,
                                                 mProxies[aId].collider});
                   // Infinity keeps the walk from stopping early, since hits behind the nearest
                   // one are wanted too.
                   return std::numeric_limits<float>::infinity();
               });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& aCenter, const Vector3& aHalfExtents,
                                                const Quaternion& aOrientation, int aMask,
                                                EQueryTriggerInteraction aTriggers)
{
    if (!Finite(aCenter) || !Finite(aHalfExtents))
        return {};
    Sync();
    // A negative half extent would shrink the radii in the overlap test, so -2 is taken as 2.
    const OrientedBox box = OrientedBox::FromRotation(
        aCenter, Vector3(std::fabs(aHalfExtents.x), std::fabs(aHalfExtents.y), std::fabs(aHalfExtents.z)),
        aOrientation);
    const Bounds bounds = box.AxisAlignedBounds();
    std::vector<std::pair<uint32_t, Collider*>> found;
    mGrid.Query(bounds.center.z - bounds.extents.z, bounds.center.z + bounds.extents.z,
                [&](uint32_t aId)
                {
                    Collider* c = mProxies[aId].collider;
                    // The cheap bounds comparison comes first and spares most distant candidates
                    // the 15-axis test.
                    if (c && mProxies[aId].bounds.Intersects(bounds) && Accepts(*c, aMask, aTriggers) &&
                        c->mWorldBox.Overlaps(box))
                        found.emplace_back(aId, c);
                });
    // Slot order, so the answer does not depend on the bucket walk.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const auto& [id, c] : found)
        out.push_back(c);
    return out;
}

void PhysicsWorld::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore)
{
    if (aLayerA < 0 || aLayerA >= LayerTable::LAYER_COUNT || aLayerB < 0 ||
        aLayerB >= LayerTable::LAYER_COUNT)
        return;
    // Both rows are written so the table stays symmetric and a lookup may read either one.
    // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
    const uint32_t a = 1u << aLayerA, b = 1u << aLayerB;
    if (aIgnore)
    {
        mIgnored[aLayerA] |= b;
        mIgnored[aLayerB] |= a;
    }
    else
    {
        mIgnored[aLayerA] &= ~b;
        mIgnored[aLayerB] &= ~a;
    }
}

// No exit events are raised for the forgotten pairs. Pairs still touching at the next step start
// again with an enter.
void PhysicsWorld::Reset()
{
    mPairs.clear();
    std::fill(std::begin(mIgnored), std::end(mIgnored), 0u);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int aLayerA, int aLayerB) const
{
    if (aLayerA < 0 || aLayerA >= LayerTable::LAYER_COUNT || aLayerB < 0 ||
        aLayerB >= LayerTable::LAYER_COUNT)
        return false;
    return (mIgnored[aLayerA] & (1u << aLayerB)) != 0;
}

// Tells the live components on aSelf's object about aOther. One call covers one side, so
// StepTriggers calls it twice per pair with the arguments swapped.
void PhysicsWorld::Raise(int aKind, Collider& aSelf, Collider& aOther)
{
    GameObject* object = aSelf.GetGameObject();
    if (!object || !aSelf.IsLive())
        return;
    // A snapshot: handlers may add or destroy components.
    const ComponentSnapshot components(*object);
    Ref<Collider> other(&aOther);
    for (const auto& component : components)
    {
        // An earlier handler may have destroyed the other collider; the remaining components then
        // get no call, as the reference would dangle.
        if (!other)
            return;
        if (component->IsDestroyed() || !component->IsLive())
            continue;
        if (aKind == eEnter)
            component->OnTriggerEnter(aOther);
        else if (aKind == eStay)
            component->OnTriggerStay(aOther);
        else
            component->OnTriggerExit(aOther);
    }
}

// Inserting at the lower bound keeps mPairs sorted. A new pair has step 0, which StepTriggers
// reads as an enter. The returned reference lasts only until the next insertion.
PhysicsWorld::Pair& PhysicsWorld::FindOrAddPair(const PairKey& aKey)
{
    auto it = std::lower_bound(mPairs.begin(), mPairs.end(), aKey,
                               [](const auto& aEntry, const PairKey& aKey2) { return aEntry.first < aKey2; });
    if (it == mPairs.end() || it->first != aKey)
        it = mPairs.insert(it, {aKey, Pair{}});
    return it->second;
}

void PhysicsWorld::StepTriggers()
{
    Sync();
    // Counting up before use means a real step is at least 1, leaving 0 free to mark a new pair.
    ++mStep;
    std::vector<PairKey>& touching = mTouching;
    touching.clear();
    for (uint32_t id = 0; id < mProxies.size(); ++id)
    {
        Collider* trigger = mProxies[id].collider;
        if (!trigger || !trigger->IsTrigger() || !trigger->IsLive())
            continue;
        const Bounds& bounds = mProxies[id].bounds;
        const uint32_t ignored = mIgnored[trigger->GetGameObject()->Layer() & 31];
        mGrid.Query(bounds.center.z - bounds.extents.z, bounds.center.z + bounds.extents.z,
                    [&](uint32_t aOther)
                    {
                        Collider* other = mProxies[aOther].collider;
                        // Two triggers are found from both sides; keep one.
                        if (!other || aOther == id || (other->IsTrigger() && aOther < id) ||
                            !mProxies[aOther].bounds.Intersects(bounds) || !other->IsLive())
                            return;
                        const GameObject* object = other->GetGameObject();
                        if (object == trigger->GetGameObject() ||
                            (ignored & (1u << (object->Layer() & 31))) != 0 ||
                            !other->mWorldBox.Overlaps(trigger->mWorldBox))
                            return;
                        // The smaller id goes first, so ids 12 and 7 give (7, 12) whichever
                        // collider is the trigger. Slot numbers would not do as keys, because they
                        // are reused.
                        const uint64_t a = trigger->InstanceId(), b = other->InstanceId();
                        touching.emplace_back(std::min(a, b), std::max(a, b));
                        Pair& pair = FindOrAddPair(touching.back());
                        if (!pair.a)
                        {
                            pair.a = a < b ? trigger : other;
                            pair.b = a < b ? other : trigger;
                        }
                    });
    }
    // unique drops only equal neighbours, so the sort has to come first. It also sets the order of
    // the events.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    // Events are raised after the search, so handlers that move or switch colliders cannot
    // disturb it. Enter and stay first, in pair order, then the exits.
    for (const PairKey& key : touching)
    {
        // Looked up afresh for each key, because a handler may have changed mPairs, for instance
        // through Reset. A key that is gone is skipped.
        auto it =
            std::lower_bound(mPairs.begin(), mPairs.end(), key,
                             [](const auto& aEntry, const PairKey& aKey) { return aEntry.first < aKey; });
        if (it == mPairs.end() || it->first != key)
            continue;
        const int kind = it->second.step == 0 ? eEnter : eStay;
        it->second.step = mStep;
        // Copies, since a handler that changes mPairs would leave the iterator dangling. Both are
        // checked again before the second call because the first may have destroyed either
        // collider.
        Ref<Collider> a = it->second.a, b = it->second.b;
        if (a && b)
            Raise(kind, *a, *b);
        if (a && b)
            Raise(kind, *b, *a);
    }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& exits = mExits;
    exits.clear();
    std::size_t kept = 0;
    // Pairs stamped in this step slide down over the ended ones, which keeps them in key order. If
    // the second of four has ended, the third and fourth move to places 1 and 2, kept becomes 3
    // and the tail is erased.
    for (std::size_t i = 0; i < mPairs.size(); ++i)
    {
        auto& entry = mPairs[i];
        if (entry.second.step == mStep)
        {
            if (kept != i)
                mPairs[kept] = std::move(entry);
            ++kept;
            continue;
        }
        // A pair whose collider went away only ends; one whose collider was switched off or moved
        // away ends with an exit on whichever side is still live.
        exits.emplace_back(entry.second.a, entry.second.b);
    }
    mPairs.erase(mPairs.begin() + static_cast<std::ptrdiff_t>(kept), mPairs.end());
    // Exits are raised once mPairs is compacted, so handlers find the list already without the
    // ended pairs.
    for (auto& [a, b] : exits)
    {
        if (a && b)
            Raise(eExit, *a, *b);
        if (a && b)
            Raise(eExit, *b, *a);
    }
}

} // namespace vel
