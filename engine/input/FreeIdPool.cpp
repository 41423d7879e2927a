/*
 * Keeps every id below mNext either held or in mFree, and mNext - 1 out of mFree.
 */
#include "engine/input/FreeIdPool.h"

#include <iterator>

namespace vel
{

int FreeIdPool::Take()
{
    if (mFree.empty())
        return mNext++;
    const int id = *mFree.begin();
    mFree.erase(mFree.begin());
    return id;
}

void FreeIdPool::GiveBack(int aId)
{
    if (aId < 0 || aId >= mNext)
        return;
    if (aId != mNext - 1)
    {
        mFree.insert(aId);
        return;
    }
    --mNext;
    // With 0 to 3 taken and 1 and 2 back, returning 3 lowers mNext to 1.
    while (!mFree.empty() && *mFree.rbegin() == mNext - 1)
    {
        mFree.erase(std::prev(mFree.end()));
        --mNext;
    }
}

void FreeIdPool::Clear()
{
    mFree.clear();
    mNext = 0;
}

} // namespace vel
