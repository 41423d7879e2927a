#include "game/scenes/PrivacyDialogScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/uikit/Widgets.h"
#include "game/shell/IosAttDialog.h"
#include "game/shell/PrivacyDialog.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{
// Rows of the GUI label table.
constexpr int ROW_QUIT = 23;
constexpr int ROW_ACCEPT = 32;
constexpr int ROW_READ_POLICY = 33;
constexpr int ROW_POLICY_HEADING = 34;
constexpr int ROW_ADVERTS_NOTICE = 35;
constexpr int ROW_BY_ACCEPTING = 36;
constexpr int ROW_CONSENT_POINTS = 37;
constexpr int ROW_NEXT = 44;
} // namespace

PrivacyDialog* BuildPrivacyDialog(Transform* aParent, Transform* aSoundController, int aDepth)
{
    using namespace SceneWidgets;
    GameObject* holder = GameObject::Create("PrivacyDialog", aParent);
    auto* dialog = holder->AddComponent<PrivacyDialog>();
    UISprite* backdrop = MakePanel("Filter", holder->GetTransform(), 2400, 1400, BACKDROP_COLOR, aDepth);
    // 1100 units wide where the screen has room; a 4:3 screen (960 units) narrows it with a
    // margin, its texts and buttons with it.
    const float rootWidth = ScreenRootWidth(720.0f);
    const float panelWidth = rootWidth > 0.0f ? std::min(1100.0f, rootWidth - 40.0f) : 1100.0f;
    const float k = panelWidth / 1100.0f;
    const auto across = [k](float aUnits) { return static_cast<int>(std::lround(aUnits * k)); };
    UISprite* panel =
        MakeRoundedPanel("Panel", holder->GetTransform(), across(1100.0f), 640, PANEL_COLOR, aDepth + 1);
    Transform* body = panel->GetTransform();
    const int textWidth = across(1040.0f);
    MakeLocalizedLabel("Heading", body, ROW_POLICY_HEADING, 36, textWidth, 50, aDepth + 2,
                       Vector3(0.0f, 280.0f, 0.0f));
    MakeLocalizedLabel("Notice", body, ROW_ADVERTS_NOTICE, 22, textWidth, 60, aDepth + 2,
                       Vector3(0.0f, 220.0f, 0.0f));
    MakeLocalizedLabel("ByAccepting", body, ROW_BY_ACCEPTING, 22, textWidth, 30, aDepth + 2,
                       Vector3(0.0f, 175.0f, 0.0f));
    MakeLocalizedLabel("Consent", body, ROW_CONSENT_POINTS, 18, textWidth, 230, aDepth + 2,
                       Vector3(0.0f, 50.0f, 0.0f));
    const float side = 350.0f * k;
    MakeLocalizedButton("Accept", body, across(300.0f), 70, ROW_ACCEPT, aDepth + 2,
                        Vector3(-side, -260.0f, 0.0f), Call(dialog, &PrivacyDialog::OnAcceptButtonClicked));
    MakeLocalizedButton("ReadPolicy", body, across(340.0f), 70, ROW_READ_POLICY, aDepth + 2,
                        Vector3(0.0f, -260.0f, 0.0f),
                        Call(dialog, &PrivacyDialog::OnPrivacyPolicyButtonClicked));
    MakeLocalizedButton("Quit", body, across(300.0f), 70, ROW_QUIT, aDepth + 2, Vector3(side, -260.0f, 0.0f),
                        Call(dialog, &PrivacyDialog::OnQuitButtonClicked));
    dialog->MenuRoot = panel;
    dialog->FilterSprite = backdrop;
    dialog->SoundController = aSoundController;
    return dialog;
}

IosAttDialog* BuildIosAttDialog(Transform* aParent, Transform* aSoundController, int aDepth)
{
    using namespace SceneWidgets;
    GameObject* holder = GameObject::Create("IosAttDialog", aParent);
    auto* dialog = holder->AddComponent<IosAttDialog>();
    UISprite* backdrop = MakePanel("Filter", holder->GetTransform(), 2400, 1400, BACKDROP_COLOR, aDepth);
    UISprite* panel = MakeRoundedPanel("Panel", holder->GetTransform(), 800, 400, PANEL_COLOR, aDepth + 1);
    MakeLocalizedButton("Next", panel->GetTransform(), 300, 70, ROW_NEXT, aDepth + 2,
                        Vector3(0.0f, -140.0f, 0.0f), Call(dialog, &IosAttDialog::OnAcceptButtonClicked));
    dialog->MenuRoot = panel;
    dialog->FilterSprite = backdrop;
    dialog->SoundController = aSoundController;
    return dialog;
}

} // namespace vel
