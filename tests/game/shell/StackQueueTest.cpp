/*
 * Checks a queue that can be filled, read and emptied at both ends, including what it answers for
 * a bad index or when it is empty.
 */
#include "game/shell/containers/StackQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace vel
{

TEST(StackQueue, PushBackKeepsOrderAndPeeksBothEnds)
{
    StackQueue<std::string> queue;
    for (const char* item : {"a", "b", "c"})
        queue.Push_back(item);
    EXPECT_EQ(queue.At(0), "a");
    EXPECT_EQ(queue.At(1), "b");
    EXPECT_EQ(queue.At(2), "c");
    EXPECT_EQ(queue.Peek_front(), "a");
    EXPECT_EQ(queue.Peek_back(), "c");
    EXPECT_EQ(queue.Count(), 3);
}

TEST(StackQueue, PushFrontReversesOrder)
{
    StackQueue<std::string> queue;
    for (const char* item : {"a", "b", "c"})
        queue.Push_front(item);
    EXPECT_EQ(queue.At(0), "c");
    EXPECT_EQ(queue.At(2), "a");
}

// An index past the end gives the last item and a negative one the first, so a wrong index yields
// a real item and no error.
TEST(StackQueue, AtOutsideTheRangeClampsToTheEnds)
{
    StackQueue<std::string> queue;
    for (const char* item : {"a", "b", "c"})
        queue.Push_back(item);
    EXPECT_EQ(queue.At(5), "c");
    EXPECT_EQ(queue.At(-1), "a");
}

TEST(StackQueue, PopsTakeFromBothEnds)
{
    StackQueue<std::string> queue;
    for (const char* item : {"a", "b", "c"})
        queue.Push_back(item);
    EXPECT_EQ(queue.Pop_front(), "a");
    EXPECT_EQ(queue.Pop_back(), "c");
    // One item was taken from each end of three, so the middle one is left and moves to index 0.
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.At(0), "b");
}

// Empty reads and pops give int's 0, which a caller cannot tell from a stored 0 without asking
// Count(). The failed pops must not push the count below 0.
TEST(StackQueue, EmptyQueueAnswersTheEmptyValue)
{
    StackQueue<int> queue;
    EXPECT_EQ(queue.At(0), 0);
    EXPECT_EQ(queue.Pop_front(), 0);
    EXPECT_EQ(queue.Pop_back(), 0);
    EXPECT_EQ(queue.Peek_front(), 0);
    EXPECT_EQ(queue.Peek_back(), 0);
    EXPECT_EQ(queue.Count(), 0);
}

} // namespace vel
