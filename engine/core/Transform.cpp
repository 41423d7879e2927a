/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Setters store local values, converting world input through the parent, and then mark the
 * subtree dirty. The next read of a world matrix or of a parented rotation recomputes what is
 * stale, walking up through the ancestors first. Changing the parent also touches the World, which
 * moves the subtree between scenes and refreshes its active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
std::uint64_t gNextStamp = 1;
}

// Invariant: below a dirty transform everything is dirty too, because cleaning a child first
// cleans its ancestors in UpdateWorld. The walk still visits the whole subtree each time, so that
// cached data keyed on the change stamp is invalidated even when nobody has read the matrix since
// the last change.
void Transform::MarkDirty()
{
    mChangeStamp = ++gNextStamp;
    if (mWorldDirty)
    {
        // A dirty transform's children are dirty already; their stamps still move on.
        for (Transform* child : mChildren)
            child->MarkDirty();
        return;
    }
    mWorldDirty = true;
    for (Transform* child : mChildren)
        child->MarkDirty();
}

void Transform::UpdateWorld() const
{
    if (!mWorldDirty)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
    if (mParent)
    {
        // These calls bring the parent up to date first, recursing until they reach a clean
        // ancestor or the root.
        mLocalToWorld = mParent->LocalToWorldMatrix() * local;
        // Kept beside the matrix because a rotation cannot be read back reliably from one that
        // also holds uneven scale.
        mWorldRotation = mParent->Rotation() * mLocalRotation;
    }
    else
    {
        mLocalToWorld = local;
        mWorldRotation = mLocalRotation;
    }
    mWorldDirty = false;
}

void Transform::SetLocalPosition(const Vector3& aPosition)
{
    mLocalPosition = aPosition;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& aRotation)
{
    mLocalRotation = aRotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& aScale)
{
    mLocalScale = aScale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation)
{
    mLocalPosition = aPosition;
    mLocalRotation = aRotation.Normalized();
    MarkDirty();
}

