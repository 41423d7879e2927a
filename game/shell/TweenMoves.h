#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <string>

namespace vel
{

// The move and scale tweens the transitions start on an object, in real time.
class TweenMoves
{
public:
    static void Place(Transform& aTransform, const Vector3& aPosition, bool aIsLocal);
    static void Move(GameObject& aObject, const Vector3& aTo, float aTime, float aDelay, EEase aEase, bool aIsLocal,
                     std::function<void()> aOnStart, std::function<void()> aOnComplete);
    // Scales from the current local scale (read when the tween begins) to aTo.
    static void ScaleTo(GameObject& aObject, const Vector3& aTo, float aTime, float aDelay, EEase aEase,
                        std::string aName, std::function<void()> aOnStart, std::function<void()> aOnComplete);
    // Puts the object at aFrom when the tween begins and scales it back to its current scale.
    static void ScaleFrom(GameObject& aObject, const Vector3& aFrom, float aTime, float aDelay, EEase aEase,
                          std::string aName, std::function<void()> aOnStart, std::function<void()> aOnComplete);
};

} // namespace vel
