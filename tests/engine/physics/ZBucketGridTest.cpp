/*
 * Checks a grid that files entries by their z interval and hands back candidates for interval
 * queries and for rays. Place files or refiles an id, Remove takes it out, and Query and Walk pass
 * ids to a callback. The random test compares the grid with a plain list of spans, while the
 * others use few entries at known places. Results are candidates, not exact hits: an entry that
 * merely shares a bucket may be reported, but one that overlaps may not be missed.
 */
#include "engine/physics/ZBucketGrid.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

namespace vel
{
namespace
{

struct Span
{
    float minZ, maxZ;
};

class ZBucketGridTest : public ::testing::Test
{
protected:
    ZBucketGrid grid{10.0f, 8};
    std::vector<Span> spans;
    // A fixed seed gives the same spans and queries on every run, so a failure can be repeated.
    Random rng{3};

    void Fill(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
        {
            const float z = rng.Range(-1000.0f, 1000.0f);
            // Mostly car-sized, a few road tiles, one far longer than the span limit.
            const float length = i == 0 ? 3000.0f : (i % 10 == 0 ? 120.0f : rng.Range(1.0f, 8.0f));
            // The id given to the grid is also the index into spans, which lets the test look up
            // the true interval of a reported id.
            spans.push_back({z, z + length});
            grid.Place(static_cast<uint32_t>(i), z, z + length);
        }
    }
};

TEST_F(ZBucketGridTest, QueryFindsEveryOverlappingEntryOnce)
{
    Fill(300);
    for (int q = 0; q < 200; ++q)
    {
        const float a = rng.Range(-1200.0f, 1200.0f);
        const float b = a + rng.Range(0.0f, 60.0f);
        // A multiset keeps repeats, so an entry that covers several buckets and is reported twice
        // shows up as a count of 2.
        std::multiset<uint32_t> found;
        grid.Query(a, b, [&](uint32_t aId) { found.insert(aId); });
        for (uint32_t id = 0; id < spans.size(); ++id)
        {
            // Both ends are inclusive: a span of 0 to 5 overlaps a query of 5 to 9.
            const bool overlaps = spans[id].maxZ >= a && spans[id].minZ <= b;
            if (overlaps)
                ASSERT_EQ(found.count(id), 1u) << "entry " << id << " query " << a << ".." << b;
            else
                ASSERT_LE(found.count(id), 1u);
        }
    }
}

TEST_F(ZBucketGridTest, MovedAndRemovedEntriesAreRefiled)
{
    grid.Place(0, 0, 1);
    grid.Place(1, 0, 1);
    // Placing a known id again has to move it. If the old filing stayed behind, the query around z
    // 0 would still find entry 0.
    grid.Place(0, 500, 501);
    grid.Remove(1);
    std::vector<uint32_t> near, far;
    grid.Query(-5, 5, [&](uint32_t aId) { near.push_back(aId); });
    grid.Query(495, 505, [&](uint32_t aId) { far.push_back(aId); });
    EXPECT_TRUE(near.empty());
    EXPECT_EQ(far, std::vector<uint32_t>{0});
    EXPECT_FALSE(grid.Contains(1));
    grid.Place(2, -300, -299); // grows the buckets towards -z
    std::vector<uint32_t> back;
    grid.Query(-301, -298, [&](uint32_t aId) { back.push_back(aId); });
    EXPECT_EQ(back, std::vector<uint32_t>{2});
}

TEST_F(ZBucketGridTest, WalkVisitsBucketsInRayOrderAndStopsBeyondTheNearestHit)
{
    for (uint32_t i = 0; i < 10; ++i)
        grid.Place(i, static_cast<float>(i) * 20.0f, static_cast<float>(i) * 20.0f + 1.0f);
    std::vector<uint32_t> forward;
    // Arguments are the origin z, the z direction and the maximum distance. The callback returns
    // the distance at which it hit the entry, or infinity for a miss, and the walk uses that to
    // decide how far it still has to go.
    grid.Walk(5.0f, 1.0f, 1000.0f,
              [&](uint32_t aId)
              {
                  forward.push_back(aId);
                  return std::numeric_limits<float>::infinity();
              });
    // Entry 0 shares the origin's bucket, so it is a candidate although it lies behind.
    EXPECT_EQ(forward, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::vector<uint32_t> backward;
    grid.Walk(95.0f, -1.0f, 1000.0f,
              [&](uint32_t aId)
              {
                  backward.push_back(aId);
                  return std::numeric_limits<float>::infinity();
              });
    // Entries come nearest first, from entry 4 at z 80 down to entry 0. Entry 5 at z 100 lies
    // behind the origin and outside its bucket, so it is not visited.
    EXPECT_EQ(backward, (std::vector<uint32_t>{4, 3, 2, 1, 0}));

    // A hit on entry 3 (z 60, 55 m along) ends the walk before entry 5's bucket at z 100.
    std::vector<uint32_t> stopped;
    grid.Walk(5.0f, 1.0f, 1000.0f,
              [&](uint32_t aId)
              {
                  stopped.push_back(aId);
                  return aId == 3 ? 55.0f : std::numeric_limits<float>::infinity();
              });
    // Entry 4 at z 80 is not visited either: the hit lies at 5 + 55 = z 60, and nothing further
    // along can be nearer.
    EXPECT_EQ(stopped, (std::vector<uint32_t>{0, 1, 2, 3}));

    std::vector<uint32_t> shortRay;
    grid.Walk(5.0f, 1.0f, 30.0f,
              [&](uint32_t aId)
              {
                  shortRay.push_back(aId);
                  return std::numeric_limits<float>::infinity();
              });
    // 5 + 30 = 35, while entry 2 starts at z 40.
    EXPECT_EQ(shortRay, (std::vector<uint32_t>{0, 1})) << "reaches z 35 only";
}

TEST_F(ZBucketGridTest, SidewaysRayVisitsOneBucketAndOversizedEntries)
{
    grid.Place(0, 0, 1);
    grid.Place(1, 30, 31);
    grid.Place(2, -5000, 5000);
    std::set<uint32_t> seen;
    // With a z direction of 0 the ray stays at z 0.5 however long it is, so entry 1 at z 30 is out
    // of reach. Entry 2 is 10000 long and has to be offered all the same.
    grid.Walk(0.5f, 0.0f, 1000.0f,
              [&](uint32_t aId)
              {
                  seen.insert(aId);
                  return std::numeric_limits<float>::infinity();
              });
    EXPECT_EQ(seen, (std::set<uint32_t>{0, 2}));
}

} // namespace
} // namespace vel
