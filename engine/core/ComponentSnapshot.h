#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vel
{

class Component;
class GameObject;

// A copy of an object's component list to call hooks over while handlers add or destroy
// components. The copies come from a per-thread pool, one list per nesting level, that keeps
// its storage, so raising an event on a warm frame allocates nothing.
class ComponentSnapshot
{
public:
    explicit ComponentSnapshot(const GameObject& aObject);
    ~ComponentSnapshot();
    ComponentSnapshot(const ComponentSnapshot&) = delete;
    ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

    const std::vector<std::shared_ptr<Component>>& Components() const { return *mList; }
    auto begin() const { return mList->begin(); }
    auto end() const { return mList->end(); }

private:
    std::vector<std::shared_ptr<Component>>* mList;
};

} // namespace vel
