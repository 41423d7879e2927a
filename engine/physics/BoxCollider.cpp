/*
 * Turns a local box and its object's transform into the world box, rebuilding it only on demand.
 * The setters clear mStamp to force a rebuild and notify the world; SyncWorldShape otherwise skips
 * the work while the transform's stamp is unchanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace vel
{

void BoxCollider::SetCenter(const Vector3& aCenter)
{
    mCenter = aCenter;
    mStamp = 0;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& aSize)
{
    mSize = Vector3(std::fabs(aSize.x), std::fabs(aSize.y), std::fabs(aSize.z));
    mStamp = 0;
    ShapeChanged();
}

bool BoxCollider::SyncWorldShape()
{
    const Transform* transform = GetTransform();
    if (!transform)
        return false;
    const uint64_t stamp = transform->ChangeStamp();
    if (stamp == mStamp)
        return false;
    mStamp = stamp;
    const Matrix4x4& m = transform->LocalToWorldMatrix();
    mWorldBox.center = m.MultiplyPoint3x4(mCenter);
    const Vector3 basis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 column = m.MultiplyVector(basis[i]);
        const float scale = column.Magnitude();
        // A zero scale flattens the box but keeps its orientation.
        mWorldBox.axis[i] = scale > 1e-12f ? column / scale : transform->Rotation() * basis[i];
        // The column's length is the scale along that axis: size 2 at scale 3 gives a half extent
        // of 3.
        mWorldBox.extents[i] = mSize[i] * 0.5f * scale;
    }
    return true;
}

} // namespace vel
