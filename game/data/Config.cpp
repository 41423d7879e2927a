#include "game/data/Config.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace vel
{

bool Config::GameUtils::IsGarageScene()
{
    const Scene* scene = SceneManager::ActiveScene();
    const int index = scene ? scene->BuildIndex() : -1;
    return index == 0 || index == 1 || index == 8;
}

} // namespace vel
