/*
 * Builds the overlay as a holder carrying the UILoadingScene component with the visible panel
 * beneath it, and returns the component for the scene to keep. The percentage is not written from
 * here: an OutputNode on the label is set up to do that.
 */
#include "game/scenes/LoadingOverlayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/output/OutputNode.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{
namespace
{
} // namespace

UILoadingScene* BuildLoadingOverlay(Transform* aParent, int aDepth, int aLoadingRow)
{
    using namespace Widgets;
    GameObject* holder = GameObject::Create("UILoadingScene", aParent);
    auto* overlay = holder->AddComponent<UILoadingScene>();
    UISprite* panel = Solid("Panel", holder->GetTransform(), 2400, 1400, Theme::LOADING_OVERLAY, aDepth);
    RowLabel("Loading", panel->GetTransform(), aLoadingRow, 40, 800, 60, aDepth + 1,
             Vector3(0.0f, 40.0f, 0.0f));
    UILabel* percent =
        Label("Percent", panel->GetTransform(), "0 %", 40, 400, 60, aDepth + 1, Vector3(0.0f, -40.0f, 0.0f));
    auto* node = percent->GetGameObject()->AddComponent<OutputNode>();
    node->channel = OutputManager::EOutputChannel::TWENTY;
    // The target component and property are named by strings, so a misspelling or a renamed
    // property will not show up when compiling.
    node->componentName = "UILabel";
    node->PropertyName = "text";
    node->stringFormat = "0";
    node->prefix = " %";
    // The component is given the panel as its root, not the holder it sits on itself.
    overlay->RootWidget = panel;
    return overlay;
}

} // namespace vel
