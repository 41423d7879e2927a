/*
 * Drives a bar's fill and a warning blink from one eased value; Awake has to run before SetValue,
 * as it sets the fill per unit and the colour the blink returns to.
 */
#include "game/vehicle/controls/AnalogGaugeLCD.h"

#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

void AnalogGaugeLCD::Awake()
{
    if (UISprite* effect = EffectSprite1.Get())
        NormalColor1 = effect->GetColor();
    if (midFill == GaugeScale::NO_MID)
    {
        mRatio = GaugeScale::Ratio(maxFill - minFill, maxValue - minValue);
        return;
    }
    const GaugeScale::Segments segments =
        GaugeScale::Of(midFill - minFill, midValue - minValue, maxFill - midFill, maxValue - midValue);
    mRatio = segments.Ratio;
    mRatio2 = segments.Ratio2;
}

void AnalogGaugeLCD::SetValue(float aValue)
{
    mValue = mJump ? aValue : GaugeScale::Towards(mValue, aValue, MaxSpeed * Time::DeltaTime());
    mJump = false;
    mValue = GaugeScale::Clamp(mValue, minValue, maxValue);
    if (UISprite* fill = FilledSprite.Get())
        fill->SetFillAmount(midFill != GaugeScale::NO_MID && mValue >= midValue
                                ? midFill + (mValue - midValue) * mRatio2
                                : minFill + mValue * mRatio);
    UISprite* effect = EffectSprite1.Get();
    if (effect == nullptr)
        return;
    // Tests the eased value, so the blink starts when the bar gets there, not when the input does.
    if (mValue > effectValue)
    {
        // With EffectTime1 at 0.1, EffectColor1 shows up to 0.1 s and NormalColor1 up to 0.2 s;
        // the next call only restarts the timer. Unscaled time keeps the pace when game time
        // slows.
        mBlinkTimer += Time::UnscaledDeltaTime();
        if (mBlinkTimer <= EffectTime1)
            effect->SetColor(EffectColor1);
        else if (mBlinkTimer <= 2.0f * EffectTime1)
            effect->SetColor(NormalColor1);
        else
            mBlinkTimer = 0.0f;
    }
    else
    {
        effect->SetColor(NormalColor1);
        mBlinkTimer = 0.0f;
    }
}

} // namespace vel
