/*
 * Keeps one shared map from resource path to factory and builds object trees from it.
 * Instantiating by path runs the factory, records the path on the result and then places it. The
 * overload that takes an existing object runs that object's factory again through the remembered
 * path rather than cloning its state.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
std::map<std::string, Templates::Factory, std::less<>>& Registry()
{
    // Built on first use, so static initialisers in other files may register in whatever order
    // they run.
    static std::map<std::string, Templates::Factory, std::less<>> sRegistry;
    return sRegistry;
}
} // namespace

void Templates::Register(std::string aPath, Factory aFactory)
{
    // Registering a path again replaces its earlier factory.
    Registry()[std::move(aPath)] = std::move(aFactory);
}

bool Templates::Exists(std::string_view aPath)
{
    return Registry().find(aPath) != Registry().end();
}

std::vector<std::string> Templates::Paths()
{
    std::vector<std::string> paths;
    for (const auto& [path, factory] : Registry())
        paths.push_back(path);
    return paths;
}

void Templates::Clear()
{
    Registry().clear();
}

GameObject* Templates::Instantiate(std::string_view aPath, const Vector3& aPosition, const Quaternion& aRotation,
                                   Transform* aParent)
{
    const auto it = Registry().find(aPath);
    if (it == Registry().end() || !it->second)
    {
        Log::Warning("Templates: no template at '" + std::string(aPath) + "'");
        return nullptr;
    }
    // Stays open until return, so path, parent and pose are set before the deferred Awake calls
    // run.
    ConstructionScope scope;
    GameObject* object = it->second();
    if (object == nullptr)
    {
        Log::Warning("Templates: the template at '" + std::string(aPath) + "' built nothing");
        return nullptr;
    }
    object->SetTemplatePath(std::string(aPath));
    Transform* transform = object->GetTransform();
    // Parented first: the world pose set next is converted to local values through this parent.
    if (aParent)
        transform->SetParent(aParent, false);
    transform->SetPositionAndRotation(aPosition, aRotation);
    return object;
}

GameObject* Templates::Instantiate(const GameObject& aOriginal, const Vector3& aPosition, const Quaternion& aRotation,
                                   Transform* aParent)
{
    if (aOriginal.TemplatePath().empty())
    {
        Log::Warning("Templates: '" + aOriginal.Name() + "' was not made from a template and cannot be copied");
        return nullptr;
    }
    GameObject* copy = Instantiate(aOriginal.TemplatePath(), aPosition, aRotation, aParent);
    if (copy)
    {
        // The scale copied is local, so a copy under a differently scaled parent has another world
        // size.
        copy->GetTransform()->SetLocalScale(aOriginal.GetTransform()->LocalScale());
        copy->SetLayer(aOriginal.Layer());
    }
    return copy;
}

} // namespace vel
