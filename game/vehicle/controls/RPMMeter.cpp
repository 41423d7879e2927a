/*
 * Each call draws the whole dial in one go: it clamps and jitters the revs, keeps the sum for
 * Value(), turns the needle and then tints the effect. The timers advance inside the call, so it
 * has to come once a frame.
 */
#include "game/vehicle/controls/RPMMeter.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/ui/UISprite.h"
#include "game/vehicle/controls/GaugeScale.h"

namespace vel
{

void RPMMeter::SetValue(float aValue)
{
    const float frame = GaugeScale::Clamp(Time::DeltaTime(), 0.0f, 1.0f);
    float shown = GaugeScale::Clamp(aValue, minValue, maxValue);
    mJitterTimer += Time::DeltaTime();
    if (mJitterTimer > 0.05f)
    {
        mJitterTimer = 0.0f;
        const float reach = 0.015f * (maxValue - minValue);
        mJitter = Random::Shared().Range(-reach, reach);
    }
    shown += mJitter * frame;
    mValue = shown;
    const float ratio = GaugeScale::Ratio(maxAngle - minAngle, maxValue - minValue);
    if (Transform* pointer = needle.Get())
        pointer->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, minAngle + shown * ratio));
    UISprite* effect = Effect.Get();
    if (effect == nullptr)
        return;
    if (shown < color1Threshold || shown < color2Threshold)
    {
        effect->SetColor(shown < color1Threshold ? color1 : color2);
        mBlinkTimer = 0.0f;
        return;
    }
    mBlinkTimer += Time::DeltaTime();
    // With a blink time of 0.1 s, color3 shows for the first 0.1 s and white until the timer
    // passes 0.15 s, when the cycle restarts.
    effect->SetColor(mBlinkTimer < color3BlinkTime ? color3 : Color::White());
    if (mBlinkTimer > 1.5f * color3BlinkTime)
        mBlinkTimer = 0.0f;
}

} // namespace vel
