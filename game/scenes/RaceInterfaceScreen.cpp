#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/race/RaceBindings.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/scenes/RaceScreens.h"
#include "game/shell/UIRootUtils.h"

namespace vel::RaceScreens
{

namespace
{
constexpr int ROOT_HEIGHT = 720;
} // namespace

UIManager* Build()
{
    RaceBindings::Register();
    GameObject* rootObject = GameObject::Create("UIRoot");
    UIRoot* root = rootObject->AddComponent<UIRoot>();
    root->SetManualHeight(ROOT_HEIGHT);
    rootObject->AddComponent<UIPanel>();
    rootObject->AddComponent<UIRootUtils>();
    UIManager* manager = rootObject->AddComponent<UIManager>();
    UIEventForwarder* forwarder = rootObject->AddComponent<UIEventForwarder>();
    forwarder->UIManager = manager;
    Transform& transform = *rootObject->GetTransform();
    BuildHud(*manager, *forwarder, transform);
    BuildCarrierGauge(*manager, transform);
    BuildPauseMenu(*manager, *forwarder, transform);
    BuildCountdown(*manager, transform);
    BuildMultiplayerStartMenu(*manager, transform);
    return manager;
}

} // namespace vel::RaceScreens
