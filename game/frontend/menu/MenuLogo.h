#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class UIWidget;

// The game's name over the showroom: it fades out while another panel takes the left of the
// screen (the scenario column, the garage) and back in on the main screen.
class MenuLogo : public Behaviour
{
public:
    static constexpr float FADE_PER_SECOND = 6.0f;

    // Set by the scene.
    Ref<UIWidget> Logo;
    Ref<UIWidget> HiddenWhile;

    void Update() override;
};

} // namespace vel
