#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

#include <cstdint>

namespace vel
{

// A box in its object's local frame: centre and full size, scaled, turned and moved by the
// transform.
class BoxCollider : public Collider
{
public:
    Vector3 Center() const { return mCenter; }
    void SetCenter(const Vector3& aCenter);
    Vector3 Size() const { return mSize; }
    void SetSize(const Vector3& aSize);

protected:
    bool SyncWorldShape() override;

private:
    Vector3 mCenter = Vector3::Zero();
    Vector3 mSize = Vector3::One();
    uint64_t mStamp = 0; // transform change stamp the world box was built from; 0 = stale
};

} // namespace vel
