#pragma once

#include <algorithm>
#include <vector>

namespace vel
{

// The IDs of the traffic cars registered on one side of a road tile. A small flat set: its
// storage is reserved once, so registering and leaving never allocate while racing.
class VehicleIdSet
{
public:
    VehicleIdSet() { mIds.reserve(64); }

    bool Contains(int aId) const { return std::find(mIds.begin(), mIds.end(), aId) != mIds.end(); }
    // False when the ID was there already.
    bool Add(int aId)
    {
        if (Contains(aId))
            return false;
        mIds.push_back(aId);
        return true;
    }
    bool Remove(int aId)
    {
        const auto found = std::find(mIds.begin(), mIds.end(), aId);
        if (found == mIds.end())
            return false;
        *found = mIds.back();
        mIds.pop_back();
        return true;
    }
    int Count() const { return static_cast<int>(mIds.size()); }
    void Clear() { mIds.clear(); }
    const std::vector<int>& Ids() const { return mIds; }

private:
    std::vector<int> mIds;
};

} // namespace vel
