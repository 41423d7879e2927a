#pragma once

#include <string>
#include <vector>

namespace vel
{

class GameObject;

// A loaded scene: a name, a build index and the objects that belong to it.
class Scene
{
public:
    Scene(std::string aName, int aBuildIndex) : mName(std::move(aName)), mBuildIndex(aBuildIndex) {}

    const std::string& Name() const { return mName; }
    int BuildIndex() const { return mBuildIndex; }
    bool IsLoaded() const { return mLoaded; }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Engine side: the scene manager marks scenes as it loads and unloads them.
    void MarkLoaded(bool aLoaded) { mLoaded = aLoaded; }

private:
    std::string mName;
    int mBuildIndex;
    bool mLoaded = false;
};

} // namespace vel
