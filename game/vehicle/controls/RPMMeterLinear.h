#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class UISprite;

// A revs bar: the fill of one sprite, minAngle and maxAngle read as fill amounts; values up
// to twice the top of the scale are taken.
class RPMMeterLinear : public Behaviour
{
public:
    // Set by the scene.
    Ref<UISprite> needle;
    float minAngle = 0.0f, maxAngle = 1.0f;
    float minValue = 0.0f, maxValue = 105.0f;

    void SetValue(float aValue);
    float Value() const { return mValue; }

private:
    float mValue = 0.0f;
};

} // namespace vel
