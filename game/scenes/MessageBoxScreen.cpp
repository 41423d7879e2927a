/*
 * Builds a message box as a holder carrying the UIMessageBox component, with a backdrop and a
 * panel below it. The backdrop is drawn at aDepth, the panel one above and its contents two above,
 * so a box over another dialog needs a higher aDepth. Clicks go to the component's handlers, and
 * its fields are filled last, once the widgets exist.
 */
#include "game/scenes/MessageBoxScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{

UIMessageBox* BuildMessageBox(Transform* aParent, Transform* aSoundController, int aDepth)
{
    using namespace Widgets;
    GameObject* holder = GameObject::Create("UIMessageBox", aParent);
    auto* box = holder->AddComponent<UIMessageBox>();
    // Binds a handler to this box by raw pointer, so the buttons must not be clicked after the
    // component is gone.
    auto call = [box](void (UIMessageBox::*aHandler)()) { return Call(box, aHandler); };

    UISprite* backdrop = Solid("Filter", holder->GetTransform(), 2400, 1400, Theme::DIALOG_BACKDROP, aDepth);
    // Opaque: the box often opens over another dialog, whose text must not show through.
    const Color opaque(Theme::DIALOG_PANEL.r, Theme::DIALOG_PANEL.g, Theme::DIALOG_PANEL.b, 1.0f);
    UISprite* panel = Rounded("Panel", holder->GetTransform(), 760, 420, opaque, aDepth + 1);
    Transform* panelTransform = panel->GetTransform();
    UILabel* heading =
        Label("Heading", panelTransform, "", 34, 700, 50, aDepth + 2, Vector3(0.0f, 160.0f, 0.0f));
    UILabel* message =
        Label("Message", panelTransform, "", 28, 700, 220, aDepth + 2, Vector3(0.0f, 20.0f, 0.0f));
    // Done spans x -120 to 120 and would cover the inner ends of Ok (-270 to -30) and Cancel (30
    // to 270). Show either Done or the pair, not both.
    const Button done = LabelButton("Done", panelTransform, "OK", 240, 70, aDepth + 2,
                                    Vector3(0.0f, -150.0f, 0.0f), call(&UIMessageBox::OnDoneButtonClicked));
    const Button ok = LabelButton("Ok", panelTransform, "", 240, 70, aDepth + 2,
                                  Vector3(-150.0f, -150.0f, 0.0f), call(&UIMessageBox::OnOkButtonClicked));
    const Button cancel =
        LabelButton("Cancel", panelTransform, "", 240, 70, aDepth + 2, Vector3(150.0f, -150.0f, 0.0f),
                    call(&UIMessageBox::OnCancelButtonClicked));
    // Fills the panel's top right corner exactly. The box keeps no reference to it, so its handler
    // is the one link between them.
    LabelButton("Close", panelTransform, "X", 60, 60, aDepth + 2, Vector3(350.0f, 180.0f, 0.0f),
                call(&UIMessageBox::OnCloseButtonClicked));

    box->SoundController = aSoundController;
    box->RootWidget = panel;
    box->FilterSprite = backdrop;
    box->DoneButton = done.mBack;
    box->OkButton = ok.mBack;
    box->CancelButton = cancel.mBack;
    box->HeadingLabel = heading;
    box->MessageLabel = message;
    box->OkButtonLabel = ok.mLabel;
    box->CancelButtonLabel = cancel.mLabel;
    box->DoneButtonLabel = done.mLabel;
    return box;
}

} // namespace vel
