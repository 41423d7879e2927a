#pragma once

#include "engine/core/BlockPool.h"
#include "engine/core/Function.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIRect.h"

#include <memory>

namespace vel
{

// Shows a widget by activating it and sliding it in from its hidden offset, hides it by
// sliding it out and deactivating it. Positions are local.
class PositionAnimatedEnable
{
public:
    static constexpr Vector3 DEFAULT_HIDE_OFFSET{-2000.0f, 0.0f, 0.0f};

    explicit PositionAnimatedEnable(UIRect* aRect)
        : PositionAnimatedEnable(aRect, -1.0f, -1.0f, DEFAULT_HIDE_OFFSET)
    {
    }
    PositionAnimatedEnable(UIRect* aRect, float aDuration, float aDelay)
        : PositionAnimatedEnable(aRect, aDuration, aDelay, DEFAULT_HIDE_OFFSET)
    {
    }
    PositionAnimatedEnable(UIRect* aRect, const Vector3& aHideOffset)
        : PositionAnimatedEnable(aRect, -1.0f, -1.0f, aHideOffset)
    {
    }
    PositionAnimatedEnable(UIRect* aRect, float aDuration, float aDelay, const Vector3& aHideOffset);
    PositionAnimatedEnable(const PositionAnimatedEnable&) = delete;
    PositionAnimatedEnable& operator=(const PositionAnimatedEnable&) = delete;

    void Show(Function<void()> aOnComplete = {});
    void Hide(Function<void()> aOnComplete = {});
    // aType: -1 cubic ease-in, 1 cubic ease-out, 2 linear, other cubic ease-in-out.
    void Show(float aDuration, float aDelay, Function<void()> aOnComplete, Function<void()> aOnStart,
              int aType, bool aIsLocal);
    void Hide(float aDuration, float aDelay, Function<void()> aOnComplete, Function<void()> aOnStart,
              int aType, bool aIsLocal);
    void SetExtraOffset(const Vector3& aOffset) { mStartPosition = mStartPosition + aOffset; }

    bool Showing() const { return mShowing; }
    bool Hiding() const { return mHiding; }

    Ref<UIRect> Rect;
    float Duration = -1.0f;
    float Delay = -1.0f;
    Vector3 HideOffset = DEFAULT_HIDE_OFFSET;

private:
    void ApplyDefaults();
    // A world target for a slide in world space; the two positions are local either way.
    Vector3 Target(UIRect& aRect, const Vector3& aLocal, bool aIsLocal) const;

    Vector3 mStartPosition;
    bool mShowing = false;
    bool mHiding = false;
    // From the block pool: sliders make their animator at first use, mid-race.
    std::shared_ptr<int> mLife = std::allocate_shared<int>(BlockPoolAllocator<int>(), 0);
};

} // namespace vel
