#pragma once

#include "engine/core/World.h"

namespace vel
{

template <class T>
T* Object::FindObjectOfType(bool aIncludeInactive)
{
    T* found = nullptr;
    World::Instance().ForEachComponent(aIncludeInactive, [&](Component& aComponent) {
        if (auto* typed = dynamic_cast<T*>(&aComponent))
        {
            found = typed;
            return false;
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool aIncludeInactive)
{
    std::vector<T*> found;
    World::Instance().ForEachComponent(aIncludeInactive, [&](Component& aComponent) {
        if (auto* typed = dynamic_cast<T*>(&aComponent))
            found.push_back(typed);
        return true;
    });
    return found;
}

} // namespace vel
