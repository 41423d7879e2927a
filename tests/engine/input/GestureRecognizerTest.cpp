/*
 * Feeds recorded touches to the gesture recognizer and compares the gestures that come out. Feed
 * sends the records in order to Began, Moved, Ended or Cancelled and joins their results; Names
 * turns them into one line of words for the table. A new recognizer is used for each sequence,
 * since it remembers the fingers that are down. Times are in seconds and travel with the records,
 * so no clock is involved.
 */
#include "engine/input/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vel
{

namespace
{

// One touch record: b(egan), m(oved), e(nded), c(ancelled).
struct Record
{
    // Phase 'c' uses only the id; its position and time are ignored.
    char mPhase;
    int mId;
    float mX, mY, mTime;
};

std::string Names(const std::vector<Gesture>& aGestures)
{
    std::string out;
    for (const Gesture& g : aGestures)
    {
        // Indexed by the value of the gesture type, so the words must stay in the order of the
        // enumerators.
        static const char* NAMES[] = {"tap", "dragstart", "drag", "dragend", "swipe"};
        out += std::string(out.empty() ? "" : " ") + NAMES[static_cast<int>(g.mType)];
    }
    return out;
}

std::vector<Gesture> Feed(GestureRecognizer& aRecognizer, const std::vector<Record>& aRecords)
{
    std::vector<Gesture> all;
    for (const Record& r : aRecords)
    {
        std::vector<Gesture> got;
        if (r.mPhase == 'b')
            got = aRecognizer.Began(r.mId, r.mX, r.mY, r.mTime);
        else if (r.mPhase == 'm')
            got = aRecognizer.Moved(r.mId, r.mX, r.mY, r.mTime);
        else if (r.mPhase == 'e')
            got = aRecognizer.Ended(r.mId, r.mX, r.mY, r.mTime);
        else
            got = aRecognizer.Cancelled(r.mId);
        all.insert(all.end(), got.begin(), got.end());
    }
    return all;
}

} // namespace

TEST(GestureRecognizer, Table)
{
    struct Case
    {
        const char* mName;
        std::vector<Record> mRecords;
        const char* mGestures;
    };
    // The slow drag ends where it last moved, so no further drag comes before dragend. The flick
    // lifts 70 units past its last move, so the lift itself adds a drag, and its speed adds the
    // swipe. A cancelled drag still gets its dragend, so whoever follows the drag is not left
    // waiting.
    const Case cases[] = {
        {"quick tap", {{'b', 1, 100, 100, 0}, {'e', 1, 102, 101, 0.1f}}, "tap"},
        {"long press is no tap", {{'b', 1, 100, 100, 0}, {'e', 1, 100, 100, 1.0f}}, ""},
        {"slow drag",
         {{'b', 1, 0, 0, 0}, {'m', 1, 30, 0, 0.5f}, {'m', 1, 40, 0, 0.8f}, {'e', 1, 40, 0, 1.0f}},
         "dragstart drag drag dragend"},
        {"fast flick is drag and swipe",
         {{'b', 1, 0, 0, 0}, {'m', 1, 50, 0, 0.05f}, {'e', 1, 120, 5, 0.1f}},
         "dragstart drag drag dragend swipe"},
        {"cancel ends drag without swipe",
         {{'b', 1, 0, 0, 0}, {'m', 1, 100, 0, 0.05f}, {'c', 1, 0, 0, 0}},
         "dragstart drag dragend"},
        {"unknown finger ignored", {{'m', 7, 10, 10, 0}, {'e', 7, 10, 10, 0}}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        GestureRecognizer recognizer;
        EXPECT_EQ(Names(Feed(recognizer, c.mRecords)), c.mGestures);
        // However a sequence ends, no finger may stay behind, not even one that never began.
        EXPECT_EQ(recognizer.ActiveFingers(), 0);
    }
}

TEST(GestureRecognizer, DragDeltasSumToTheMovementAfterTheThreshold)
{
    GestureRecognizer recognizer;
    auto gestures = Feed(recognizer, {{'b', 1, 10, 10, 0}, {'m', 1, 25, 10, 0.2f}, {'m', 1, 25, 40, 0.4f}});
    float sx = 0, sy = 0;
    for (const Gesture& g : gestures)
    {
        if (g.mType == EGestureType::eDrag)
            sx += g.mDeltaX, sy += g.mDeltaY;
    }
    // The sums cover the whole way from the first touch: 25 - 10 = 15 and 40 - 10 = 30. The first
    // drag therefore includes the distance that crossed the threshold.
    EXPECT_FLOAT_EQ(sx, 15);
    EXPECT_FLOAT_EQ(sy, 30);
}

TEST(GestureRecognizer, SwipeDirectionsFollowScreenAxes)
{
    // Positive y is up. The larger axis decides, so (100, 10) is still a swipe to the right.
    const std::pair<std::pair<float, float>, ESwipeDirection> cases[] = {{{-100, 0}, ESwipeDirection::eLeft},
                                                                         {{100, 10}, ESwipeDirection::eRight},
                                                                         {{5, 100}, ESwipeDirection::eUp},
                                                                         {{0, -100}, ESwipeDirection::eDown}};
    for (const auto& [delta, direction] : cases)
    {
        GestureRecognizer recognizer;
        recognizer.Began(1, 200, 200, 0);
        // No move comes in between: the lift alone has to yield the swipe, as the last gesture.
        const auto gestures = recognizer.Ended(1, 200 + delta.first, 200 + delta.second, 0.2f);
        ASSERT_FALSE(gestures.empty());
        EXPECT_EQ(gestures.back().mType, EGestureType::eSwipe);
        EXPECT_EQ(gestures.back().mDirection, direction);
        // Speed is the straight distance over the time, for example 100 / 0.2 = 500 units a
        // second.
        EXPECT_NEAR(gestures.back().mVelocity, std::hypot(delta.first, delta.second) / 0.2f, 1.0f);
    }
}

TEST(GestureRecognizer, SecondFingerGetsNextIndexAndCount)
{
    GestureRecognizer recognizer;
    recognizer.Began(1, 0, 0, 0);
    recognizer.Began(2, 300, 0, 0);
    const auto gestures = recognizer.Moved(2, 350, 0, 0.1f);
    // One move gives dragstart and drag. The index counts from 0 in the order of touching, so the
    // second finger has 1, while the count includes the resting finger.
    ASSERT_EQ(gestures.size(), 2u);
    EXPECT_EQ(gestures[1].mFingerIndex, 1);
    EXPECT_EQ(gestures[1].mFingerCount, 2);
}

} // namespace vel
