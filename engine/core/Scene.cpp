/*
 * Finds a scene's roots by walking the World's game objects and keeping the parentless ones of
 * this scene, as the scene holds no list.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace vel
{

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    World::Instance().ForEachGameObject([&](GameObject& aObject) {
        if (aObject.GetScene() == this && aObject.GetTransform()->Parent() == nullptr)
            roots.push_back(&aObject);
        return true;
    });
    return roots;
}

} // namespace vel
