#include "game/race/WidgetSlider.h"

#include "engine/ui/UIWidget.h"
#include "game/shell/UIRootUtils.h"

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
    UIWidget* widget = object ? object->GetComponent<UIWidget>() : nullptr;
    if (widget == nullptr)
        return nullptr;
    if (!mAnimator || mAnimator->Rect.Get() != widget)
    {
        const float y = UIRootUtils::RootCoordinates(object->GetTransform()->Position()).y;
        const float h = static_cast<float>(widget->Height() / 2);
        const float up = UIRootUtils::Height() / 2.0f - std::abs(y) + h + 100.0f;
        mAnimator = std::make_unique<PositionAnimatedEnable>(
            widget, Vector3(0.0f, mExit == EExit::eUp ? up : -up, 0.0f));
    }
    return mAnimator.get();
}

void WidgetSlider::Show(const Ref<GameObject>& aWidget, float aDuration, float aDelay, Action aOnComplete)
{
    if (PositionAnimatedEnable* animator = Animator(aWidget))
    {
        animator->Show(aDuration, aDelay, std::move(aOnComplete), {}, EASE_OUT, true);
        return;
    }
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
