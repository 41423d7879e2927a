/*
 * Counts a value down frame by frame and raises events at whole seconds and when it falls below
 * zero. Start prepares the State and launches the Tick routine on a host component; Tick calls
 * StepState until it answers eEnd. Timer and routine share the State, so stopping only clears
 * mStart, which the routine sees at its next step. A delayed Start goes through DelayedInvoke
 * first. Step runs the same logic directly, without a routine.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/shell/time/DelayedInvoke.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace vel
{

// The frame countdown behind ZQVTimer (float seconds) and ZQVLongTimer (double seconds).
// Counting runs as a routine on a host component; the step logic is Step().
template <class TValue, class TWhole>
class ZQVTimerBase
{
public:
    // Tells the routine how to go on: eContinue waits one frame, eRestarted waits two, and eEnd
    // finishes it.
    enum class EStep
    {
        eContinue,
        eRestarted,
        eEnd
    };

    ZQVTimerBase(std::string aName, bool aRealTime) : mState(std::make_shared<State>())
    {
        mState->mName = std::move(aName);
        mState->mRealTime = aRealTime;
    }

    ZQVTimerBase(TValue aInterval, std::string aName, float aScale, bool aRealTime) : ZQVTimerBase(std::move(aName), aRealTime)
    {
        mState->mValue = mState->mOldValue = mState->mInterval = aInterval;
        if (aScale > 0.0f)
            mState->mScale = aScale;
    }

    // A timer that goes away stops its routine at the routine's next step.
    ~ZQVTimerBase()
    {
        // A timer that was moved from has no State left.
        if (mState)
            mState->mStart = false;
    }

    ZQVTimerBase(const ZQVTimerBase&) = delete;
    ZQVTimerBase& operator=(const ZQVTimerBase&) = delete;
    ZQVTimerBase(ZQVTimerBase&&) noexcept = default;
    ZQVTimerBase& operator=(ZQVTimerBase&&) noexcept = default;

    Event<>& OnTick() { return mState->mOnTick; }
    Event<>& OnLastTick() { return mState->mOnLastTick; }
    Event<TWhole>& OnIntegerSubTick() { return mState->mOnIntegerSubTick; }

    void Start(Behaviour& aBehaviour)
    {
        if (!Prepare())
            return;
        aBehaviour.StartCoroutine(Tick(mState, mState->mGeneration));
    }

    void Start(Behaviour& aBehaviour, float aDelay)
    {
        if (!Prepare())
            return;
        // The waiting call does not keep the timer alive, so one destroyed during the delay is
        // never started. mStart is already true while it waits, so IsRunning answers true and
        // another Start is refused.
        std::weak_ptr<State> state = mState;
        Ref<Behaviour> host(&aBehaviour);
        DelayedInvoke(aBehaviour, aDelay, [state, host] {
            std::shared_ptr<State> alive = state.lock();
            if (alive && host.Get())
                host.Get()->StartCoroutine(Tick(alive, alive->mGeneration));
        });
    }

    void Pause()
    {
        mState->mStart = false;
        mState->mPaused = true;
    }
    void Stop() { mState->mStart = false; }
    void Reset() { mState->mValue = mState->mOldValue = mState->mInterval; }

    TValue Interval() const { return mState->mInterval; }
    void SetInterval(TValue aInterval) { mState->mInterval = mState->mValue = mState->mOldValue = aInterval; }
    TValue Value() const { return mState->mValue; }
    // The whole-second reference moves with the value, so a jump raises no whole-second event.
    void SetValue(TValue aValue)
    {
        mState->mOldValue = aValue - mState->mValue + mState->mOldValue;
        mState->mValue = aValue;
    }
    float Scale() const { return mState->mScale; }
    void SetScale(float aScale)
    {
        // A scale of zero would halt the countdown and a negative one would make it climb, so the
        // old scale stays.
        if (aScale > 0.0f)
            mState->mScale = aScale;
    }
    bool AutoStart() const { return mState->mAutoStart; }
    void SetAutoStart(bool aAutoStart) { mState->mAutoStart = aAutoStart; }
    bool IsRunning() const { return mState->mStart; }
    bool IsPaused() const { return mState->mPaused; }
    const std::string& Name() const { return mState->mName; }
    // A single slot that each call replaces; it runs after the OnTick subscribers.
    void SetTickCallback(std::function<void()> aOnTick) { mState->mOnTickAction = std::move(aOnTick); }

    // One step of the routine with the frame's game delta time and the time scale.
    EStep Step(float aDeltaTime, float aTimeScale) { return StepState(*mState, aDeltaTime, aTimeScale); }

private:
    // Owned jointly by the timer and its routines, so a routine can still read mStart after the
    // timer is gone.
    struct State
    {
        Event<> mOnTick;
        Event<> mOnLastTick;
        Event<TWhole> mOnIntegerSubTick;
        std::function<void()> mOnTickAction;
        TValue mValue = 0;
        // Reference for the whole-second events; steps move it only while OnIntegerSubTick has
        // subscribers.
        TValue mOldValue = 0;
        TValue mInterval = 0;
        bool mAutoStart = false;
        bool mStart = false;
        bool mPaused = false;
        std::string mName;
        float mScale = 1.0f;
        // Selects unscaled time for the countdown; mScale applies in both modes.
        bool mRealTime = false;
        // Each Start makes the routines of earlier starts end, so a stop and a start within
        // one frame never leave two routines counting.
        uint64_t mGeneration = 0;
    };

    bool Prepare()
    {
        if (mState->mStart)
            return false;
        // With mPaused set, the countdown goes on from the value it had.
        if (!mState->mPaused)
            mState->mValue = mState->mOldValue = mState->mInterval;
        mState->mStart = true;
        ++mState->mGeneration;
        return true;
    }

    static TWhole Whole(TValue aValue)
    {
        if (std::isnan(aValue))
            return 0;
        // Casting a value that the whole type cannot hold is undefined, so the limits are answered
        // before the cast. The largest int32_t becomes 2147483648 as a float, one too many, hence
        // >= and not >.
        constexpr auto LOW = static_cast<TValue>(std::numeric_limits<TWhole>::min());
        constexpr auto HIGH = static_cast<TValue>(std::numeric_limits<TWhole>::max());
        if (aValue <= LOW)
            return std::numeric_limits<TWhole>::min();
        if (aValue >= HIGH)
            return std::numeric_limits<TWhole>::max();
        return static_cast<TWhole>(aValue);
    }

    static EStep StepState(State& aState, float aDeltaTime, float aTimeScale)
    {
        if (!aState.mStart || !(aTimeScale > 0.0f))
            return EStep::eEnd;
        // Undoes the time scale for a real-time timer: 0.01 at time scale 0.5 counts as 0.02.
        const float delta = aState.mRealTime ? aDeltaTime / aTimeScale : aDeltaTime;
        aState.mValue -= static_cast<TValue>(delta * aState.mScale);
        if (aState.mValue < 0)
        {
            if (aState.mOnIntegerSubTick.Count() > 0)
            {
                aState.mOnIntegerSubTick.Invoke(0);
                aState.mOldValue = aState.mValue;
            }
            aState.mOnTick.Invoke();
            if (aState.mOnTickAction)
                aState.mOnTickAction();
            if (!aState.mAutoStart)
            {
                // Cleared before the event so that a handler can call Start again; Prepare refuses
                // while mStart is set.
                aState.mStart = false;
                aState.mOnLastTick.Invoke();
                return EStep::eEnd;
            }
            aState.mStart = true;
            // Reloaded before the event, so handlers read the full interval and a value they set
            // is kept.
            aState.mValue = aState.mInterval;
            aState.mOnLastTick.Invoke();
            return EStep::eRestarted;
        }
        if (aState.mOnIntegerSubTick.Count() > 0)
        {
            // Raises the second being left: from 3.0 to 2.98 the whole part drops from 3 to 2 and
            // the event carries 3. A countdown from 3 in small steps thus gives 3, 2, 1, and 0 at
            // the end. A step across several seconds raises one event only.
            const TWhole whole = Whole(aState.mValue);
            const TWhole reference = Whole(aState.mOldValue);
            if (whole < reference)
                aState.mOnIntegerSubTick.Invoke(reference);
            aState.mOldValue = aState.mValue;
        }
        return EStep::eContinue;
    }

    static Routine Tick(std::shared_ptr<State> aState, uint64_t aGeneration)
    {
        for (;;)
        {
            if (aState->mGeneration != aGeneration)
                co_return;
            const EStep step = StepState(*aState, Time::DeltaTime(), Time::TimeScale());
            if (step == EStep::eEnd)
                co_return;
            co_await NextFrame{};
            // The extra frame after a restart is not counted, so the new interval begins one frame
            // later.
            if (step == EStep::eRestarted)
                co_await NextFrame{};
        }
    }

    std::shared_ptr<State> mState;
};

} // namespace vel
