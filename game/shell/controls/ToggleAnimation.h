#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"

namespace vel
{

// One option of a group sharing a marker: a click slides the marker onto it, and the
// option counts as chosen while the marker rests there.
class ToggleAnimation : public Behaviour
{
public:
    static constexpr float CHECKED_SQR_DISTANCE = 0.02f;

    // Set by the scene.
    bool Checked = false;
    float TranstitionTime = 0.1f;
    Ref<UIButton> Button;
    Ref<UIRect> ToggleSprite;
    Ref<UIRect> ReferenceWidgetTransform;
    bool ForceGlobelPositionAnimation = false;

    void Awake() override;

    void SetInitialState(bool aChecked);
    bool IsChecked() const;
    void OnClick();

private:
    Vector3 SpotPosition() const;
};

} // namespace vel
