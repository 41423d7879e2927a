#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

namespace vel
{

struct Ray;

// A shape of the collision world on its game object's layer. It is in the world while it is
// enabled on an active object; a trigger collider raises enter/stay/exit on both objects at the
// fixed steps instead of stopping rays.
class Collider : public Behaviour
{
public:
    ~Collider() override;

    bool IsTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool aIsTrigger) { mIsTrigger = aIsTrigger; }

    // The world box, current with the transform.
    const OrientedBox& WorldBox();
    // The world axis-aligned bounds, current with the transform.
    Bounds GetBounds() { return WorldBox().AxisAlignedBounds(); }
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& aRay, float aMaxDistance, RaycastHit& aHit);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Rebuilds the world box when the transform or the local shape changed; true when it did.
    virtual bool SyncWorldShape() = 0;
    // Tells the world that the local shape changed, so its filing is stale.
    void ShapeChanged();
    OrientedBox mWorldBox;

private:
    friend class PhysicsWorld;
    bool mIsTrigger = false;
    int mProxy = -1; // slot in the physics world while registered
};

} // namespace vel
