#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace vel
{

class UISprite;

// A revs dial with a live needle: the clamped value with a small jitter redrawn every 0.05 s,
// and an effect sprite coloured by the revs (blinking at the top).
class RPMMeter : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> needle;
    Ref<UISprite> Effect;
    Color color1 = Color::White(), color2 = Color::White(), color3 = Color::White();
    float color1Threshold = 0.0f, color2Threshold = 0.0f, color3BlinkTime = 0.1f;
    float minAngle = 135.0f, maxAngle = -135.0f;
    float minValue = 0.0f, maxValue = 105.0f;

    void SetValue(float aValue);
    float Value() const { return mValue; }

private:
    float mValue = 0.0f;
    float mJitterTimer = 0.0f;
    float mJitter = 0.0f;
    float mBlinkTimer = 0.0f;
};

} // namespace vel
