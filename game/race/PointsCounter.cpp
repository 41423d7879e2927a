/*
 * Moves a number towards its target once per frame and writes it to a label, with a step size
 * fixed when the count starts. Init fills the shared State and starts Count as a coroutine on the
 * label; Count calls StepOnce, which writes through Write and Format and, once past the target,
 * ends through Complete. The coroutine holds its own pointer to State, so the values outlive the
 * counter object.
 */
#include "game/race/PointsCounter.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/TextUtils.h"
#include "game/shell/utils/ZQVUtils.h"

namespace vel
{

PointsCounter::PointsCounter(std::string aName, UILabel* aLabel, EPointsCounterFormat aFormat, float aFrom,
                             float aTo, float aTime, Action aOnComplete)
{
    Init(std::move(aName), aLabel, aFormat, aFrom, aTo, aTime, std::move(aOnComplete));
}

PointsCounter::PointsCounter(std::string aName, UILabel* aLabel, EPointsCounterFormat aFormat, float aFrom,
                             float aTo, float aTime, std::string aPrefix, Action aOnComplete)
{
    SetPrefix(aPrefix);
    Init(std::move(aName), aLabel, aFormat, aFrom, aTo, aTime, std::move(aOnComplete));
}

void PointsCounter::SetPrefix(std::string_view aPrefix)
{
    mState->mPrefix.assign(aPrefix);
    mState->mHasPrefix = true;
}

std::string PointsCounter::Format(float aValue, EPointsCounterFormat aFormat)
{
    switch (aFormat)
    {
    case EPointsCounterFormat::METER_FORMAT:
        return TextUtils::FormatFloat(aValue, "0") + " m";
    case EPointsCounterFormat::ONE_DECIMAL_DIGIT:
        return TextUtils::FormatFloat(aValue, "0.0");
    case EPointsCounterFormat::TWO_DECIMAL_DIGIT:
        return TextUtils::FormatFloat(aValue, "0.00");
    case EPointsCounterFormat::TIME_FORMAT:
        return ZQVUtils::Instance().FloatToTime(aValue);
    case EPointsCounterFormat::INTEGER:
        break;
    }
    return TextUtils::FormatFloat(aValue, "0");
}

// Divides the scaled frame time by the time scale to get real seconds. From 0 to 100 in 2 seconds,
// a frame of 0.01 at scale 0.5 lasts 0.02 real seconds, which gives 100 frames and a step of 1.
float PointsCounter::StepOf(float aFrom, float aTo, float aTime, float aDeltaTime, float aTimeScale)
{
    // The negated comparison also catches NaN, which a test for <= 0 would let through.
    if (!(aTime > 0.0f) || !(aTimeScale > 0.0f))
        return aTo - aFrom;
    const float realFrame = aDeltaTime / aTimeScale;
    if (!(realFrame > 0.0f) || !std::isfinite(realFrame))
        return aTo - aFrom;
    const float frames = aTime / realFrame;
    return frames > 0.0f ? (aTo - aFrom) / frames : aTo - aFrom;
}

void PointsCounter::Init(std::string aName, UILabel* aLabel, EPointsCounterFormat aFormat, float aFrom,
                         float aTo, float aTime, Action aOnComplete)
{
    State& state = *mState;
    state.mName = std::move(aName);
    state.mLabel = aLabel;
    state.mFrom = aFrom;
    state.mTo = aTo;
    state.mCurrentValue = aFrom;
    state.mForward = aTo > aFrom;
    if (aLabel != nullptr)
        aLabel->SetText(TextUtils::FormatFloat(aFrom, "0"));
    state.mFormat = aFormat;
    state.mStart = true;
    state.mOnComplete = std::move(aOnComplete);
    state.mStep = StepOf(aFrom, aTo, aTime, Time::DeltaTime(), Time::TimeScale());
    // Raised before the early return below, so a coroutine from an earlier Init stops even when
    // this count ends at once.
    const std::uint64_t run = ++state.mRun;
    // Equal ends give a zero step, which could never pass the target; the handler then runs inside
    // Init.
    if (state.mStep == 0.0f)
    {
        state.mStart = false;
        Complete(state);
        return;
    }
    if (aLabel != nullptr)
        aLabel->StartCoroutine(Count(mState, run));
}

void PointsCounter::Write(State& aState)
{
    if (UILabel* label = aState.mLabel.Get())
        label->SetText((aState.mHasPrefix ? aState.mPrefix : std::string()) +
                       Format(aState.mCurrentValue, aState.mFormat));
}

void PointsCounter::Complete(State& aState)
{
    // Taken out first: the handler may start this counter again.
    const Action done = std::move(aState.mOnComplete);
    // Cleared by hand, so that emptiness does not depend on what the move leaves behind.
    aState.mOnComplete = nullptr;
    if (done)
        done();
}

bool PointsCounter::StepOnce(State& aState)
{
    if (!aState.mStart || !(Time::TimeScale() > 0.0f))
        return false;
    aState.mCurrentValue += aState.mStep;
    // Landing on the target is not yet the end: 0 to 10 by 2.5 shows 10 on the fourth step,
    // reaches 12.5 on the fifth, is set back to 10 and completes.
    const bool passed =
        aState.mForward ? aState.mCurrentValue > aState.mTo : aState.mCurrentValue < aState.mTo;
    if (passed)
    {
        aState.mCurrentValue = aState.mTo;
        // Cleared before Complete, because a handler that calls Init sets it again for the new
        // count.
        aState.mStart = false;
        Write(aState);
        Complete(aState);
        return false;
    }
    Write(aState);
    return true;
}

Routine PointsCounter::Count(std::shared_ptr<State> aState, std::uint64_t aRun)
{
    // A later Init of the same counter starts its own count; this one stops.
    while (aRun == aState->mRun && StepOnce(*aState))
        co_await NextFrame{};
}

} // namespace vel
