/*
 * Switches two widget lists between opposite visibilities, with a marker whose alpha shows the
 * state. SetInitialState applies a state at once, while SetState fades the marker first. Both end
 * in ApplyLists, which also records Checked, so during a fade Checked still holds the old state.
 */
#include "game/shell/controls/ToggleOnOff.h"

#include "engine/core/GameObject.h"
#include "game/shell/animation/TweenedFadeTransition.h"

namespace vel
{

void ToggleOnOff::Awake()
{
    if (!Button.Get())
        Button = GetComponent<UIButton>();
    if (UIButton* button = Button.Get())
    {
        Ref<ToggleOnOff> self(this);
        button->OnClick.Add(
            [self]
            {
                if (ToggleOnOff* live = self.Get())
                    live->OnClick();
            });
    }
    SetInitialState(Checked);
    PlaceMarker();
}

void ToggleOnOff::PlaceMarker()
{
    UIRect* marker = ToggleSprite.Get();
    const UIRect* reference = ReferenceWidgetTransform.Get();
    if (marker && reference)
        marker->GetTransform()->SetPosition(reference->GetTransform()->Position());
}

void ToggleOnOff::ApplyLists(bool aOn)
{
    for (const Ref<UIRect>& widget : DisableList)
        if (UIRect* live = widget.Get())
            live->GetGameObject()->SetActive(!aOn);
    // Runs second, so a widget in both lists ends up with the EnableList visibility.
    for (const Ref<UIRect>& widget : EnableList)
        if (UIRect* live = widget.Get())
            live->GetGameObject()->SetActive(aOn);
    Checked = aOn;
}

void ToggleOnOff::SetInitialState(bool aChecked)
{
    if (UIRect* marker = ToggleSprite.Get())
        marker->SetAlpha(aChecked ? 1.0f : 0.0f);
    ApplyLists(aChecked);
}

void ToggleOnOff::SetState(bool aOn)
{
    PlaceMarker();
    UIRect* marker = ToggleSprite.Get();
    Ref<ToggleOnOff> self(this);
    // Shared by both paths below; the weak reference covers a switch destroyed during the fade.
    auto finish = [self, aOn]
    {
        if (ToggleOnOff* live = self.Get())
            live->ApplyLists(aOn);
    };
    // With no marker to fade, the lists switch immediately.
    if (!marker)
    {
        finish();
        return;
    }
    // Starting from the current alpha avoids a jump when the marker is partly faded.
    TweenedFadeTransition(marker, marker->Alpha(), aOn ? 1.0f : 0.0f, TranstitionTime, 0.0f, finish);
}

} // namespace vel
