#include "engine/physics/ZBucketGrid.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{
// Beyond this many buckets from the origin an entry is treated as oversized (visited by every
// query): the race shifts the world back towards the origin, so only strays lie out there (a
// start line left kilometres behind). The buckets within are all made at once, each with room
// for a busy stretch of road, so filing traffic never allocates.
constexpr int BUCKET_LIMIT = 256;
constexpr size_t BUCKET_ROOM = 32;

void Erase(std::vector<uint32_t>& aList, uint32_t aId)
{
    auto it = std::find(aList.begin(), aList.end(), aId);
    if (it == aList.end())
        return;
    *it = aList.back();
    aList.pop_back();
}
} // namespace

ZBucketGrid::ZBucketGrid(float aBucketLength, int aMaxSpan)
    : mBucketLength(std::max(aBucketLength, 0.01f)), mMaxSpan(std::max(aMaxSpan, 1)), mFirst(-BUCKET_LIMIT),
      mBuckets(static_cast<size_t>(2 * BUCKET_LIMIT + 1))
{
    for (std::vector<uint32_t>& bucket : mBuckets)
        bucket.reserve(BUCKET_ROOM);
}

int ZBucketGrid::BucketOf(float aZ) const
{
    if (std::isnan(aZ))
        return 0;
    const float b = std::floor(aZ / mBucketLength);
    return static_cast<int>(std::clamp(b, -2.0f * BUCKET_LIMIT, 2.0f * BUCKET_LIMIT));
}

uint32_t ZBucketGrid::NextMark()
{
    if (++mMark == 0)
    {
        for (Entry& e : mEntries)
            e.mark = 0;
        mMark = 1;
    }
    return mMark;
}

void ZBucketGrid::Unfile(uint32_t aId)
{
    Entry& e = mEntries[aId];
    if (!e.placed)
        return;
    if (e.oversized)
        Erase(mOversized, aId);
    else
        for (int b = e.first; b <= e.last; ++b)
            Erase(mBuckets[static_cast<size_t>(b - mFirst)], aId);
    e.placed = false;
}

void ZBucketGrid::Place(uint32_t aId, float aMinZ, float aMaxZ)
{
    if (aId >= mEntries.size())
        mEntries.resize(aId + 1);
    const int first = BucketOf(std::min(aMinZ, aMaxZ));
    const int last = BucketOf(std::max(aMinZ, aMaxZ));
    const bool oversized = last - first + 1 > mMaxSpan || first < -BUCKET_LIMIT || last > BUCKET_LIMIT ||
                           !std::isfinite(aMinZ) || !std::isfinite(aMaxZ);
    Entry& e = mEntries[aId];
    if (e.placed && e.oversized == oversized && (oversized || (e.first == first && e.last == last)))
        return;
    Unfile(aId);
    e.placed = true;
    e.oversized = oversized;
    if (oversized)
    {
        mOversized.push_back(aId);
        return;
    }
    e.first = first;
    e.last = last;
    for (int b = first; b <= last; ++b)
        mBuckets[static_cast<size_t>(b - mFirst)].push_back(aId);
}

void ZBucketGrid::Remove(uint32_t aId)
{
    if (aId < mEntries.size())
        Unfile(aId);
}

} // namespace vel
