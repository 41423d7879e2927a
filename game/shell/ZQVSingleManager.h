#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace vel
{

// Base of scene singletons: the live component, else the first one in the loaded scenes,
// else a new scene object named after the type. Never answers nothing.
template <class T>
class ZQVSingleManager
{
public:
    static T& Instance()
    {
        if (T* live = Cache().Get())
            return *live;
        T* found = Object::FindObjectOfType<T>(true);
        if (found == nullptr)
        {
            GameObject* host = GameObject::Create(T::SINGLETON_NAME);
            found = host->AddComponent<T>();
        }
        Cache() = found;
        return *found;
    }

    static bool Exists() { return Cache().Get() != nullptr || Object::FindObjectOfType<T>(true) != nullptr; }

private:
    static Ref<T>& Cache()
    {
        static Ref<T> sCache;
        return sCache;
    }
};

} // namespace vel
