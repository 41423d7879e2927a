#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

class GameObject;
class Component;

// Base of everything the engine owns: game objects and components. Objects are held by
// shared_ptr inside the engine; game code keeps raw pointers within a frame and Ref<T>
// across frames.
class Object : public std::enable_shared_from_this<Object>
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return mName; }
    virtual void SetName(std::string aName) { mName = std::move(aName); }
    std::uint64_t InstanceId() const { return mInstanceId; }

    // True once the object has been torn down (its destroy hooks have run).
    bool IsDestroyed() const { return mDestroyed; }
    // True from a Destroy call until the object is torn down at the end of the frame.
    bool IsDestroyPending() const { return mDestroyPending; }

    std::weak_ptr<Object> WeakSelf() const { return const_cast<Object*>(this)->weak_from_this(); }

    // Destroys at the end of the frame (or after aDelay seconds of game time).
    static void Destroy(Object* aObject, float aDelay = 0.0f);
    static void DestroyImmediate(Object* aObject);
    // Moves a root object (and its children) to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* aObject);

    // The first component of type T (derived types included) on an active object of any
    // loaded scene, in creation order.
    template <class T>
    static T* FindObjectOfType(bool aIncludeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool aIncludeInactive = false);

protected:
    friend class World;
    bool mDestroyed = false;
    bool mDestroyPending = false;

private:
    std::string mName;
    std::uint64_t mInstanceId;
};

} // namespace vel

#include "engine/core/ObjectFind.inl"
