#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vel
{

enum class ESpace
{
    eWorld,
    eSelf
};

// Position, rotation and scale of a game object, relative to its parent.
// World values are cached and recomputed lazily after a change here or above.
class Transform final : public Component
{
public:
    Vector3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& aPosition);
    Quaternion LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& aRotation);
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& aScale);
    Vector3 LocalEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& aAngles)
    {
        SetLocalRotation(Quaternion::Euler(aAngles.x, aAngles.y, aAngles.z));
    }
    void SetLocalPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);

    Vector3 Position() const;
    void SetPosition(const Vector3& aPosition);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& aRotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& aAngles)
    {
        SetRotation(Quaternion::Euler(aAngles.x, aAngles.y, aAngles.z));
    }
    void SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& aPoint) const;
    Vector3 InverseTransformPoint(const Vector3& aPoint) const;
    Vector3 TransformDirection(const Vector3& aDirection) const;
    Vector3 InverseTransformDirection(const Vector3& aDirection) const;
    Vector3 TransformVector(const Vector3& aVector) const;
    Vector3 InverseTransformVector(const Vector3& aVector) const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(const Vector3& aForward);

    void Translate(const Vector3& aOffset, ESpace aSpace = ESpace::eSelf);
    void Rotate(const Vector3& aEulerAngles, ESpace aSpace = ESpace::eSelf);
    void RotateAround(const Vector3& aPoint, const Vector3& aAxis, float aAngle);
    void LookAt(const Vector3& aTarget, const Vector3& aUp = Vector3::Up());

    Transform* Parent() const { return mParent; }
    void SetParent(Transform* aParent, bool aWorldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int aIndex) const;
    const std::vector<Transform*>& Children() const { return mChildren; }
    // Room for this many children (a pool's parent, its items moving in and out during play).
    void ReserveChildren(std::size_t aCount) { mChildren.reserve(aCount); }
    // A child by name, or a path of names "a/b/c" below this transform.
    Transform* Find(std::string_view aPath) const;
    bool IsChildOf(const Transform* aParent) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int aIndex);
    void SetAsLastSibling() { SetSiblingIndex(ChildCount() - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Changes whenever the world matrix changes (a change here or on an ancestor), so
    // world-space data derived from the transform can be cached against it.
    std::uint64_t ChangeStamp() const { return mChangeStamp; }

private:
    friend class GameObject;
    friend class World;

    void MarkDirty();
    void UpdateWorld() const;

    Vector3 mLocalPosition = Vector3::Zero();
    Quaternion mLocalRotation = Quaternion::Identity();
    Vector3 mLocalScale = Vector3::One();

    mutable Matrix4x4 mLocalToWorld = Matrix4x4::Identity();
    mutable Quaternion mWorldRotation = Quaternion::Identity();
    mutable bool mWorldDirty = true;
    std::uint64_t mChangeStamp = 1;

    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
};

} // namespace vel
