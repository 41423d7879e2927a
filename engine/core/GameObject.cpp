/*
 * Creates, finds and switches game objects, leaving registration and activation changes to the
 * World. An object takes its parent's scene, or the active one without a parent, before it is
 * registered, and its Transform is attached before it is parented.
 */
#include "engine/core/GameObject.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace vel
{

GameObject* GameObject::Create(std::string aName, Transform* aParent)
{
    auto object = std::make_shared<GameObject>();
    object->SetName(std::move(aName));
    object->mScene = aParent ? aParent->GetGameObject()->GetScene() : SceneManager::ActiveScene();
    GameObject* raw = World::Instance().NewGameObject(object);
    auto transform = std::make_shared<Transform>();
    // Set before the attach, so GetTransform already answers while the World handles the
    // component.
    raw->mTransform = transform.get();
    World::Instance().AttachComponent(*raw, std::move(transform));
    if (aParent)
        raw->mTransform->SetParent(aParent, false);
    return raw;
}

GameObject* GameObject::Find(std::string_view aName)
{
    // "Car/Wheel/Rim" looks for an active object named "Car", then asks its transform for
    // "Wheel/Rim". If that child is missing or inactive, the search goes on to the next "Car".
    const std::size_t slash = aName.find('/');
    const std::string_view first = aName.substr(0, slash);
    GameObject* found = nullptr;
    World::Instance().ForEachGameObject([&](GameObject& aObject) {
        if (!aObject.ActiveInHierarchy() || aObject.Name() != first)
            return true;
        if (slash == std::string_view::npos)
        {
            found = &aObject;
            return false;
        }
        if (Transform* child = aObject.GetTransform()->Find(aName.substr(slash + 1));
            child && child->GetGameObject()->ActiveInHierarchy())
        {
            found = child->GetGameObject();
            return false;
        }
        return true;
    });
    return found;
}

void GameObject::Attach(std::shared_ptr<Component> aComponent)
{
    World::Instance().AttachComponent(*this, std::move(aComponent));
}

void GameObject::SetActive(bool aActive)
{
    if (mActiveSelf == aActive || IsDestroyed())
        return;
    // Stored first, so the refresh works from the new state.
    mActiveSelf = aActive;
    World::Instance().RefreshActivation(*this);
}

void GameObject::SetLayerRecursively(int aLayer)
{
    mLayer = aLayer;
    for (Transform* child : mTransform->Children())
        child->GetGameObject()->SetLayerRecursively(aLayer);
}

} // namespace vel
