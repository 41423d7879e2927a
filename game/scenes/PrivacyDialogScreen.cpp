/*
 * Builds two consent dialogs in the same pattern: a holder with the dialog component, a backdrop
 * at aDepth, a panel one above and texts and buttons two above. The buttons call the component's
 * handlers directly, and the component then receives the panel, the backdrop and the sound
 * controller. The privacy dialog fits its width to the screen as it is built, while the other has
 * a fixed size.
 */
#include "game/scenes/PrivacyDialogScreen.h"
#include "game/localisation/GUILabelTable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/shell/dialogs/IosAttDialog.h"
#include "game/shell/dialogs/PrivacyDialog.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{
// Rows of the GUI label table.
} // namespace

// The width is measured once, here, so a later change of the screen does not resize the dialog.
// Heights, font sizes and vertical positions stay the same at any width.
PrivacyDialog* BuildPrivacyDialog(Transform* aParent, Transform* aSoundController, int aDepth)
{
    using namespace Widgets;
    GameObject* holder = GameObject::Create("PrivacyDialog", aParent);
    auto* dialog = holder->AddComponent<PrivacyDialog>();
    UISprite* backdrop = Solid("Filter", holder->GetTransform(), 2400, 1400, Theme::DIALOG_BACKDROP, aDepth);
    // 1100 units wide where the screen has room; a 4:3 screen (960 units) narrows it with a
    // margin, its texts and buttons with it.
    const float rootWidth = ScreenRootWidth(720.0f);
    // A root of 1140 or more gets the full 1100, and so does an unknown width of zero or less. A
    // 960 root gives 920, which leaves 20 units free at each side.
    const float panelWidth = rootWidth > 0.0f ? std::min(1100.0f, rootWidth - 40.0f) : 1100.0f;
    // Horizontal measures share this factor, so the layout keeps its proportions. At 920 it is
    // about 0.84: the text width becomes 870 and a 300 unit button 251.
    const float k = panelWidth / 1100.0f;
    const auto across = [k](float aUnits) { return static_cast<int>(std::lround(aUnits * k)); };
    UISprite* panel =
        Rounded("Panel", holder->GetTransform(), across(1100.0f), 640, Theme::DIALOG_PANEL, aDepth + 1);
    Transform* body = panel->GetTransform();
    const int textWidth = across(1040.0f);
    RowLabel("Heading", body, GUILabelTable::ePolicyHeading, 36, textWidth, 50, aDepth + 2,
             Vector3(0.0f, 280.0f, 0.0f));
    RowLabel("Notice", body, GUILabelTable::eAdvertsNotice, 22, textWidth, 60, aDepth + 2,
             Vector3(0.0f, 220.0f, 0.0f));
    RowLabel("ByAccepting", body, GUILabelTable::eByAccepting, 22, textWidth, 30, aDepth + 2,
             Vector3(0.0f, 175.0f, 0.0f));
    RowLabel("Consent", body, GUILabelTable::eConsentPoints, 18, textWidth, 230, aDepth + 2,
             Vector3(0.0f, 50.0f, 0.0f));
    // Scales with the button widths so the three buttons stay apart. At full width the gaps are 30
    // units, and at 920 about 25; an unscaled 350 would push the outer buttons past the narrower
    // panel.
    const float side = 350.0f * k;
    RowButton("Accept", body, GUILabelTable::eAccept, across(300.0f), 70, aDepth + 2,
              Vector3(-side, -260.0f, 0.0f), Call(dialog, &PrivacyDialog::OnAcceptButtonClicked));
    RowButton("ReadPolicy", body, GUILabelTable::eReadPolicy, across(340.0f), 70, aDepth + 2,
              Vector3(0.0f, -260.0f, 0.0f), Call(dialog, &PrivacyDialog::OnPrivacyPolicyButtonClicked));
    RowButton("Quit", body, GUILabelTable::eQuit, across(300.0f), 70, aDepth + 2,
              Vector3(side, -260.0f, 0.0f), Call(dialog, &PrivacyDialog::OnQuitButtonClicked));
    dialog->MenuRoot = panel;
    dialog->FilterSprite = backdrop;
    dialog->SoundController = aSoundController;
    return dialog;
}

// The fixed 800 unit panel already fits a 960 unit root, so nothing is scaled here. Its single
// button goes to the component's accept handler.
IosAttDialog* BuildIosAttDialog(Transform* aParent, Transform* aSoundController, int aDepth)
{
    using namespace Widgets;
    GameObject* holder = GameObject::Create("IosAttDialog", aParent);
    auto* dialog = holder->AddComponent<IosAttDialog>();
    UISprite* backdrop = Solid("Filter", holder->GetTransform(), 2400, 1400, Theme::DIALOG_BACKDROP, aDepth);
    UISprite* panel = Rounded("Panel", holder->GetTransform(), 800, 400, Theme::DIALOG_PANEL, aDepth + 1);
    RowButton("Next", panel->GetTransform(), GUILabelTable::eNext, 300, 70, aDepth + 2,
              Vector3(0.0f, -140.0f, 0.0f), Call(dialog, &IosAttDialog::OnAcceptButtonClicked));
    dialog->MenuRoot = panel;
    dialog->FilterSprite = backdrop;
    dialog->SoundController = aSoundController;
    return dialog;
}

} // namespace vel
