#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace vel
{

// An on/off switch: its marker fades in or out, and when the fade ends two lists of widgets
// swap their visibility. Its screen switches it; a click alone changes nothing.
class ToggleOnOff : public Behaviour
{
public:
    // Set by the scene.
    bool Checked = false;
    float TranstitionTime = 0.1f;
    Ref<UIButton> Button;
    Ref<UIRect> ToggleSprite;
    Ref<UIRect> ReferenceWidgetTransform;
    std::vector<Ref<UIRect>> EnableList;
    std::vector<Ref<UIRect>> DisableList;

    void Awake() override;

    void SetInitialState(bool aChecked);
    void SetState(bool aOn);
    void OnClick() {}

private:
    void ApplyLists(bool aOn);
    void PlaceMarker();
};

} // namespace vel
