/*
 * Maps revs to a needle angle and a sprite fill through slopes that SetUp works out in advance.
 * SetValue moves the kept value one step towards its target per call and feeds it to AngleOf and
 * FillOf. The limit and red line marks are placed against maxValue, which SetRMPLimit can replace
 * on a dial without a needle, so there that call belongs before SetRedline.
 */
#include "game/vehicle/controls/RPMMeterCircular.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/TextUtils.h"
#include "engine/ui/UISprite.h"
#include "game/data/Config.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

// The slopes are cached, so a change to the scale's ends or middle needs a new run before the next
// draw.
void RPMMeterCircular::SetUp()
{
    float firstRange = maxValue - minValue;
    float secondRange = 0.0f;
    if (midAngle == GaugeScale::NO_MID)
    {
        mRatio = GaugeScale::Ratio(maxAngle - minAngle, firstRange);
        midValue = maxValue + 1.0f;
    }
    else
    {
        firstRange = midValue - minValue;
        secondRange = maxValue - midValue;
        const GaugeScale::Segments segments =
            GaugeScale::Of(midAngle - minAngle, firstRange, maxAngle - midAngle, secondRange);
        mRatio = segments.Ratio;
        mRatio2 = segments.Ratio2;
    }
    if (midFill == GaugeScale::NO_MID)
    {
        mFillRatio = GaugeScale::Ratio(maxFill - minFill, firstRange);
    }
    else
    {
        const GaugeScale::Segments segments =
            GaugeScale::Of(midFill - minFill, firstRange, maxFill - midFill, secondRange);
        mFillRatio = segments.Ratio;
        mFillRatio2 = segments.Ratio2;
    }
}

float RPMMeterCircular::AngleOf(float aShown) const
{
    if (midAngle != GaugeScale::NO_MID && aShown >= midValue)
        return midAngle + (aShown - midValue) * mRatio2;
    return minAngle + aShown * mRatio;
}

float RPMMeterCircular::FillOf(float aShown) const
{
    if (midFill != GaugeScale::NO_MID && aShown >= midValue)
        return midFill + (aShown - midValue) * mFillRatio2;
    return minFill + aShown * mFillRatio;
}

void RPMMeterCircular::SetValue(float aValue)
{
    // At 8000 units a second and 1/60 s a frame, a step is about 133 at a time scale of 1.
    const float step = MaxSpeed * Time::UnscaledDeltaTime() * Config::Game::TimeScale;
    mValue = GaugeScale::Towards(mValue, aValue, step);
    // The needle may pass the top of the scale by 5 %.
    mValue = GaugeScale::Clamp(mValue, minValue, 1.05f * maxValue);
    if (Transform* pointer = needle.Get())
        pointer->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, AngleOf(mValue)));
    const float fill = FillOf(mValue);
    for (const Ref<UISprite>& sprite : FilledSprites)
        if (UISprite* live = sprite.Get())
            live->SetFillAmount(fill);
}

void RPMMeterCircular::SetRMPLimitNumber(float aRpm, float aMinMaxRPM, float /*aMaxMaxRPM*/, float aMinFill,
                                         float aMaxFill)
{
    if (!needle || !(aRpm > aMinMaxRPM))
        return;
    // The number sits half a thousand past the rounded mark: 7200 gives n = 7 and is placed at
    // 7500. With aMinMaxRPM 5000, maxValue 10000 and fills 0.8 and 0.2, that makes 0.2 + 0.6 * 0.5
    // = 0.5.
    const double n = TextUtils::RoundHalfEven(static_cast<double>(aRpm) / 1000.0);
    if (UISprite* number = NumberSprite.Get())
        number->SetFillAmount(1.0f - aMinFill +
                              (aMinFill - aMaxFill) * (static_cast<float>((n + 0.5) * 1000.0) - aMinMaxRPM) /
                                  (maxValue - aMinMaxRPM));
}

void RPMMeterCircular::SetRMPLimit(float aRpm, float aMinMaxRPM, float /*aMaxMaxRPM*/, float aMinFill,
                                   float aMaxFill)
{
    if (!needle && HasFills())
    {
        // The fill bar now ends at the engine's maximum.
        maxValue = aRpm;
        SetUp();
        return;
    }
    if (!needle || !(aRpm > aMinMaxRPM))
        return;
    // Runs from aMinFill at aMinMaxRPM to aMaxFill at the top of the scale: 7500 between 5000 and
    // 10000, with fills 0.8 and 0.2, gives 0.5.
    const float fill = aMinFill - (aRpm - aMinMaxRPM) * (aMinFill - aMaxFill) / (maxValue - aMinMaxRPM);
    for (const Ref<UISprite>& sprite : MaxRPMSprites)
        if (UISprite* live = sprite.Get())
            live->SetFillAmount(fill);
}

void RPMMeterCircular::SetRedline(float aRpm, float aMinRedLineRPM, float /*aMAxRedLineRPM*/, float aMinFill,
                                  float aMaxFill)
{
    UISprite* redLine = RedLineSprite.Get();
    // Equality is let through here, unlike in the limit marks: at exactly aMinRedLineRPM the fill
    // is aMinFill. The negated test also turns away a NaN.
    if ((!needle && !HasFills()) || redLine == nullptr || !(aRpm >= aMinRedLineRPM))
        return;
    redLine->SetFillAmount(aMinFill -
                           (aRpm - aMinRedLineRPM) * (aMinFill - aMaxFill) / (maxValue - aMinRedLineRPM));
}

} // namespace vel
