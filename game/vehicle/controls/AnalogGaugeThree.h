#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

// A dial on three segments with two mid points; the needle object turns about y.
class AnalogGaugeThree : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> needle;
    float minAngle = 135.0f, maxAngle = 300.0f, midAngle1 = 180.0f, midAngle2 = 200.0f;
    float minValue = 0.0f, maxValue = 105.0f, midValue1 = 50.0f, midValue2 = 80.0f;
    float MaxSpeed = 9000.0f;

    void Awake() override;
    void OnEnable() override { mJump = true; }

    void SetValue(float aValue);
    float Value() const { return mValue; }
    float AngleOf(float aShown) const;

private:
    float mRatio = 1.0f, mRatio2 = 1.0f, mRatio3 = 1.0f;
    float mValue = 0.0f;
    bool mJump = true;
};

} // namespace vel
