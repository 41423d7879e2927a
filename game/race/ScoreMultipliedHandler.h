#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITweener.h"

namespace vel
{

// The score-multiplier badge: hidden at x1, badge 1 at x2, both badges at x4; bound to the
// multiplier's output channel through SetMultiplier.
class ScoreMultipliedHandler : public Behaviour
{
public:
    // Scene references; the tweens' end values and durations are scene data.
    Ref<GameObject> MultiplierWidget1;
    Ref<UITweener> Widget1PositionTween;
    Ref<UITweener> Widget1ScaleTween;
    Ref<GameObject> MultiplierWidget2;
    Ref<UITweener> Widget2ScaleTween;
    Ref<UITweener> LabelTweenColor;

    void Start() override;
    void SetMultiplier(int aMultiplier);
    int Multiplier() const { return mOldMultiplier; }

private:
    static void Play(const Ref<UITweener>& aTween, bool aForward);
    static void Disable(const Ref<UITweener>& aTween);
    static void SetActive(const Ref<GameObject>& aObject, bool aActive);
    static bool Shrunk(const Ref<GameObject>& aObject);

    int mOldMultiplier = 1;
};

} // namespace vel
