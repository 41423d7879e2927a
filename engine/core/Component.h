#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace vel
{

class GameObject;
class Transform;
class Collider;

// A component lives on one game object. The engine calls its hooks:
// Awake (at creation, deferred while the object is inactive), OnEnable, Start (once, before
// the first Update), Update, LateUpdate, FixedUpdate (every 0.02 s of game time), OnDisable,
// OnDestroy (at the end of the frame of a Destroy call).
class Component : public Object
{
public:
    GameObject* GetGameObject() const { return mGameObject; }
    Transform* GetTransform() const;

    const std::string& Name() const override;
    void SetName(std::string aName) override;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lower runs first in every phase; ties keep creation order.
    virtual int UpdatePriority() const { return 0; }

    bool IsAwake() const { return mAwoken; }
    bool IsStarted() const { return mStarted; }
    // Enabled (for behaviours) and on an object active in the hierarchy.
    bool IsLive() const { return mLive; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*aOther*/) {}
    virtual void OnTriggerStay(Collider& /*aOther*/) {}
    virtual void OnTriggerExit(Collider& /*aOther*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*aPaused*/) {}
    virtual void OnApplicationQuit() {}

    // Bits a family of components sets when made, so a hot walk can pick its members out
    // without a dynamic_cast (the interface toolkit marks its rects, widgets and panels).
    std::uint8_t KindBits() const { return mKindBits; }

protected:
    void AddKindBits(std::uint8_t aBits) { mKindBits = static_cast<std::uint8_t>(mKindBits | aBits); }

    // Behaviours answer their own enabled flag; plain components are always enabled.
    virtual bool SelfEnabled() const { return true; }

private:
    friend class GameObject;
    friend class World;

    GameObject* mGameObject = nullptr;
    std::uint64_t mSequence = 0;
    bool mAwoken = false;
    bool mStarted = false;
    bool mLive = false;
    bool mInUpdateList = false;
    std::uint8_t mKindBits = 0;
};

} // namespace vel
