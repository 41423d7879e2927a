#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "game/data/GameScenario.h"
#include "game/data/Config.h"
#include "game/shell/ZQVSingleManager.h"

namespace vel
{

// Stand-in for the scene loader until the shell's interface work lands: the two loads the race
// asks for, with the same signatures, straight through the scene manager.
class GameLoader : public ZQVSingleManager<GameLoader>
{
public:
    using ProgressAction = std::function<void(float)>;
    static constexpr std::string_view MENU_SCENE = "Menu";

    void LoadMenu(ProgressAction aOnProgress, bool aLoadCarrierMenu)
    {
        Config::Menu::LoadCarrierMenu = aLoadCarrierMenu;
        Load(std::string(MENU_SCENE), std::move(aOnProgress));
    }
    void LoadGame(ProgressAction aOnProgress)
    {
        const GameScenario& scenario = GameScenario::Instance();
        Load(SceneName(scenario.Level(), scenario.TimeOfDayType()), std::move(aOnProgress));
    }
    static std::string SceneName(std::string_view aLevel, GameScenario::ETimeOfDayType aTimeOfDay)
    {
        std::string name(aLevel);
        if (aTimeOfDay == GameScenario::ETimeOfDayType::eMIDNIGHT &&
            (name == "Highway" || name == "Desert" || name == "City"))
            name += "Night";
        return name;
    }

private:
    static void Load(const std::string& aScene, const ProgressAction& aOnProgress)
    {
        if (!SceneManager::IsRegistered(aScene))
            return;
        SceneManager::LoadSceneAsync(aScene);
        if (aOnProgress)
            aOnProgress(0.0f);
    }
};

} // namespace vel
