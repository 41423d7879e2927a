#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

#include <string>

namespace vel
{

class GameObject;

// The tween library's calls on scene objects. Every tween runs in real time, ignoring the time
// scale; start callbacks run when the delay has passed; a stopped tween raises nothing. Ids are
// never 0; 0 means nothing was started (no object).
class Tween
{
public:
    // A number from aFrom to aTo, reported to aOnUpdate every frame (the default curve is
    // exponential ease-out). The object owns the tween for stop and count; it may be null.
    static uint64_t Value(GameObject* aOwner, float aFrom, float aTo, const TweenSettings& aSettings,
                          Function<void(float)> aOnUpdate);
    // Position to aTarget, read from where the object is when the tween begins.
    static uint64_t MoveTo(GameObject* aObject, const Vector3& aTarget, const TweenSettings& aSettings,
                           bool aLocal = true);
    static uint64_t ScaleTo(GameObject* aObject, const Vector3& aTarget, const TweenSettings& aSettings);
    // Puts the scale at aFrom now and brings it back to the current scale.
    static uint64_t ScaleFrom(GameObject* aObject, const Vector3& aFrom, const TweenSettings& aSettings);
    // A springy push by aAmount that settles back on the scale the object had when it began.
    static uint64_t PunchScale(GameObject* aObject, const Vector3& aAmount, const TweenSettings& aSettings);
    static int StopByName(const std::string& aName);
    static int Stop(GameObject* aObject, ETweenKind aKind);
    static int StopAll(GameObject* aObject);
    static int Count(GameObject* aObject, ETweenKind aKind);
    static int Count(ETweenKind aKind);

    // The punch curve: starts and ends at 0, overshoots and decays in between.
    static float Punch(float aT);
};

} // namespace vel
