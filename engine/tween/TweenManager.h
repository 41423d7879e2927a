#pragma once

#include "engine/core/Function.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

// What a tween animates; stop and count operations select tweens by it.
enum class ETweenKind
{
    eValue,
    eMove,
    eScale,
    ePunchScale,
    eAlpha
};

// The timing of one tween. Times are seconds of real time.
struct TweenSettings
{
    float mTime = 1.0f;
    float mDelay = 0.0f;
    EEase mEase = EEase::eExpoOut;
    std::string mName;
    Function<void()> mOnStart;    // when the delay has passed, before the first step
    Function<void()> mOnComplete; // once, after the last step
};

// One running animation: the manager steps it and calls mApply with the eased progress.
// A target key groups the tweens of one object; an expired target ends its tweens silently.
struct TweenRecord
{
    uint64_t mId = 0;
    ETweenKind mKind = ETweenKind::eValue;
    const void* mTarget = nullptr;
    Function<bool()> mTargetAlive;
    // Reads the start values into mFrom when the tween begins.
    Function<void(TweenRecord& aRecord)> mBegin;
    // aT: elapsed fraction 0..1, the curve is the record's own.
    Function<void(const TweenRecord& aRecord, float aT)> mApply;
    Vector3 mFrom; // what mBegin read: kept in the record, so a tween needs no state of its own
    TweenSettings mSettings;
    bool mRawProgress = false; // mApply gets the elapsed fraction, not the eased value (punch)
    float mElapsed = 0.0f;
    bool mStarted = false;
    bool mStopped = false;
};

// Runs every tween of the process in real time, independent of the game's time scale.
// Callbacks may start and stop tweens; tweens started during a step first move on the next.
class TweenManager
{
public:
    static TweenManager& Instance();

    // Starts a tween; returns its id (never 0).
    uint64_t Start(TweenRecord aRecord);

    // One frame of real time. Called by the interface system once per frame.
    void Update(float aUnscaledDeltaTime);

    // A stopped tween raises nothing more and no longer counts.
    int StopByName(const std::string& aName);
    int Stop(const void* aTarget, ETweenKind aKind);
    int StopAll(const void* aTarget);
    bool StopById(uint64_t aId);
    void Clear();

    int Count(const void* aTarget, ETweenKind aKind) const;
    int Count(ETweenKind aKind) const;
    int Count() const;
    bool IsRunning(uint64_t aId) const;

    // Room for aCount tweens at once, records and lists, made now (a scene's load): the slides
    // and fades of a race's first crash or offer then allocate nothing.
    void Reserve(std::size_t aCount);

private:
    static bool Live(const TweenRecord& aRecord);
    bool Step(TweenRecord& aRecord, float aDelta);

    std::vector<std::unique_ptr<TweenRecord>> mTweens;
    std::vector<std::unique_ptr<TweenRecord>> mPending;
    // Records of finished tweens, emptied, for the next Start: a slide or fade started in a
    // race (a crash, an offer) takes one of these instead of a new allocation.
    std::vector<std::unique_ptr<TweenRecord>> mFree;
    uint64_t mNextId = 1;
};

} // namespace vel
