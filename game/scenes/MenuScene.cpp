#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/content/MenuPictures.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuManagerConnector.h"
#include "game/frontend/menu/MenuPurchaseManager.h"
#include "game/frontend/menu/SoundController.h"
#include "game/frontend/online/MenuMultiplayerConnector.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/race/UIDragDetector.h"
#include "game/scenes/LoadingOverlayScreen.h"
#include "game/scenes/MenuCareerScreen.h"
#include "game/scenes/MenuGarageScreen.h"
#include "game/scenes/MenuPanelScreens.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/MessageBoxScreen.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/SoundControllerObject.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{
// The loading text of the menu's label table.
// The showroom's car sits 0.55 m under the orbit pivot: from this distance the camera sees it
// whole at the garage's narrow field of view, outside the garage's near plane.
constexpr float GARAGE_CAMERA_DISTANCE = -9.5f;
constexpr float GARAGE_CAMERA_STRAFE = 0.0f;
constexpr float GARAGE_CAMERA_UP = 0.35f;

Transform* Layer(const std::string& aName, Transform* aRoot, int aDepth)
{
    GameObject* object = GameObject::Create(aName, aRoot);
    object->AddComponent<UIPanel>()->SetDepth(aDepth);
    return object->GetTransform();
}

// Under every screen: a drag where no control stands turns the showroom camera through its
// drag detector. No atlas, so it draws nothing; four heights wide covers any screen's width.
void AddShowroomDragCatcher(Transform* aRoot)
{
    Transform* layer = Layer("ShowroomDrag", aRoot, -10);
    GameObject* object = GameObject::Create("ShowroomDragCatcher", layer);
    auto* catcher = object->AddComponent<UISprite>();
    catcher->SetDimensions(4 * UIRootUtils::DEFAULT_HEIGHT, UIRootUtils::DEFAULT_HEIGHT);
    catcher->SetRaycastTarget(true);
    object->AddComponent<UIDragDetector>();
}
} // namespace

void ShellScenes::BuildMenu(Scene&)
{
    InstallInterface();
    SoundController* sound = BuildSoundController();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(MenuManagerConnector::MENU_FOV);
    camera->SetNearClipPlane(MenuManagerConnector::MENU_NEAR_CLIP);
    camera->SetBackgroundColor(Theme::MENU_BACKGROUND);

    // The extents follow this scene's root, not the race's taller one on a narrow screen.
    UIRootUtils::Reset();
    UIRoot* root = Widgets::Root("UI Root");
    Transform* rootTransform = root->GetTransform();
    AddShowroomDragCatcher(rootTransform);

    GameObject* menuObject = GameObject::Create("MenuManager");
    MenuSceneContext context;
    context.mView = menuObject->AddComponent<MenuManager>();
    context.mConnector = menuObject->AddComponent<MenuManagerConnector>();
    context.mPurchase = menuObject->AddComponent<MenuPurchaseManager>();
    menuObject->AddComponent<MenuMultiplayerConnector>()->View = context.mView;
    context.mRoot = rootTransform;
    context.mWidth = Widgets::RootWidth(960.0f);
    context.mOverlayLayer = Layer("Overlays", rootTransform, 10);
    context.mPanels.mMenuObject = menuObject;
    context.mPanels.mRoot = rootTransform;
    context.mPanels.mSoundController = sound->GetTransform();
    context.mPanels.mMainCamera = camera;
    context.mView->SoundController = sound->GetTransform();
    context.mConnector->SoundController = sound->GetTransform();
    context.mConnector->MainCamera = camera;
    context.mConnector->AvatarGuestTexture = MenuPictures::GuestAvatar();
    context.mPurchase->SoundController = sound->GetTransform();

    MenuScreens::BuildMain(context);
    MenuScreens::BuildSelection(context);
    MenuScreens::BuildOptions(context);
    MenuScreens::BuildGarageContainers(context);
    MenuScreens::BuildOverlays(context);
    MenuPanelScreens::Build(context);
    // The garage's showroom and panels, then the career tiles (which ask the garage to
    // measure its car).
    context.mConnector->GarageCameraDistance = GARAGE_CAMERA_DISTANCE;
    context.mConnector->GarageCameraStrafe = GARAGE_CAMERA_STRAFE;
    context.mConnector->GarageCameraUp = GARAGE_CAMERA_UP;
    context.mConnector->GarageCameraFOV =
        GarageFieldOfView(context.mWidth, context.mConnector->GarageCameraFOV);
    BuildMenuGarageScreen(context.mPanels);
    BuildMenuCareerScreen(context.mPanels);

    Transform* top = Layer("Dialogs", rootTransform, 20);
    BuildMessageBox(top, sound->GetTransform(), 300);
    context.mView->LoadingScene = BuildLoadingOverlay(top, 400, MenuLabelTable::eLoading);
}

} // namespace vel
