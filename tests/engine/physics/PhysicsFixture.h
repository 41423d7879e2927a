/*
 * Gives physics tests one call that builds a placed, turned and layered object with a box collider
 * on it.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "support/EngineFixture.h"

#include <string>

namespace vel::test
{

// A fresh engine with helpers that put boxes into the collision world.
class PhysicsFixture : public EngineFixture
{
protected:
    // aSize holds full edge lengths, not half sizes: size 2 at z = 10 puts the near face at z = 9.
    // aEuler is in degrees.
    BoxCollider* AddBox(const std::string& aName, const Vector3& aPosition, const Vector3& aSize,
                        const Vector3& aEuler = {}, int aLayer = 0, bool aTrigger = false)
    {
        GameObject* object = GameObject::Create(aName);
        object->GetTransform()->SetPositionAndRotation(aPosition, Quaternion::Euler(aEuler));
        object->SetLayer(aLayer);
        BoxCollider* box = object->AddComponent<BoxCollider>();
        box->SetSize(aSize);
        box->SetIsTrigger(aTrigger);
        return box;
    }
};

} // namespace vel::test
