/*
 * Checks a tree of unique, ordered items through its public results and its inner shape. Small
 * trees pin down colours, links and search results, while a long random run compares the tree with
 * std::set. IsValid is called after changes because a broken balance can still give right answers
 * to Add and Find.
 */
#include "game/shell/containers/RedBlackTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace vel::RedBlack
{

using IntTree = RedBlackTree<int>;

TEST(RedBlackTree, ThreeAscendingItemsGiveABlackRootWithRedChildren)
{
    IntTree tree;
    // Ascending items would form a chain 1-2-3, so the third one forces a rotation that brings 2
    // to the top.
    for (int item : {1, 2, 3})
        EXPECT_TRUE(tree.Add(item));
    const IntTree::TreeNode* root = tree.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Item, 2);
    EXPECT_TRUE(root->IsBlack());
    ASSERT_NE(root->LeftChild, nullptr);
    ASSERT_NE(root->RightChild, nullptr);
    EXPECT_EQ(root->LeftChild->Item, 1);
    EXPECT_TRUE(root->LeftChild->IsRed());
    EXPECT_EQ(root->RightChild->Item, 3);
    EXPECT_TRUE(root->RightChild->IsRed());
    EXPECT_TRUE(tree.IsValid());
}

TEST(RedBlackTree, OneItemIsARedRoot)
{
    IntTree tree;
    tree.Add(7);
    // A lone root stays red and still counts as valid, so validity here does not demand a black
    // root.
    EXPECT_TRUE(tree.Root()->IsRed());
    EXPECT_TRUE(tree.IsValid());
}

TEST(RedBlackTree, DuplicateIsRefusedAndCountUnchanged)
{
    IntTree tree;
    tree.Add(1);
    tree.Add(2);
    EXPECT_FALSE(tree.Add(2));
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_TRUE(tree.IsValid());
}

TEST(RedBlackTree, RemovingANodeWithTwoChildrenTakesItsPredecessor)
{
    IntTree tree;
    for (int item : {1, 2, 3})
        tree.Add(item);
    const IntTree::TreeNode* root = tree.Root();
    EXPECT_TRUE(tree.Remove(2));
    // The node stays in place and takes over item 1 from its predecessor. A node pointer held
    // across Remove can therefore show a different item afterwards.
    EXPECT_EQ(tree.Root(), root);
    EXPECT_EQ(root->Item, 1);
    EXPECT_TRUE(tree.IsValid());
    EXPECT_FALSE(tree.Remove(2));
}

TEST(RedBlackTree, FindGreaterEqualAndWalk)
{
    IntTree tree;
    for (int item : {10, 20, 30})
        tree.Add(item);
    // The result is the smallest item not below the argument: 15 gives 20, 20 gives itself, and 31
    // lies past the end and gives null.
    EXPECT_EQ(tree.FindGreaterEqual(15)->Item, 20);
    EXPECT_EQ(tree.FindGreaterEqual(20)->Item, 20);
    EXPECT_EQ(tree.FindGreaterEqual(5)->Item, 10);
    EXPECT_EQ(tree.FindGreaterEqual(31), nullptr);
    EXPECT_EQ(tree.Find(25), nullptr);
    std::vector<int> walked;
    for (const auto* node = tree.First(); node; node = tree.Next(node))
        walked.push_back(node->Item);
    EXPECT_EQ(walked, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(tree.Next(nullptr), nullptr);
}

TEST(RedBlackTree, StaysValidAcrossSeededRandomOperations)
{
    IntTree tree;
    std::set<int> reference;
    // The fixed seed repeats the same sequence in each run, so a failing step can be reproduced.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> items(0, 999);
    for (int step = 0; step < 10000; ++step)
    {
        const int item = items(random);
        // About one step in three removes. With only 1000 possible items over 10000 steps,
        // duplicates and removals of absent items occur too, and the return values must agree with
        // the set.
        if (random() % 3 == 0)
        {
            EXPECT_EQ(tree.Remove(item), reference.erase(item) == 1);
        }
        else
        {
            EXPECT_EQ(tree.Add(item), reference.insert(item).second);
        }
        if (step % 97 == 0)
        {
            ASSERT_TRUE(tree.IsValid()) << "after step " << step;
        }
    }
    EXPECT_TRUE(tree.IsValid());
    ASSERT_EQ(tree.Count(), static_cast<int>(reference.size()));
    auto expected = reference.begin();
    // The counts were asserted equal above, so the set's iterator should reach its end together
    // with the walk.
    for (const auto* node = tree.First(); node; node = tree.Next(node), ++expected)
        EXPECT_EQ(node->Item, *expected);
    while (tree.Count() > 0)
    {
        // Taking the root each time stresses removal at the top down to the empty tree. The
        // assertion also ends the loop if a removal fails, as the count would then never reach
        // zero.
        ASSERT_TRUE(tree.Remove(tree.Root()->Item));
        ASSERT_TRUE(tree.IsValid());
    }
}

TEST(RedBlackTree, TravelTreeIsPreOrderAndStops)
{
    IntTree tree;
    for (int item : {1, 2, 3})
        tree.Add(item);
    struct Recorder : IntTree::ITreeVisitor
    {
        std::vector<int> mSeen;
        bool Visit(const IntTree::TreeNode& aNode) override
        {
            mSeen.push_back(aNode.Item);
            // Returning false at item 1 stops the walk. A node is visited before its children, so
            // 2 and 1 are seen, 3 is not, and TravelTree passes the false on.
            return aNode.Item != 1;
        }
    } recorder;
    EXPECT_FALSE(tree.TravelTree(recorder));
    EXPECT_EQ(recorder.mSeen, (std::vector<int>{2, 1}));
}

} // namespace vel::RedBlack
