#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/frontend/menu/SoundController.h"
#include "game/race/RaceBindings.h"
#include "game/race/UIEventForwarder.h"
#include "game/race/UIManager.h"
#include "game/scenes/LoadingOverlayScreen.h"
#include "game/scenes/RaceScreens.h"
#include "game/scenes/SoundControllerObject.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/uikit/Widgets.h"

#include <cmath>

namespace vel::RaceScreens
{

namespace
{
constexpr int ROOT_HEIGHT = 720;
constexpr float LAYOUT_WIDTH = 1280.0f;
// Over every race panel and dialog.
constexpr int LOADING_DEPTH = 100;
} // namespace

UIManager* Build()
{
    RaceBindings::Register();
    GameObject* rootObject = GameObject::Create("UIRoot");
    UIRoot* root = rootObject->AddComponent<UIRoot>();
    // The race's widgets stand on a layout 1280 units wide: a narrower screen (4:3) takes a
    // taller root, so the whole layout shows, a little smaller; the slide-out distances follow.
    const float width = Widgets::ScreenRootWidth(static_cast<float>(ROOT_HEIGHT));
    const int height = width > 0.0f && width < LAYOUT_WIDTH
                           ? static_cast<int>(std::ceil(ROOT_HEIGHT * LAYOUT_WIDTH / width))
                           : ROOT_HEIGHT;
    root->SetManualHeight(height);
    UIRootUtils::Reset();
    rootObject->AddComponent<UIPanel>();
    rootObject->AddComponent<UIRootUtils>();
    UIManager* manager = rootObject->AddComponent<UIManager>();
    UIEventForwarder* forwarder = rootObject->AddComponent<UIEventForwarder>();
    forwarder->UIManager = manager;
    // Clicks, the last seconds' tick-tock and the results' counts, at the menu's levels.
    GameObject* sound = BuildRaceSoundController()->GetGameObject();
    manager->SoundControllerObject = sound;
    forwarder->SoundControllerObject = sound;
    Transform& transform = *rootObject->GetTransform();
    BuildHud(*manager, *forwarder, transform);
    BuildCarrierGauge(*manager, transform);
    BuildPauseMenu(*manager, *forwarder, transform);
    BuildCountdown(*manager, transform);
    BuildMultiplayerStartMenu(*manager, transform);
    // Above everything: a load back to the menu or of the track again shows its progress.
    GameObject* loadingLayer = GameObject::Create("Loading", &transform);
    loadingLayer->AddComponent<UIPanel>()->SetDepth(LOADING_DEPTH);
    manager->LoadingScene = BuildLoadingOverlay(loadingLayer->GetTransform(), 10);
    return manager;
}

} // namespace vel::RaceScreens
