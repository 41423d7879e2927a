#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"

namespace vel
{

// Counts a number up or down in a label over a time of real seconds, in one of five formats,
// and reports the end. The count runs on the label's object: dropping the counter does not
// stop it; the label's object ending does, without completion.
class PointsCounter
{
public:
    enum class EPointsCounterFormat
    {
        METER_FORMAT = 0,
        INTEGER = 1,
        ONE_DECIMAL_DIGIT = 2,
        TWO_DECIMAL_DIGIT = 3,
        TIME_FORMAT = 4
    };
    using Action = Function<void()>;

    // A counter to Init later: a screen makes its counters with itself, so no count's start
    // allocates.
    PointsCounter() = default;
    PointsCounter(std::string aName, UILabel* aLabel, EPointsCounterFormat aFormat, float aFrom, float aTo,
                  float aTime, Action aOnComplete);
    PointsCounter(std::string aName, UILabel* aLabel, EPointsCounterFormat aFormat, float aFrom, float aTo,
                  float aTime, std::string aPrefix, Action aOnComplete);

    void Init(std::string aName, UILabel* aLabel, EPointsCounterFormat aFormat, float aFrom, float aTo,
              float aTime, Action aOnComplete);
    // Written before every value from here on.
    void SetPrefix(std::string_view aPrefix);
    const std::string& Name() const { return mState->mName; }
    float CurrentValue() const { return mState->mCurrentValue; }
    bool Counting() const { return mState->mStart; }

    // The text of a value in a format (without prefix).
    static std::string Format(float aValue, EPointsCounterFormat aFormat);
    // The step per frame: the difference over the frames aTime real seconds last at this
    // frame's rate; the whole difference when that rate is unknown (no time, no frame time).
    static float StepOf(float aFrom, float aTo, float aTime, float aDeltaTime, float aTimeScale);

private:
    struct State
    {
        std::string mName;
        Ref<UILabel> mLabel;
        float mFrom = 0.0f;
        float mTo = 0.0f;
        float mCurrentValue = 0.0f;
        bool mForward = false;
        bool mStart = false;
        float mStep = 0.0f;
        std::string mPrefix;
        bool mHasPrefix = false;
        EPointsCounterFormat mFormat = EPointsCounterFormat::INTEGER;
        Action mOnComplete;
        std::uint64_t mRun = 0;
    };
    static void Write(State& aState);
    static void Complete(State& aState);
    // Returns false when the count has ended.
    static bool StepOnce(State& aState);
    static Routine Count(std::shared_ptr<State> aState, std::uint64_t aRun);

    std::shared_ptr<State> mState = std::make_shared<State>();
};

} // namespace vel
