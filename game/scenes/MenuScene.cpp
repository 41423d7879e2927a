#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "game/data/GameScenario.h"
#include "game/scenes/LoadingOverlayScreen.h"
#include "game/scenes/MessageBoxScreen.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/SoundControllerObject.h"
#include "game/shell/SoundController.h"

namespace vel
{
namespace
{
// Stands in for the menu controller until the front end exists: it initialises the race
// settings at the menu start as the controller does, which records the first run.
class MenuSceneStart : public Behaviour
{
public:
    void Start() override { GameScenario::Instance().Init(); }
};
} // namespace

void ShellScenes::BuildMenu(Scene&)
{
    InstallInterface();
    GameObject::Create("MenuStart")->AddComponent<MenuSceneStart>();
    SoundController* sound = BuildSoundController();
    UIRoot* root = SceneWidgets::MakeRoot("UI Root");
    Transform* rootTransform = root->GetTransform();
    SceneWidgets::MakePanel("Background", rootTransform, 2400, 1400, Color(0.05f, 0.07f, 0.12f, 1.0f), 0);
    SceneWidgets::MakeLabel("Title", rootTransform, "VELOCITRA", 80, 1000, 110, 1,
                            Vector3(0.0f, 60.0f, 0.0f));
    BuildMessageBox(rootTransform, sound->GetTransform(), 300);
    BuildLoadingOverlay(rootTransform, 400);
}

} // namespace vel
