#include "engine/core/ComponentSnapshot.h"

#include "engine/core/GameObject.h"

namespace vel
{

namespace
{

struct SnapshotPool
{
    // Boxed, so a deeper level added later never moves the lists held by outer levels.
    std::vector<std::unique_ptr<std::vector<std::shared_ptr<Component>>>> mLevels;
    std::size_t mDepth = 0;
};

thread_local SnapshotPool tPool;

} // namespace

ComponentSnapshot::ComponentSnapshot(const GameObject& aObject)
{
    SnapshotPool& pool = tPool;
    if (pool.mDepth == pool.mLevels.size())
        pool.mLevels.push_back(std::make_unique<std::vector<std::shared_ptr<Component>>>());
    mList = pool.mLevels[pool.mDepth++].get();
    mList->assign(aObject.Components().begin(), aObject.Components().end());
}

ComponentSnapshot::~ComponentSnapshot()
{
    mList->clear();
    --tPool.mDepth;
}

} // namespace vel
