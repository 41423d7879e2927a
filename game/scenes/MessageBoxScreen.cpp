#include "game/scenes/MessageBoxScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/uikit/Widgets.h"
#include "game/shell/UIMessageBox.h"

namespace vel
{

UIMessageBox* BuildMessageBox(Transform* aParent, Transform* aSoundController, int aDepth)
{
    using namespace SceneWidgets;
    GameObject* holder = GameObject::Create("UIMessageBox", aParent);
    auto* box = holder->AddComponent<UIMessageBox>();
    auto call = [box](void (UIMessageBox::*aHandler)()) { return Call(box, aHandler); };

    UISprite* backdrop = MakePanel("Filter", holder->GetTransform(), 2400, 1400, BACKDROP_COLOR, aDepth);
    // Opaque: the box often opens over another dialog, whose text must not show through.
    const Color opaque(PANEL_COLOR.r, PANEL_COLOR.g, PANEL_COLOR.b, 1.0f);
    UISprite* panel = MakeRoundedPanel("Panel", holder->GetTransform(), 760, 420, opaque, aDepth + 1);
    Transform* panelTransform = panel->GetTransform();
    UILabel* heading =
        MakeLabel("Heading", panelTransform, "", 34, 700, 50, aDepth + 2, Vector3(0.0f, 160.0f, 0.0f));
    UILabel* message =
        MakeLabel("Message", panelTransform, "", 28, 700, 220, aDepth + 2, Vector3(0.0f, 20.0f, 0.0f));
    const Button done = MakeButton("Done", panelTransform, 240, 70, "OK", aDepth + 2,
                                   Vector3(0.0f, -150.0f, 0.0f), call(&UIMessageBox::OnDoneButtonClicked));
    const Button ok = MakeButton("Ok", panelTransform, 240, 70, "", aDepth + 2,
                                 Vector3(-150.0f, -150.0f, 0.0f), call(&UIMessageBox::OnOkButtonClicked));
    const Button cancel =
        MakeButton("Cancel", panelTransform, 240, 70, "", aDepth + 2, Vector3(150.0f, -150.0f, 0.0f),
                   call(&UIMessageBox::OnCancelButtonClicked));
    MakeButton("Close", panelTransform, 60, 60, "X", aDepth + 2, Vector3(350.0f, 180.0f, 0.0f),
               call(&UIMessageBox::OnCloseButtonClicked));

    box->SoundController = aSoundController;
    box->RootWidget = panel;
    box->FilterSprite = backdrop;
    box->DoneButton = done.mSprite;
    box->OkButton = ok.mSprite;
    box->CancelButton = cancel.mSprite;
    box->HeadingLabel = heading;
    box->MessageLabel = message;
    box->OkButtonLabel = ok.mLabel;
    box->CancelButtonLabel = cancel.mLabel;
    box->DoneButtonLabel = done.mLabel;
    return box;
}

} // namespace vel
