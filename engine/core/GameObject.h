/*
 * Holds a node's components as shared pointers and answers typed queries on the node itself, down
 * through its children or up through its parents. Queries walk mComponents in list order, skip
 * destroyed entries and hand back raw pointers that keep nothing alive. Downward queries go from
 * the Transform's child list back to each child's object and recurse, so they need mTransform to
 * be set. The Component templates at the end forward to the same queries and stand here because
 * their bodies need the complete GameObject type.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace vel
{

class Scene;

// A named node of a scene: a transform, a layer, an active flag and its components.
class GameObject final : public Object
{
public:
    // Creates an object in the active scene (under aParent when given).
    static GameObject* Create(std::string aName, Transform* aParent = nullptr);
    // The first active object with this name in the loaded scenes, or a path "a/b".
    static GameObject* Find(std::string_view aName);

    template <class T, class... Args>
    T* AddComponent(Args&&... aArgs)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        // Must be owned by a shared_ptr: WeakSelf relies on enable_shared_from_this and would
        // otherwise give an empty weak pointer. For the same reason it is still empty inside T's
        // constructor.
        auto component = std::make_shared<T>(std::forward<Args>(aArgs)...);
        // Read before the move below, which leaves component empty.
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const
    {
        // dynamic_cast also accepts types derived from T. A destroyed component may still be in
        // the list: with a destroyed A followed by a live B derived from A, asking for A gives B.
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
                return typed;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
                found.push_back(typed);
        return found;
    }

    // Self first, then children depth first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const
    {
        // An inactive node ends the search of its whole branch; its children are not visited.
        if (!aIncludeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        // A grandchild under the first child is found before a component on the second child
        // itself.
        for (Transform* child : mTransform->Children())
            if (T* found = child->GetGameObject()->GetComponentInChildren<T>(aIncludeInactive))
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, aIncludeInactive);
        return found;
    }

    // Self first, then each parent upwards.
    template <class T>
    T* GetComponentInParent() const
    {
        // There is no active check on the way up, so a component on an inactive parent is found
        // too.
        for (const Transform* node = mTransform; node != nullptr; node = node->Parent())
            if (T* found = node->GetGameObject()->GetComponent<T>())
                return found;
        return nullptr;
    }

    // The list itself, with destroyed entries still in it; callers filter with IsDestroyed as the
    // queries here do.
    const std::vector<std::shared_ptr<Component>>& Components() const { return mComponents; }

    Transform* GetTransform() const { return mTransform; }

    void SetActive(bool aActive);
    bool ActiveSelf() const { return mActiveSelf; }
    // A stored flag, not a walk up the parents, so it has to be refreshed whenever this object's
    // or a parent's state changes.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }

    int Layer() const { return mLayer; }
    void SetLayer(int aLayer) { mLayer = aLayer; }
    void SetLayerRecursively(int aLayer);

    const std::string& Tag() const { return mTag; }
    void SetTag(std::string aTag) { mTag = std::move(aTag); }

    Scene* GetScene() const { return mScene; }

    // The template this object was instantiated from ("" when built by hand).
    const std::string& TemplatePath() const { return mTemplatePath; }
    void SetTemplatePath(std::string aPath) { mTemplatePath = std::move(aPath); }

    // Appends to aOut, so a caller on a hot path can keep the list's storage.
    template <class T>
    void CollectInChildren(std::vector<T*>& aOut, bool aIncludeInactive) const
    {
        if (!aIncludeInactive && !ActiveInHierarchy())
            return;
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
                aOut.push_back(typed);
        // Each node's own components come before those of its children, all in the one list, which
        // is not cleared here.
        for (Transform* child : mTransform->Children())
            child->GetGameObject()->CollectInChildren<T>(aOut, aIncludeInactive);
    }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;

    void Attach(std::shared_ptr<Component> aComponent);

    std::vector<std::shared_ptr<Component>> mComponents;
    // Neither pointer owns its target. The downward queries use mTransform without a null check.
    Transform* mTransform = nullptr;
    Scene* mScene = nullptr;
    std::string mTag;
    std::string mTemplatePath;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
};

// Without a game object, these four lookups answer null or an empty list.
template <class T>
T* Component::GetComponent() const
{
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool aIncludeInactive) const
{
    return mGameObject ? mGameObject->GetComponentInChildren<T>(aIncludeInactive) : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool aIncludeInactive) const
{
    return mGameObject ? mGameObject->GetComponentsInChildren<T>(aIncludeInactive) : std::vector<T*>{};
}

template <class T>
T* Component::GetComponentInParent() const
{
    return mGameObject ? mGameObject->GetComponentInParent<T>() : nullptr;
}

} // namespace vel
