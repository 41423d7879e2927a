/*
 * Turns a widget's place on the screen into an offset that carries it past the chosen edge, and
 * leaves the motion to a PositionAnimatedEnable. Show and Hide both go through Animator, which
 * builds that object once and keeps it for later calls. Where it returns null they switch the
 * object directly, so a caller's completion runs either way.
 */
#include "game/race/WidgetSlider.h"

#include "engine/ui/UIWidget.h"
#include "game/shell/utils/UIRootUtils.h"

#include <cmath>

namespace vel
{

namespace
{
constexpr int EASE_IN = -1;
constexpr int EASE_OUT = 1;
} // namespace

PositionAnimatedEnable* WidgetSlider::Animator(const Ref<GameObject>& aWidget)
{
    GameObject* object = aWidget.Get();
    UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
    if (rect == nullptr)
        return nullptr;
    // Rebuilt only when another rect is passed in. Measuring on each call could read a widget that
    // is part-way through a slide and give a wrong offset.
    if (!mAnimator || mAnimator->Rect.Get() != rect)
    {
        const Vector3 at = UIRootUtils::RootCoordinates(object->GetTransform()->Position());
        const UIWidget* widget = dynamic_cast<const UIWidget*>(rect);
        // A rect that is not a UIWidget has no size to read and counts as a point.
        const float w = widget ? static_cast<float>(widget->Width() / 2) : 0.0f;
        const float h = widget ? static_cast<float>(widget->Height() / 2) : 0.0f;
        // With a root height of 720, a widget 100 high at y 200 gets 360 - 200 + 50 + 100 = 310.
        const float up = UIRootUtils::Height() / 2.0f - std::abs(at.y) + h + 100.0f;
        const float side = UIRootUtils::Width() / 2.0f - std::abs(at.x) + w + 20.0f;
        Vector3 offset;
        switch (mExit)
        {
        case EExit::eUp:
            offset = Vector3(0.0f, up, 0.0f);
            break;
        case EExit::eDown:
            offset = Vector3(0.0f, -up, 0.0f);
            break;
        case EExit::eLeft:
            offset = Vector3(-side, 0.0f, 0.0f);
            break;
        case EExit::eRight:
            offset = Vector3(side, 0.0f, 0.0f);
            break;
        }
        // Replaces the old animator in place, so a pointer returned earlier must not be kept
        // across calls.
        mAnimator.emplace(rect, offset);
    }
    return &*mAnimator;
}

void WidgetSlider::Show(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete)
{
    if (PositionAnimatedEnable* animator = Animator(aWidget))
    {
        animator->Show(aDuration, aDelay, std::move(aOnComplete), {}, EASE_OUT, true);
        return;
    }
    // Duration and delay are ignored here, and the completion runs even when the object is gone,
    // so a caller waiting on it still goes on.
    if (GameObject* object = aWidget.Get())
        object->SetActive(true);
    if (aOnComplete)
        aOnComplete();
}

void WidgetSlider::Hide(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete)
{
    if (PositionAnimatedEnable* animator = Animator(aWidget))
    {
        animator->Hide(aDuration, aDelay, std::move(aOnComplete), {}, EASE_IN, true);
        return;
    }
    if (GameObject* object = aWidget.Get())
        object->SetActive(false);
    if (aOnComplete)
        aOnComplete();
}

} // namespace vel
