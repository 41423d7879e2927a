#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace vel
{

// The broad phase: the road runs along +z, so entries are filed in buckets of equal length
// along z by the z range they cover. A query visits only the buckets its range or ray crosses.
// Entries longer than a set number of buckets (a whole-track dummy tile) sit in one list that
// every query visits. Entries are small integer ids chosen by the owner.
class ZBucketGrid
{
public:
    explicit ZBucketGrid(float aBucketLength = 10.0f, int aMaxSpan = 64);

    float BucketLength() const { return mBucketLength; }
    // Files or refiles an entry under [aMinZ, aMaxZ].
    void Place(uint32_t aId, float aMinZ, float aMaxZ);
    void Remove(uint32_t aId);
    bool Contains(uint32_t aId) const { return aId < mEntries.size() && mEntries[aId].placed; }
    size_t BucketCount() const { return mBuckets.size(); }

    // Calls aVisit(id) once for every entry whose buckets meet [aMinZ, aMaxZ].
    template <class Visit> void Query(float aMinZ, float aMaxZ, Visit&& aVisit)
    {
        const uint32_t mark = NextMark();
        for (uint32_t id : mOversized)
            aVisit(id);
        if (mBuckets.empty())
            return;
        const int b0 = std::max(BucketOf(aMinZ), mFirst);
        const int b1 = std::min(BucketOf(aMaxZ), mFirst + static_cast<int>(mBuckets.size()) - 1);
        for (int b = b0; b <= b1; ++b)
            for (uint32_t id : mBuckets[static_cast<size_t>(b - mFirst)])
                if (Entry& e = mEntries[id]; e.mark != mark)
                {
                    e.mark = mark;
                    aVisit(id);
                }
    }

    // Walks the buckets a ray crosses, nearest first, from distance 0 to aMaxDistance, calling
    // aVisit(id) once per entry. aVisit answers the distance of the nearest hit found so far
    // (infinity for none); the walk stops at the first bucket that begins beyond it.
    template <class Visit> void Walk(float aOriginZ, float aDirectionZ, float aMaxDistance, Visit&& aVisit)
    {
        const uint32_t mark = NextMark();
        float nearest = std::numeric_limits<float>::infinity();
        for (uint32_t id : mOversized)
            nearest = std::min(nearest, aVisit(id));
        if (mBuckets.empty())
            return;
        const int last = mFirst + static_cast<int>(mBuckets.size()) - 1;
        const float endZ = aOriginZ + aDirectionZ * std::min(aMaxDistance, 1e9f);
        int b = BucketOf(aOriginZ);
        const int bEnd = BucketOf(endZ);
        const int step = bEnd >= b ? 1 : -1;
        // Skip the stretch before the occupied buckets and stop after them.
        if (step > 0 && b < mFirst)
            b = mFirst;
        if (step < 0 && b > last)
            b = last;
        for (; step > 0 ? (b <= bEnd && b <= last) : (b >= bEnd && b >= mFirst); b += step)
        {
            if (b < mFirst || b > last)
                continue;
            if (aDirectionZ != 0.0f)
            {
                const float boundary = static_cast<float>(step > 0 ? b : b + 1) * mBucketLength;
                const float entry = (boundary - aOriginZ) / aDirectionZ;
                if (entry > nearest)
                    return;
            }
            for (uint32_t id : mBuckets[static_cast<size_t>(b - mFirst)])
                if (Entry& e = mEntries[id]; e.mark != mark)
                {
                    e.mark = mark;
                    nearest = std::min(nearest, aVisit(id));
                }
        }
    }

private:
    struct Entry
    {
        bool placed = false;
        bool oversized = false;
        int first = 0;
        int last = -1;
        uint32_t mark = 0;
    };

    int BucketOf(float aZ) const;
    uint32_t NextMark();
    void Unfile(uint32_t aId);

    float mBucketLength;
    int mMaxSpan;
    int mFirst; // bucket index of mBuckets[0]
    std::vector<std::vector<uint32_t>> mBuckets;
    std::vector<uint32_t> mOversized;
    std::vector<Entry> mEntries;
    uint32_t mMark = 0;
};

} // namespace vel
