#pragma once

#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIRect.h"

#include <memory>

namespace vel
{

// Pops a widget open from a flattened scale to (1, 1, 1) and folds it back, linearly.
// Unlike the fade and the slide, a widget already in the asked state gets no callback.
class ScaleAnimatedEnable
{
public:
    // Without a hide scale the widget folds flat along its height, as every screen asks.
    static constexpr Vector3 DEFAULT_HIDE_SCALE{1.0f, 0.0f, 1.0f};

    explicit ScaleAnimatedEnable(UIRect* aRect) : ScaleAnimatedEnable(aRect, -1.0f, -1.0f, DEFAULT_HIDE_SCALE)
    {
    }
    ScaleAnimatedEnable(UIRect* aRect, const Vector3& aHideScale)
        : ScaleAnimatedEnable(aRect, -1.0f, -1.0f, aHideScale)
    {
    }
    ScaleAnimatedEnable(UIRect* aRect, float aDuration, float aDelay)
        : ScaleAnimatedEnable(aRect, aDuration, aDelay, DEFAULT_HIDE_SCALE)
    {
    }
    ScaleAnimatedEnable(UIRect* aRect, float aDuration, float aDelay, const Vector3& aHideScale)
        : Rect(aRect), Duration(aDuration), Delay(aDelay), HideScale(aHideScale)
    {
    }
    ScaleAnimatedEnable(const ScaleAnimatedEnable&) = delete;
    ScaleAnimatedEnable& operator=(const ScaleAnimatedEnable&) = delete;

    void Show(Function<void()> aOnComplete, bool aIgnorePreviosShowState);
    void Hide(Function<void()> aOnComplete, bool aIgnorePreviosHideState);
    void Show(float aDuration, float aDelay, bool aIgnorePreviosShowState);
    void Hide(float aDuration, float aDelay, bool aIgnorePreviosHideState);
    // aType and aIsLocal are accepted for the common form; the pop is linear on the local scale.
    void Show(float aDuration, float aDelay, Function<void()> aOnComplete, Function<void()> aOnStart,
              int aType, bool aIsLocal, bool aIgnorePreviosShowState);
    void Hide(float aDuration, float aDelay, Function<void()> aOnComplete, Function<void()> aOnStart,
              int aType, bool aIsLocal, bool aIgnorePreviosHideState);

    bool Showing() const { return mShowing; }
    bool Hiding() const { return mHiding; }

    Ref<UIRect> Rect;
    float Duration = -1.0f;
    float Delay = -1.0f;
    Vector3 HideScale = DEFAULT_HIDE_SCALE;

private:
    void ApplyDefaults();

    bool mShowing = false;
    bool mHiding = false;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

} // namespace vel
