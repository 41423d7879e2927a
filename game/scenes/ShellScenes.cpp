#include "game/scenes/ShellScenes.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "game/shell/output/ShellBindings.h"

#include <string>

namespace vel
{

void ShellScenes::InstallInterface()
{
    // The scenes' animations run on the interface system's tweens; installing it twice is harmless.
    UISystem::Install();
}

void ShellScenes::Register()
{
    ShellBindings::Register();
    SceneManager::RegisterScene(std::string(ENTRENCE), 0, &ShellScenes::BuildEntrence);
    SceneManager::RegisterScene(std::string(MENU), 1, &ShellScenes::BuildMenu);
}

namespace
{
// The game starts on these scenes: register them before main runs.
const bool gRegistered = (ShellScenes::Register(), true);
} // namespace

} // namespace vel