Vector3 Transform::Position() const
{
    if (mParent == nullptr)
        return mLocalPosition;
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(const Vector3& aPosition)
{
    // The parent's inverse takes the world point into the space local positions are stored in.
    mLocalPosition = mParent ? mParent->InverseTransformPoint(aPosition) : aPosition;
    MarkDirty();
}

Quaternion Transform::Rotation() const
{
    if (mParent == nullptr)
        return mLocalRotation;
    UpdateWorld();
    return mWorldRotation;
}

void Transform::SetRotation(const Quaternion& aRotation)
{
    // World rotation is parent * local, so local is inverse(parent) * world.
    mLocalRotation = (mParent ? Quaternion::Inverse(mParent->Rotation()) * aRotation : aRotation).Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation)
{
    SetPosition(aPosition);
    SetRotation(aRotation);
}

// Multiplies scales axis by axis up the chain and ignores rotations, so it is approximate when a
// rotated child sits under an unevenly scaled ancestor.
Vector3 Transform::LossyScale() const
{
    Vector3 scale = mLocalScale;
    for (const Transform* node = mParent; node != nullptr; node = node->mParent)
        scale = Vector3::Scale(scale, node->mLocalScale);
    return scale;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return mLocalToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    // The inverse is not cached; a loop over many points does better to fetch it once.
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(const Vector3& aPoint) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(aPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& aPoint) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(aPoint);
}

Vector3 Transform::TransformDirection(const Vector3& aDirection) const
{
    // Rotation alone, so length is kept; TransformVector goes through the matrix and picks up
    // scale as well.
    return Rotation() * aDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& aDirection) const
{
    return Quaternion::Inverse(Rotation()) * aDirection;
}

Vector3 Transform::TransformVector(const Vector3& aVector) const
{
    return LocalToWorldMatrix().MultiplyVector(aVector);
}

Vector3 Transform::InverseTransformVector(const Vector3& aVector) const
{
    return WorldToLocalMatrix().MultiplyVector(aVector);
}

void Transform::SetForward(const Vector3& aForward)
{
    SetRotation(Quaternion::LookRotation(aForward, Vector3::Up()));
}

void Transform::Translate(const Vector3& aOffset, ESpace aSpace)
{
    SetPosition(Position() + (aSpace == ESpace::eSelf ? TransformDirection(aOffset) : aOffset));
}

void Transform::Rotate(const Vector3& aEulerAngles, ESpace aSpace)
{
    // Order decides the axes: multiplied on the right, the turn is about the transform's own axes;
    // on the left, about the world's.
    const Quaternion delta = Quaternion::Euler(aEulerAngles.x, aEulerAngles.y, aEulerAngles.z);
    if (aSpace == ESpace::eSelf)
        SetLocalRotation(mLocalRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::RotateAround(const Vector3& aPoint, const Vector3& aAxis, float aAngle)
{
    const Quaternion delta = Quaternion::AngleAxis(aAngle, aAxis);
    // Turns the offset from the pivot: with the pivot at the origin, (1,0,0) turned 180 degrees
    // about up lands at (-1,0,0).
    SetPosition(aPoint + delta * (Position() - aPoint));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& aTarget, const Vector3& aUp)
{
    const Vector3 forward = aTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (forward.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(forward, aUp));
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays)
{
    if (aParent == mParent || aParent == this)
        return;
    // Parenting to a descendant would close a loop, and the walks up the parent chain would never
    // end.
    if (aParent != nullptr && aParent->IsChildOf(this))
        return;
    // Read before relinking, since these values are worked out through the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    if (mParent)
    {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    mParent = aParent;
    if (mParent)
    {
        mParent->mChildren.push_back(this);
        if (mParent->GetGameObject()->GetScene() != GetGameObject()->GetScene())
            World::Instance().MoveToScene(*GetGameObject(), mParent->GetGameObject()->GetScene());
    }
    MarkDirty();
    if (aWorldPositionStays)
    {
        // The setters now convert through the new parent, giving local values that reproduce the
        // old pose.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = mParent ? mParent->LossyScale() : Vector3::One();
        // World scale 2 under a parent scale of 4 gives local 0.5; a zero parent scale keeps the
        // world value instead of dividing by zero.
        auto safeDivide = [](float aValue, float aBy) { return aBy == 0.0f ? aValue : aValue / aBy; };
        SetLocalScale(Vector3(safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                              safeDivide(worldScale.z, parentScale.z)));
    }
    // Comes last because it can run component hooks, which then see the final parent and pose.
    World::Instance().RefreshActivation(*GetGameObject());
}

Transform* Transform::Root()
{
    Transform* node = this;
    while (node->mParent)
        node = node->mParent;
    return node;
}

Transform* Transform::GetChild(int aIndex) const
{
    if (aIndex < 0 || aIndex >= ChildCount())
        return nullptr;
    return mChildren[static_cast<std::size_t>(aIndex)];
}

// Takes one name per pass: "a/b" looks for "a" among the children, then "b" among the children of
// that match. The first match at each level is final; a later sibling of the same name is not
// tried if the rest of the path fails. Inactive objects are found too.
Transform* Transform::Find(std::string_view aPath) const
{
    const Transform* node = this;
    while (!aPath.empty() && node != nullptr)
    {
        const std::size_t slash = aPath.find('/');
        const std::string_view name = aPath.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->mChildren)
        {
            if (child->GetGameObject()->Name() == name && !child->GetGameObject()->IsDestroyed())
            {
                next = child;
                break;
            }
        }
        node = next;
        aPath = slash == std::string_view::npos ? std::string_view{} : aPath.substr(slash + 1);
    }
    // An empty path leaves node at this transform and yields null.
    return node == this ? nullptr : const_cast<Transform*>(node);
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* aParent) const
{
    for (const Transform* node = this; node != nullptr; node = node->mParent)
        if (node == aParent)
            return true;
    return false;
}

int Transform::SiblingIndex() const
{
    if (mParent == nullptr)
        return 0;
    const auto& siblings = mParent->mChildren;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int aIndex)
{
    if (mParent == nullptr)
        return;
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index is the final position: in A, B, C, moving A to 2
    // gives B, C, A.
    aIndex = std::clamp(aIndex, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + aIndex, this);
}

} // namespace vel
