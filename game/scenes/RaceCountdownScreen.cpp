#include "engine/core/GameObject.h"
#include "game/race/StartTimer.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/uikit/Widgets.h"

namespace vel::RaceScreens
{

void BuildCountdown(UIManager& aManager, Transform& aRoot)
{
    using namespace RaceWidgets;
    // The countdown's host stays active; its widget comes and goes.
    GameObject* host = Node("StartTimer", &aRoot, 0.0f, 60.0f);
    StartTimer* timer = host->AddComponent<StartTimer>();
    UISprite* widget = Panel("Widget", host->GetTransform(), 0.0f, 0.0f, 260, 200, 40);
    timer->Widget = widget->GetGameObject();
    timer->timeLabel = Label("03", widget->GetTransform(), 0.0f, -20.0f, 96, 42);
    timer->RedLight = Sprite("RedLight", "disc", widget->GetTransform(), -40.0f, 70.0f, 44, 44,
                             Color(0.95f, 0.15f, 0.1f), 41)
                          ->GetGameObject();
    timer->GreenLight = Sprite("GreenLight", "disc", widget->GetTransform(), 40.0f, 70.0f, 44, 44,
                               Color(0.2f, 0.95f, 0.3f), 41)
                            ->GetGameObject();
    timer->Col1 = Color(1.0f, 1.0f, 1.0f);
    timer->Col2 = Color(0.3f, 1.0f, 0.4f);
    widget->GetGameObject()->SetActive(false);
    aManager.StartTimer = timer;
}

} // namespace vel::RaceScreens
