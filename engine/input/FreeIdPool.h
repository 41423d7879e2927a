#pragma once

#include <set>

namespace vel
{

// Hands out the lowest id nobody holds (as fingers get theirs) without scanning the holders:
// ids given back below the next new one are kept in order.
class FreeIdPool
{
public:
    int Take();
    void GiveBack(int aId);
    void Clear();

private:
    std::set<int> mFree;
    int mNext = 0;
};

} // namespace vel
