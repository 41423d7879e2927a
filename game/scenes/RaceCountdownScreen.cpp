/*
 * Builds the start countdown: a panel with a time label and two lights, driven by a StartTimer
 * that sits on the panel's parent. Depths rise from the panel at 40 through the lights at 41 to
 * the digits at 42. The widget is switched off once it is complete, and the timer is then handed
 * to the manager.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/race/StartTimer.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

void BuildCountdown(UIManager& aManager, Transform& aRoot)
{
    using namespace Widgets;
    // The countdown's host stays active; its widget comes and goes.
    GameObject* host = Node("StartTimer", &aRoot, Vector3(0.0f, 60.0f, 0.0f));
    StartTimer* timer = host->AddComponent<StartTimer>();
    UISprite* widget = HudPanel("Widget", host->GetTransform(), 260, 200, 40);
    // The timer holds the panel's object rather than its own, so hiding the widget leaves the
    // timer's host active.
    timer->Widget = widget->GetGameObject();
    timer->timeLabel =
        HudLabel("03", widget->GetTransform(), 96, Color::White(), 42, Vector3(0.0f, -20.0f, 0.0f));
    // Both lights are separate objects and stay active under the hidden widget, so each can be
    // switched without touching the other.
    timer->RedLight = HudSprite("RedLight", widget->GetTransform(), "disc", 44, 44, Theme::HUD_LIGHT_STOP, 41,
                                Vector3(-40.0f, 70.0f, 0.0f))
                          ->GetGameObject();
    timer->GreenLight = HudSprite("GreenLight", widget->GetTransform(), "disc", 44, 44, Theme::HUD_LIGHT_GO,
                                  41, Vector3(40.0f, 70.0f, 0.0f))
                            ->GetGameObject();
    timer->Col1 = Theme::TEXT;
    timer->Col2 = Theme::HUD_COUNTDOWN_GO;
    widget->GetGameObject()->SetActive(false);
    aManager.StartTimer = timer;
}

} // namespace vel::RaceScreens
