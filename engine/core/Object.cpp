/*
 * Numbers objects as they are constructed and turns the static destroy and keep calls into
 * requests to World, which does the work. Null and already destroyed objects are ignored, so
 * repeating a call is harmless.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
// Incremented before use, so ids start at 1; atomic, so objects built on different threads get
// different ids.
std::atomic<std::uint64_t> gNextInstanceId{0};
}

Object::Object() : mInstanceId(++gNextInstanceId) {}
Object::~Object() = default;

void Object::Destroy(Object* aObject, float aDelay)
{
    if (aObject == nullptr || aObject->mDestroyed)
        return;
    World::Instance().RequestDestroy(*aObject, aDelay);
}

void Object::DestroyImmediate(Object* aObject)
{
    if (aObject == nullptr || aObject->mDestroyed)
        return;
    World::Instance().DestroyNow(*aObject);
}

void Object::DontDestroyOnLoad(GameObject* aObject)
{
    if (aObject == nullptr || aObject->IsDestroyed())
        return;
    // Children follow their root, so the root is what moves.
    Transform* root = aObject->GetTransform()->Root();
    if (root != aObject->GetTransform())
        Log::Warning("Object: DontDestroyOnLoad works on root objects; keeping the root of '" + aObject->Name() + "'");
    Scene* persistent = SceneManager::PersistentScene();
    World::Instance().MoveToScene(*root->GetGameObject(), persistent);
}

} // namespace vel
