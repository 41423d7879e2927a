/*
 * Drives a TweenManager by hand, without an engine or scene, so each test decides exactly how much
 * time passes. Start() takes a record and returns its id, and Update() moves time on and raises
 * the start, apply and complete callbacks. The fixture counts those callbacks and keeps the
 * applied values, which the tests compare after each update. Nothing is raised by Start() itself.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel
{

namespace
{

class TweenManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { mManager.Clear(); }

    // Starts a linear tween whose callbacks feed the counters below. With linear easing the
    // recorded value equals the elapsed share of the running time, so the expected numbers can be
    // read straight from the deltas.
    uint64_t Value(float aTime, float aDelay, const void* aTarget = nullptr,
                   ETweenKind aKind = ETweenKind::eValue, std::string aName = "")
    {
        TweenRecord record;
        record.mKind = aKind;
        record.mTarget = aTarget;
        record.mSettings.mTime = aTime;
        record.mSettings.mDelay = aDelay;
        record.mSettings.mEase = EEase::eLinear;
        record.mSettings.mName = std::move(aName);
        record.mSettings.mOnStart = [this] { ++mStarts; };
        record.mSettings.mOnComplete = [this] { ++mCompletes; };
        record.mApply = [this](const TweenRecord&, float aT) { mValues.push_back(aT); };
        return mManager.Start(std::move(record));
    }

    TweenManager mManager;
    int mStarts = 0;
    int mCompletes = 0;
    std::vector<float> mValues;
};

} // namespace

// The delay of 0.5 is used up exactly by the second step, which starts the tween and applies 0.
// Two steps of 0.5 then reach 0.5 and 1, and the last step must neither apply nor complete again.
TEST_F(TweenManagerTest, DelayThenStartThenStepsThenCompletesOnce)
{
    Value(1.0f, 0.5f);
    struct Step
    {
        float mDelta;
        int mStarts, mCompletes;
        float mLast; // -1: nothing applied yet
    };
    const Step steps[] = {
        {0.25f, 0, 0, -1}, {0.25f, 1, 0, 0.0f}, {0.5f, 1, 0, 0.5f}, {0.5f, 1, 1, 1.0f}, {0.5f, 1, 1, 1.0f}};
    for (const Step& step : steps)
    {
        mManager.Update(step.mDelta);
        EXPECT_EQ(mStarts, step.mStarts);
        EXPECT_EQ(mCompletes, step.mCompletes);
        EXPECT_FLOAT_EQ(mValues.empty() ? -1.0f : mValues.back(), step.mLast);
    }
    EXPECT_EQ(mManager.Count(), 0);
}

// Of the 0.7 passed in, 0.2 goes to the delay and the remaining 0.5 must not be lost: one update
// both starts the tween and brings it halfway.
TEST_F(TweenManagerTest, TimeBeyondTheDelayCountsAsRunningTime)
{
    Value(1.0f, 0.2f);
    mManager.Update(0.7f);
    ASSERT_EQ(mValues.size(), 1u);
    EXPECT_NEAR(mValues.back(), 0.5f, 1e-5f);
}

// Even with no duration the tween waits for an update, then goes straight to its end: a single
// value of 1, with no 0 before it.
TEST_F(TweenManagerTest, ZeroTimeCompletesOnFirstUpdate)
{
    Value(0.0f, 0.0f);
    EXPECT_EQ(mCompletes, 0);
    mManager.Update(0.016f);
    EXPECT_EQ(mStarts, 1);
    EXPECT_EQ(mCompletes, 1);
    EXPECT_EQ(mValues, std::vector<float>{1.0f});
}

// Stopping is by target and kind together, so the move on the same target carries on and gives the
// only completion.
TEST_F(TweenManagerTest, StoppedTweenRaisesNothingAndNoLongerCounts)
{
    int target = 0;
    Value(1.0f, 0.0f, &target, ETweenKind::eScale);
    const uint64_t other = Value(1.0f, 0.0f, &target, ETweenKind::eMove);
    mManager.Update(0.1f);
    EXPECT_EQ(mManager.Count(&target, ETweenKind::eScale), 1);
    EXPECT_EQ(mManager.Stop(&target, ETweenKind::eScale), 1);
    EXPECT_EQ(mManager.Count(&target, ETweenKind::eScale), 0);
    EXPECT_EQ(mManager.Count(ETweenKind::eScale), 0);
    EXPECT_TRUE(mManager.IsRunning(other));
    mManager.Update(2.0f);
    EXPECT_EQ(mCompletes, 1); // only the move
}

TEST_F(TweenManagerTest, StopByNameLeavesOthersRunning)
{
    Value(1.0f, 0.0f, nullptr, ETweenKind::eValue, "0");
    Value(1.0f, 0.0f, nullptr, ETweenKind::eValue, "1");
    // Stopped before its first update, this tween never raises its start either, so both counters
    // end at 1 from the other tween.
    EXPECT_EQ(mManager.StopByName("0"), 1);
    mManager.Update(1.0f);
    EXPECT_EQ(mStarts, 1);
    EXPECT_EQ(mCompletes, 1);
}

TEST_F(TweenManagerTest, CountsByKindAcrossTargets)
{
    int a = 0, b = 0;
    Value(1, 0, &a, ETweenKind::eScale);
    Value(1, 0, &b, ETweenKind::eScale);
    Value(1, 0, &b, ETweenKind::eAlpha);
    EXPECT_EQ(mManager.Count(ETweenKind::eScale), 2);
    EXPECT_EQ(mManager.Count(&b, ETweenKind::eScale), 1);
    EXPECT_EQ(mManager.Count(ETweenKind::eMove), 0);
    EXPECT_EQ(mManager.StopAll(&b), 2);
    EXPECT_EQ(mManager.Count(), 1);
}

// A finished tween must be gone from the counts before its completion callback runs, and the
// callback may call Start() while Update() is still at work. The new tween waits for the next
// update, otherwise the rest of the 0.2 would already move it.
TEST_F(TweenManagerTest, CompletionCallbackMayStartAndStopTweens)
{
    int target = 0;
    // The record has no apply function, so the manager has to cope with an empty one. Its
    // completion does not touch mCompletes, which therefore counts the follow-up alone.
    TweenRecord first;
    first.mTarget = &target;
    first.mKind = ETweenKind::eScale;
    first.mSettings.mTime = 0.1f;
    first.mSettings.mOnComplete = [&]
    {
        EXPECT_EQ(mManager.Count(&target, ETweenKind::eScale), 0);
        Value(0.1f, 0.0f, &target, ETweenKind::eScale);
    };
    mManager.Start(std::move(first));
    mManager.Update(0.2f);
    EXPECT_EQ(mStarts, 0); // the follow-up first moves on the next update
    EXPECT_EQ(mManager.Count(&target, ETweenKind::eScale), 1);
    mManager.Update(0.2f);
    EXPECT_EQ(mCompletes, 1);
}

// The manager learns of a lost target by asking mTargetAlive. The count drops as soon as that
// answers false, without an update in between, and the later update raises no completion.
TEST_F(TweenManagerTest, ExpiredTargetEndsItsTweensSilently)
{
    bool alive = true;
    TweenRecord record;
    record.mTargetAlive = [&] { return alive; };
    record.mSettings.mOnComplete = [&] { ++mCompletes; };
    mManager.Start(std::move(record));
    EXPECT_EQ(mManager.Count(), 1);
    alive = false;
    EXPECT_EQ(mManager.Count(), 0);
    mManager.Update(5.0f);
    EXPECT_EQ(mCompletes, 0);
}

} // namespace vel
