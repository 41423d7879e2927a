#pragma once

#include "game/scenes/MenuScenePanels.h"

namespace vel
{

class MenuManager;
class MenuManagerConnector;
class MenuPurchaseManager;
class Transform;
class UILabel;

// The menu scene's builders share what they hang their panels on.
struct MenuSceneContext
{
    MenuManager* mView = nullptr;
    MenuManagerConnector* mConnector = nullptr;
    MenuPurchaseManager* mPurchase = nullptr;
    Transform* mRoot = nullptr;
    // A panel drawn over the menu's own: overlays, dialogs, the message box, loading.
    Transform* mOverlayLayer = nullptr;
    // The root's width in root units (1280 on 16:9, wider on longer phones).
    float mWidth = 1280.0f;
    MenuScenePanels mPanels;
    UILabel* mLogo = nullptr;
};

namespace MenuScreens
{
void BuildMain(MenuSceneContext& aContext);
void BuildSelection(MenuSceneContext& aContext);
void BuildOptions(MenuSceneContext& aContext);
void BuildOverlays(MenuSceneContext& aContext);
void BuildGarageContainers(MenuSceneContext& aContext);
} // namespace MenuScreens

} // namespace vel
