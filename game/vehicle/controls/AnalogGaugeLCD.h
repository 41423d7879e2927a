#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace vel
{

class UISprite;

// A bar gauge: the fill of one sprite on one or two segments, easing like the dials, with an
// effect sprite that blinks while the value is above effectValue.
class AnalogGaugeLCD : public Behaviour
{
public:
    // Set by the scene.
    Ref<UISprite> FilledSprite;
    Ref<UISprite> EffectSprite1;
    Color EffectColor1 = Color::White();
    float EffectTime1 = 0.1f;
    Color NormalColor1 = Color::White();
    float minValue = 0.0f, maxValue = 9000.0f, midValue = 50.0f, effectValue = 12000.0f;
    float minFill = 0.0f, maxFill = 1.0f, midFill = 500.0f;
    float MaxSpeed = 9000.0f;

    void Awake() override;
    void OnEnable() override { mJump = true; }

    void SetValue(float aValue);
    float Value() const { return mValue; }

private:
    float mRatio = 1.0f, mRatio2 = 1.0f;
    float mValue = 0.0f;
    float mBlinkTimer = 0.0f;
    bool mJump = true;
};

} // namespace vel
