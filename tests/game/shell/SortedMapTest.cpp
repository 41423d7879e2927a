/*
 * Checks a sorted map with optional results, its bound queries and its key and value views. The
 * fixture fills the map with three pairs before each test, and the tests read them back in key
 * order or change them. Failed operations are checked twice over: by their result and by the
 * content they must leave alone.
 */
#include "game/shell/containers/SortedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel::RedBlack
{

using Map = SortedMap<int, std::string>;

class SortedMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keys go in out of order, so a sorted result comes from the map and not from the
        // insertion order.
        for (int key : {30, 10, 20})
            mMap.Add(key, "v" + std::to_string(key));
    }
    Map mMap;
};

TEST_F(SortedMapTest, BoundQueries)
{
    // LowerBound takes the first key not below the argument, UpperBound the first key above it.
    // For 20 the lower bound is 20 itself, while for 10 the upper bound skips 10 and gives 20.
    EXPECT_EQ(mMap.LowerBound(20), "v20");
    EXPECT_EQ(mMap.UpperBound(10), "v20");
    EXPECT_EQ(mMap.LowerBound(15), "v20");
    EXPECT_EQ(mMap.UpperBound(30), std::nullopt);
    EXPECT_EQ(mMap.LowerBound(31), std::nullopt);
    EXPECT_TRUE(mMap.UpperBoundItems(30).Empty());
    std::vector<int> keys;
    for (const auto& [key, value] : mMap.LowerBoundItems(5))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{10, 20, 30}));
    keys.clear();
    for (const auto& [key, value] : mMap.UpperBoundItems(20))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{30}));
}

TEST_F(SortedMapTest, DuplicateAddChangesNothing)
{
    EXPECT_FALSE(mMap.Add(20, "other"));
    EXPECT_EQ(mMap.Count(), 3);
    EXPECT_EQ(mMap.Item(20), "v20");
}

TEST_F(SortedMapTest, ItemReadAndWrite)
{
    EXPECT_EQ(mMap.Item(25), std::nullopt);
    mMap.SetItem(20, "new");
    EXPECT_EQ(mMap.Item(20), "new");
    EXPECT_EQ(mMap.Count(), 3);
    // Writing to a missing key adds it, unlike reading one, which gives nullopt and adds nothing.
    mMap.SetItem(25, "added");
    EXPECT_EQ(mMap.Count(), 4);
    std::string value;
    EXPECT_TRUE(mMap.TryGetValue(25, value));
    EXPECT_EQ(value, "added");
    EXPECT_FALSE(mMap.TryGetValue(26, value));
    // A failed lookup also resets the output, so the "added" left by the previous call does not
    // survive.
    EXPECT_EQ(value, "");
}

TEST_F(SortedMapTest, RemoveByKeyAndByPair)
{
    EXPECT_FALSE(mMap.Remove(25));
    // Removing by pair needs the value to match as well as the key.
    EXPECT_FALSE(mMap.Remove(Map::Pair(20, "wrong")));
    EXPECT_EQ(mMap.Count(), 3);
    EXPECT_TRUE(mMap.Contains(Map::Pair(20, "v20")));
    EXPECT_TRUE(mMap.Remove(Map::Pair(20, "v20")));
    EXPECT_FALSE(mMap.ContainsKey(20));
    EXPECT_TRUE(mMap.Remove(10));
    EXPECT_EQ(mMap.Count(), 1);
    // Removing two of three nodes forces the tree to relink, so its own consistency check runs
    // afterwards.
    EXPECT_TRUE(mMap.GetTree().IsValid());
}

TEST_F(SortedMapTest, CopyToNeedsRoomForEveryPair)
{
    // Three pairs from index 1 fill slots 1 to 3, so four slots just suffice. With three slots the
    // copy is refused before anything is written, which the untouched key 0 shows.
    std::vector<Map::Pair> exact(4);
    EXPECT_TRUE(mMap.CopyTo(exact, 1));
    EXPECT_EQ(exact[1].first, 10);
    EXPECT_EQ(exact[3].first, 30);
    std::vector<Map::Pair> small(3);
    EXPECT_FALSE(mMap.CopyTo(small, 1));
    EXPECT_FALSE(mMap.CopyTo(small, -1));
    EXPECT_EQ(small[1].first, 0);
}

TEST_F(SortedMapTest, ViewsShowTheCurrentContent)
{
    // The views are taken before the later Add and Clear and must follow both, so they read the
    // map and hold no snapshot.
    auto keys = mMap.Keys();
    auto values = mMap.Values();
    EXPECT_TRUE(keys.IsReadOnly());
    EXPECT_TRUE(keys.Contains(10));
    EXPECT_TRUE(values.Contains("v30"));
    EXPECT_FALSE(values.Contains("v40"));
    mMap.Add(40, "v40");
    EXPECT_EQ(keys.Count(), 4);
    EXPECT_TRUE(values.Contains("v40"));
    std::vector<int> copied(4);
    EXPECT_TRUE(keys.CopyTo(copied, 0));
    EXPECT_EQ(copied, (std::vector<int>{10, 20, 30, 40}));
    mMap.Clear();
    EXPECT_EQ(keys.Count(), 0);
    EXPECT_EQ(keys.begin(), keys.end());
}

TEST(SortedMap, CustomOrdering)
{
    SortedMap<int, int, std::greater<int>> map;
    for (int key : {1, 3, 2})
        map.Add(key, key * 10);
    std::vector<int> keys(map.Keys().begin(), map.Keys().end());
    EXPECT_EQ(keys, (std::vector<int>{3, 2, 1}));
    // Bounds follow the map's ordering, not the size of the number: in 3, 2, 1 the key after 2 is
    // 1, whose value is 10.
    EXPECT_EQ(map.LowerBound(2), 20);
    EXPECT_EQ(map.UpperBound(2), 10);
}

} // namespace vel::RedBlack
