#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

// A dial whose needle object turns about its y axis (the cockpit's dials), on one or two
// segments; the first value after the gauge is enabled shows at once, later ones ease.
class AnalogGauge : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> needle;
    float minAngle = 135.0f, maxAngle = -135.0f, midAngle = 500.0f;
    float minValue = 0.0f, maxValue = 105.0f, midValue = 50.0f;
    float MaxSpeed = 9000.0f;
    float ValueMultiplier = 1.0f;

    void Awake() override;
    void OnEnable() override { mJump = true; }

    void SetValue(float aValue);
    float Value() const { return mValue; }
    float AngleOf(float aShown) const;

private:
    float mRatio = 1.0f, mRatio2 = 1.0f;
    float mValue = 0.0f;
    bool mJump = true;
};

} // namespace vel
