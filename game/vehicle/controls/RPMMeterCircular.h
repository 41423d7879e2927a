#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vel
{

class UISprite;

// The revs dial of the HUD: a needle turned about z and/or fill sprites, on one or two
// segments, easing towards each new value; marks for the engine's limits and red line.
class RPMMeterCircular : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> needle;
    std::vector<Ref<UISprite>> FilledSprites;
    Ref<UISprite> RedLineSprite;
    std::vector<Ref<UISprite>> MaxRPMSprites;
    Ref<UISprite> NumberSprite;
    float minAngle = 135.0f, maxAngle = -135.0f, midAngle = 500.0f;
    float minValue = 0.0f, maxValue = 105.0f, midValue = 50.0f;
    float minFill = 0.0f, maxFill = 1.0f, midFill = 500.0f;
    float MaxSpeed = 8000.0f;

    void Awake() override { SetUp(); }

    void SetValue(float aValue);
    float Value() const { return mValue; }
    void SetRMPLimitNumber(float aRpm, float aMinMaxRPM, float aMaxMaxRPM, float aMinFill, float aMaxFill);
    void SetRMPLimit(float aRpm, float aMinMaxRPM, float aMaxMaxRPM, float aMinFill, float aMaxFill);
    void SetRedline(float aRpm, float aMinRedLineRPM, float aMAxRedLineRPM, float aMinFill, float aMaxFill);

    // The needle's angle and the sprites' fill for a shown value.
    float AngleOf(float aShown) const;
    float FillOf(float aShown) const;

private:
    void SetUp();
    bool HasFills() const { return !FilledSprites.empty(); }

    float mRatio = 1.0f, mRatio2 = 1.0f, mFillRatio = 1.0f, mFillRatio2 = 1.0f;
    float mValue = 0.0f;
};

} // namespace vel
