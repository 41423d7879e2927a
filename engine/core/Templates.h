#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vel
{

class GameObject;
class Transform;

// The store of object templates: a resource path names a factory that builds an object
// tree in the active scene. Game content registers its templates at start-up.
class Templates
{
public:
    using Factory = std::function<GameObject*()>;

    static void Register(std::string aPath, Factory aFactory);
    static bool Exists(std::string_view aPath);
    static std::vector<std::string> Paths();
    static void Clear();

    // Builds the template at the position and rotation (under aParent when given); Awake and
    // OnEnable of the new components run once the whole tree is built. Null (and a log line)
    // when no template has that path.
    static GameObject* Instantiate(std::string_view aPath, const Vector3& aPosition = Vector3::Zero(),
                                   const Quaternion& aRotation = Quaternion::Identity(),
                                   Transform* aParent = nullptr);
    // A copy of an object that came from a template (its path is remembered on the object).
    static GameObject* Instantiate(const GameObject& aOriginal, const Vector3& aPosition,
                                   const Quaternion& aRotation, Transform* aParent = nullptr);
};

} // namespace vel
