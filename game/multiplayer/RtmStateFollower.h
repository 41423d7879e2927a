#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "game/multiplayer/RtmMessages.h"

namespace vel
{

// Where the opponent's car is shown, from its sampled states: interpolation towards the
// latest sample, extrapolation at the car's speeds when samples are late, and a speed
// correction (a small PID on the along-road error) so the shown car converges smoothly.
// The synchroniser component runs it; it knows nothing of scene objects.
class RtmStateFollower
{
public:
    static constexpr float INTERPOLATION_RATE = 7.0f;
    static constexpr float MAX_FRACTION = 20.0f;
    static constexpr float MIN_CORRECTION = 0.85f;
    static constexpr float MAX_CORRECTION = 1.15f;
    static constexpr float KP = 0.002f;
    static constexpr float KD = 0.001f;
    static constexpr float KI = 0.0001f;
    static constexpr float SAME_STATE_TOLERANCE = 0.1f;

    void Initialise(const Vector3& aPosition);
    // A new sample. aShownStart is where the car is shown now, in the opponent's coordinates,
    // once the race runs; before that the interpolation starts from the previous sample.
    void Apply(const RtmMessages::PlayerState& aState, bool aStarted, const Vector3& aShownStart);
    // One race frame with the shown car's current speeds.
    void Step(float aDeltaTime, float aSpeed, float aLateralSpeed, const Vector3& aCollisionOffset);

    const Vector3& SmoothetPosition() const { return mSmoothetPosition; }
    const Vector3& InterpolatedPosition() const { return mInterpolatedPosition; }
    float InterploationFraction() const { return mInterploationFraction; }
    float PredictionCorrection() const { return mPredictionCorrection; }

    // Two states count as the same when no position, angle or speed moved by 0.1 and the
    // flags match; the lateral speed is not compared.
    static bool SameState(const RtmMessages::PlayerState& aLeft, const RtmMessages::PlayerState& aRight);
    // The push that takes the opponent's box aShown out of the local car's box aLocal: along
    // the road to 0.2 m behind it, or across, whichever is smaller (a tie goes across).
    static Vector3 PushOutTarget(const Bounds& aShown, const Bounds& aLocal);

private:
    Vector3 mSmoothetPosition;
    Vector3 mInterpolatedPosition;
    Vector3 mReceivedPosition;
    Vector3 mCurrentPositionOnReceived;
    float mInterploationFraction = 0.0f;
    float mPredictionCorrection = 1.0f;
    float mOldError = 0.0f;
    float mErrorSum = 0.0f;
    float mdTSum = 0.0f;
};

} // namespace vel
