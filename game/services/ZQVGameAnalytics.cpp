/*
 * Hands out one analytics object that registers itself in Awake, where it is also kept across
 * scene loads and logs its start.
 */
#include "game/services/ZQVGameAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vel
{

ZQVGameAnalytics& ZQVGameAnalytics::Instance()
{
    if (ZQVGameAnalytics* held = mInstance.Get())
        return *held;
    if (ZQVGameAnalytics* found = Object::FindObjectOfType<ZQVGameAnalytics>())
        return *found;
    return *GameObject::Create("ZQVGameAnalytics")->AddComponent<ZQVGameAnalytics>();
}

void ZQVGameAnalytics::Awake()
{
    // A second copy stops here while the held one lives, so it neither replaces it nor logs again.
    if (mInstance.Get() && mInstance.Get() != this)
        return;
    mInstance = this;
    Object::DontDestroyOnLoad(GetGameObject());
    Log::Info("ZQVGameAnalytics: analytics started (local, no events are sent)");
}

} // namespace vel
