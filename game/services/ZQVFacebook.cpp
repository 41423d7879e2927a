/*
 * Keeps one social-library object across scene loads and counts every Initialize call, only the
 * first of which starts the library.
 */
#include "game/services/ZQVFacebook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vel
{

ZQVFacebook& ZQVFacebook::Instance()
{
    if (ZQVFacebook* held = mInstance.Get())
        return *held;
    ZQVFacebook* found = Object::FindObjectOfType<ZQVFacebook>();
    if (!found)
        found = GameObject::Create("ZQVFacebook")->AddComponent<ZQVFacebook>();
    // A found object is renamed too, so both paths end with the same name.
    found->GetGameObject()->SetName("ZQVFacebook");
    Object::DontDestroyOnLoad(found->GetGameObject());
    mInstance = found;
    return *found;
}

void ZQVFacebook::Initialize()
{
    // Three calls give a count of 3: one start and two activations.
    ++mActivations;
    if (mLibraryInitialized)
    {
        Log::Info("ZQVFacebook: app activation reported (local social library, nothing sent)");
        return;
    }
    mLibraryInitialized = true;
    Log::Info("ZQVFacebook: social library started (local, nothing sent)");
}

} // namespace vel
