/*
 * Slides a shared marker onto this option when its button is clicked. Awake connects the button
 * and places the marker, OnClick starts the slide, and IsChecked answers from the marker's
 * position rather than from the Checked field. SpotPosition supplies the world-space resting place
 * for all three.
 */
#include "game/shell/controls/ToggleAnimation.h"

#include "engine/core/GameObject.h"
#include "game/shell/animation/TweenedPositionTransition.h"

namespace vel
{

void ToggleAnimation::Awake()
{
    if (!Button.Get())
        Button = GetComponent<UIButton>();
    if (UIButton* button = Button.Get())
    {
        // The handler holds a weak reference, so a click after this toggle is gone does nothing.
        Ref<ToggleAnimation> self(this);
        button->OnClick.Add(
            [self]
            {
                if (ToggleAnimation* live = self.Get())
                    live->OnClick();
            });
    }
    SetInitialState(Checked);
}

Vector3 ToggleAnimation::SpotPosition() const
{
    const UIRect* reference = ReferenceWidgetTransform.Get();
    return reference ? reference->GetTransform()->Position() : GetTransform()->Position();
}

void ToggleAnimation::SetInitialState(bool aChecked)
{
    // An unchecked option leaves the marker alone, since another option may share it.
    if (aChecked)
        if (UIRect* marker = ToggleSprite.Get())
            marker->GetTransform()->SetPosition(SpotPosition());
    Checked = aChecked;
}

bool ToggleAnimation::IsChecked() const
{
    const UIRect* marker = ToggleSprite.Get();
    // Compares squared lengths: 0.02 means closer than about 0.14 world units.
    return marker &&
           (marker->GetTransform()->Position() - SpotPosition()).SqrMagnitude() < CHECKED_SQR_DISTANCE;
}

void ToggleAnimation::OnClick()
{
    UIRect* marker = ToggleSprite.Get();
    if (!marker)
        return;
    const Vector3 target = SpotPosition();
    const Transform* parent = marker->GetTransform()->Parent();
    // A marker without a parent has no local space: it slides in world space.
    if (parent)
        TweenedPositionTransition(marker, parent->InverseTransformPoint(target), TranstitionTime, 0.0f, {},
                                  {}, 0, true);
    else
        TweenedPositionTransition(marker, target, TranstitionTime, 0.0f, {}, {}, 0, false);
}

} // namespace vel
