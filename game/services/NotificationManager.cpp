/*
 * Finds or makes the one notification manager: the held reference is tried first, then a search of
 * the scenes, then a new object. A found or new manager is kept across scene loads and held for
 * later calls.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/GameObject.h"
#include "game/services/AndroidNotificationManager.h"

namespace vel
{

NotificationManager& NotificationManager::Instance()
{
    if (NotificationManager* held = mInstance.Get())
        return *held;
    NotificationManager* found = Object::FindObjectOfType<NotificationManager>();
    if (!found)
        found = GameObject::Create("NotificationManager")->AddComponent<AndroidNotificationManager>();
    found->GetGameObject()->SetName("NotificationManager");
    Object::DontDestroyOnLoad(found->GetGameObject());
    mInstance = found;
    return *found;
}

} // namespace vel
