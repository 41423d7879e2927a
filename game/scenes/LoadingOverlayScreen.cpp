#include "game/scenes/LoadingOverlayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/uikit/Widgets.h"
#include "game/shell/OutputNode.h"
#include "game/shell/UILoadingScene.h"

namespace vel
{
namespace
{
constexpr Color OVERLAY_COLOR{0.02f, 0.02f, 0.04f, 1.0f};
} // namespace

UILoadingScene* BuildLoadingOverlay(Transform* aParent, int aDepth, int aLoadingRow)
{
    using namespace SceneWidgets;
    GameObject* holder = GameObject::Create("UILoadingScene", aParent);
    auto* overlay = holder->AddComponent<UILoadingScene>();
    UISprite* panel = MakePanel("Panel", holder->GetTransform(), 2400, 1400, OVERLAY_COLOR, aDepth);
    MakeLocalizedLabel("Loading", panel->GetTransform(), aLoadingRow, 40, 800, 60, aDepth + 1,
                       Vector3(0.0f, 40.0f, 0.0f));
    UILabel* percent = MakeLabel("Percent", panel->GetTransform(), "0 %", 40, 400, 60, aDepth + 1,
                                 Vector3(0.0f, -40.0f, 0.0f));
    auto* node = percent->GetGameObject()->AddComponent<OutputNode>();
    node->channel = OutputManager::EOutputChannel::TWENTY;
    node->componentName = "UILabel";
    node->PropertyName = "text";
    node->stringFormat = "0";
    node->prefix = " %";
    overlay->RootWidget = panel;
    return overlay;
}

} // namespace vel
