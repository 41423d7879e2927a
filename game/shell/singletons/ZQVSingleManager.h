#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/singletons/TypeName.h"

namespace vel
{

// Base of scene singletons: the stored component while it lives, else the first T on an
// active object of the loaded scenes, else a new object named after T carrying one.
// A concrete class names itself: class GameLoader : public ZQVSingleManager<GameLoader>.
template <class T>
class ZQVSingleManager : public Behaviour
{
public:
    static T& Instance()
    {
        if (T* existing = Existing())
            return *existing;
        GameObject* object = GameObject::Create(ShortTypeName<T>());
        return Keep(object->AddComponent<T>());
    }

    static bool IsDestroyed() { return Stored().Get() == nullptr; }

protected:
    // The stored component while it lives, else the first T in the loaded scenes (then stored).
    static T* Existing()
    {
        if (T* live = Stored().Get())
            return live;
        if (T* found = Object::FindObjectOfType<T>())
            return &Keep(found);
        return nullptr;
    }

    static T& Keep(T* aMade)
    {
        Stored() = aMade;
        return *aMade;
    }

    static Ref<T>& Stored()
    {
        static Ref<T> sInstance;
        return sInstance;
    }
};

} // namespace vel
