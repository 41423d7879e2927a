/*
 * Fades the logo out while the covering widget is active in the hierarchy and back in otherwise,
 * on unscaled time so that a slowed or paused game does not hold it.
 */
#include "game/frontend/menu/MenuLogo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace vel
{

void MenuLogo::Update()
{
    UIWidget* logo = Logo.Get();
    if (!logo)
        return;
    const UIWidget* cover = HiddenWhile.Get();
    const float target = cover && cover->GetGameObject()->ActiveInHierarchy() ? 0.0f : 1.0f;
    const float step = FADE_PER_SECOND * Time::UnscaledDeltaTime();
    const float alpha = logo->Alpha();
    // The clamp prevents overshoot: 0.95 plus a step of 0.1 gives 1, not 1.05.
    logo->SetAlpha(alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step));
}

} // namespace vel
