#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/shell/TypeName.h"
#include "game/shell/ZQVUtils.h"

namespace vel
{

// Base of singletons made from the stored template named after T when none is in the scene.
// A missing template, or one without a T, logs once and falls back to a plain object with T.
template <class T>
class ZQVSinglePrefab : public Behaviour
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
        const std::string name = ShortTypeName<T>();
        T* made = nullptr;
        if (GameObject* copy = ZQVUtils::Instance().LoadItem(name, Vector3::Zero(), Vector3::Zero()))
        {
            made = copy->GetComponent<T>();
            if (made)
                copy->SetName(name);
            else
            {
                Log::Error("ZQVSinglePrefab: template '" + name + "' has no " + name + " component");
                Object::DestroyImmediate(copy);
            }
        }
        else
            Log::Error("ZQVSinglePrefab: no template '" + name + "'; making a plain object");
        if (!made)
            made = GameObject::Create(name)->AddComponent<T>();
        Stored() = made;
        return *made;
    }

    static bool IsDestroyed() { return Stored().Get() == nullptr; }

private:
    static Ref<T>& Stored()
    {
        static Ref<T> sInstance;
        return sInstance;
    }
};

} // namespace vel
