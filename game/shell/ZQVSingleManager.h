#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/TypeName.h"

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
        if (T* live = Stored().Get())
            return *live;
        if (T* found = Object::FindObjectOfType<T>())
        {
            Stored() = found;
            return *found;
        }
        GameObject* object = GameObject::Create(ShortTypeName<T>());
        T* made = object->AddComponent<T>();
        Stored() = made;
        return *made;
    }

    static bool IsDestroyed() { return Stored().Get() == nullptr; }

protected:
    static Ref<T>& Stored()
    {
        static Ref<T> sInstance;
        return sInstance;
    }
};

} // namespace vel
