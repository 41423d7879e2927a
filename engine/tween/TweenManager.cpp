/*
 * Owns the tween records and advances them once per Update. Start puts a record in mPending; the
 * next Update moves it to mTweens, steps it, and sweeps finished or stopped records into mFree for
 * reuse. Stopping only sets a flag, which lets callbacks start and stop tweens while the update
 * loop is running. Each record is held by a unique pointer in one of the three lists.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace vel
{

TweenManager& TweenManager::Instance()
{
    static TweenManager sInstance;
    return sInstance;
}

uint64_t TweenManager::Start(TweenRecord aRecord)
{
    std::unique_ptr<TweenRecord> record;
    if (mFree.empty())
        record = std::make_unique<TweenRecord>(std::move(aRecord));
    else
    {
        record = std::move(mFree.back());
        mFree.pop_back();
        *record = std::move(aRecord);
    }
    // The running state is set after the record is filled, so nothing the caller left in these
    // fields survives. The tween first advances in the next Update, not in this call.
    record->mId = mNextId++;
    record->mElapsed = 0.0f;
    record->mStarted = false;
    record->mStopped = false;
    const uint64_t id = record->mId;
    mPending.push_back(std::move(record));
    return id;
}

// A record without an alive test has no object to outlive and depends on its stop flag alone.
bool TweenManager::Live(const TweenRecord& aRecord)
{
    return !aRecord.mStopped && (!aRecord.mTargetAlive || aRecord.mTargetAlive());
}

void TweenManager::Update(float aUnscaledDeltaTime)
{
    for (auto& pending : mPending)
        mTweens.push_back(std::move(pending));
    mPending.clear();

    // A negative step counts as zero, so tweens never run backwards.
    const float delta = std::max(0.0f, aUnscaledDeltaTime);
    // Index loop: callbacks may append to mPending but never to mTweens.
    for (size_t i = 0; i < mTweens.size(); ++i)
    {
        TweenRecord& record = *mTweens[i];
        if (!Live(record))
        {
            // A tween whose target is gone is flagged too, so the sweep below picks it up without
            // any callback.
            record.mStopped = true;
            continue;
        }
        if (Step(record, delta))
            record.mStopped = true;
    }
    // Remembers where this frame's freed records begin, so that only those are cleared below.
    const std::size_t firstFree = mFree.size();
    std::size_t kept = 0;
    // Compacts in place and keeps the order. The write index never passes the read position, so no
    // unvisited record is overwritten, and the resize drops the emptied tail.
    for (std::unique_ptr<TweenRecord>& record : mTweens)
    {
        if (record->mStopped)
            mFree.push_back(std::move(record));
        else
            mTweens[kept++] = std::move(record);
    }
    mTweens.resize(kept);
    // What the callbacks hold goes now, as it did when a finished record was deleted.
    for (std::size_t i = firstFree; i < mFree.size(); ++i)
        *mFree[i] = TweenRecord{};
}

// Advances one tween; returns true when it has completed.
bool TweenManager::Step(TweenRecord& aRecord, float aDelta)
{
    float delta = aDelta;
    if (!aRecord.mStarted)
    {
        // While waiting, mElapsed counts the delay. With a delay of 0.5, 0.4 already waited and a
        // step of 0.3, waited is 0.7 and the remaining 0.2 becomes the first running time.
        const float waited = aRecord.mElapsed + delta;
        if (waited < aRecord.mSettings.mDelay)
        {
            aRecord.mElapsed = waited;
            return false;
        }
        // The time beyond the delay already counts as running time.
        delta = waited - aRecord.mSettings.mDelay;
        aRecord.mElapsed = 0.0f;
        aRecord.mStarted = true;
        // Runs before mOnStart, so the start value is read before that callback can change the
        // object.
        if (aRecord.mBegin)
            aRecord.mBegin(aRecord);
        if (aRecord.mSettings.mOnStart)
            aRecord.mSettings.mOnStart();
        // The start callback may have stopped the tween or destroyed its target; then no value is
        // applied and no completion is raised.
        if (!Live(aRecord))
            return false;
    }

    aRecord.mElapsed += delta;
    const float time = aRecord.mSettings.mTime;
    // A time of zero or less finishes on the first running step and avoids the division. Finishing
    // forces the fraction to exactly 1, however far the step overshot.
    const bool done = time <= 0.0f || aRecord.mElapsed >= time;
    const float fraction = done ? 1.0f : aRecord.mElapsed / time;
    if (aRecord.mApply)
        aRecord.mApply(aRecord,
                       aRecord.mRawProgress ? fraction : Ease::Evaluate(aRecord.mSettings.mEase, fraction));
    // mApply can also stop the tween or remove its target, which suppresses mOnComplete.
    if (!done || !Live(aRecord))
        return false;
    // Marked before the callback so that a count inside it no longer sees this tween.
    aRecord.mStopped = true;
    if (aRecord.mSettings.mOnComplete)
        aRecord.mSettings.mOnComplete();
    return true;
}

namespace
{

// Counts just the records it newly flags, so stopping twice returns 0 the second time. Records
// stay in their list because Update may be iterating it.
template <class List, class Pred> int StopWhere(List& aList, Pred aPred)
{
    int stopped = 0;
    for (auto& record : aList)
    {
        if (!record->mStopped && aPred(*record))
        {
            record->mStopped = true;
            ++stopped;
        }
    }
    return stopped;
}

// Leaves out records whose target is gone even if Update has not flagged them yet.
template <class List, class Pred> int CountWhere(const List& aList, Pred aPred)
{
    int count = 0;
    for (const auto& record : aList)
    {
        if (!record->mStopped && (!record->mTargetAlive || record->mTargetAlive()) && aPred(*record))
            ++count;
    }
    return count;
}

} // namespace

int TweenManager::StopByName(const std::string& aName)
{
    auto pred = [&](const TweenRecord& aRecord) { return aRecord.mSettings.mName == aName; };
    // Both lists are searched because a tween started since the last Update is still pending.
    return StopWhere(mTweens, pred) + StopWhere(mPending, pred);
}

int TweenManager::Stop(const void* aTarget, ETweenKind aKind)
{
    auto pred = [&](const TweenRecord& aRecord)
    { return aRecord.mTarget == aTarget && aRecord.mKind == aKind; };
    return StopWhere(mTweens, pred) + StopWhere(mPending, pred);
}

int TweenManager::StopAll(const void* aTarget)
{
    auto pred = [&](const TweenRecord& aRecord) { return aRecord.mTarget == aTarget; };
    return StopWhere(mTweens, pred) + StopWhere(mPending, pred);
}

bool TweenManager::StopById(uint64_t aId)
{
    auto pred = [&](const TweenRecord& aRecord) { return aRecord.mId == aId; };
    return StopWhere(mTweens, pred) + StopWhere(mPending, pred) > 0;
}

void TweenManager::Reserve(std::size_t aCount)
{
    mTweens.reserve(aCount);
    mPending.reserve(aCount);
    mFree.reserve(aCount);
    // Tops up the pool until the three lists together hold aCount records: 10 held and a request
    // for 64 creates 54. It never removes any.
    for (std::size_t held = mTweens.size() + mPending.size() + mFree.size(); held < aCount; ++held)
        mFree.push_back(std::make_unique<TweenRecord>());
}

void TweenManager::Clear()
{
    // Running tweens are flagged rather than erased, as a callback may call this during the Update
    // loop; the sweep collects them.
    for (auto& record : mTweens)
        record->mStopped = true;
    mPending.clear();
}

int TweenManager::Count(const void* aTarget, ETweenKind aKind) const
{
    auto pred = [&](const TweenRecord& aRecord)
    { return aRecord.mTarget == aTarget && aRecord.mKind == aKind; };
    return CountWhere(mTweens, pred) + CountWhere(mPending, pred);
}

int TweenManager::Count(ETweenKind aKind) const
{
    auto pred = [&](const TweenRecord& aRecord) { return aRecord.mKind == aKind; };
    return CountWhere(mTweens, pred) + CountWhere(mPending, pred);
}

int TweenManager::Count() const
{
    auto pred = [](const TweenRecord&) { return true; };
    return CountWhere(mTweens, pred) + CountWhere(mPending, pred);
}

// Also true while a tween is pending or in its delay, and false inside its own mOnComplete.
bool TweenManager::IsRunning(uint64_t aId) const
{
    auto pred = [&](const TweenRecord& aRecord) { return aRecord.mId == aId; };
    return CountWhere(mTweens, pred) + CountWhere(mPending, pred) > 0;
}

} // namespace vel
