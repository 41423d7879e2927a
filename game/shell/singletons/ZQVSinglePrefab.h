#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/shell/singletons/TypeName.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/utils/ZQVUtils.h"

namespace vel
{

// Base of singletons made from the stored template named after T when none is in the scene.
// A missing template, or one without a T, logs once and falls back to a plain object with T.
// Finding and keeping the live one is as for ZQVSingleManager; only the making differs.
template <class T> class ZQVSinglePrefab : public ZQVSingleManager<T>
{
public:
    static T& Instance()
    {
        if (T* existing = ZQVSingleManager<T>::Existing())
            return *existing;
        const std::string name = ShortTypeName<T>();
        T* made = nullptr;
        // Asked first so a missing template gives one log line, this one's.
        GameObject* copy = Templates::Exists(name)
                               ? ZQVUtils::Instance().LoadItem(name, Vector3::Zero(), Vector3::Zero())
                               : nullptr;
        if (copy)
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
        return ZQVSingleManager<T>::Keep(made);
    }
};

} // namespace vel
