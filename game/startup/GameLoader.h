#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/data/CarrierInfo.h"
#include "game/data/GameScenario.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vel
{

// The one object that switches scenes; it lives across scene loads. A race turns mode,
// career mission, level and time of day into the track scene's name.
class GameLoader : public ZQVSingleManager<GameLoader>
{
public:
    using ProgressAction = std::function<void(float)>;

    static constexpr std::string_view MENU_SCENE = "Menu";
    static constexpr std::string_view FIRST_SCENE = "Entrence";

    void Awake() override;

    // The menu then opens on the career screen when aLoadCarrierMenu is set.
    void LoadMenu(ProgressAction aOnProgress, bool aLoadCarrierMenu);
    // In career mode, first copies the selected mission's settings into the race settings.
    // Answers false, with one log line, when no scene of that name can be loaded.
    bool LoadGame(ProgressAction aOnProgress);
    bool LevelCoroutine(std::string aLevelName, ProgressAction aOnProgress);
    // Starts loading the menu with its activation held, so the load's frames pass while the
    // logo is still up; the next LoadMenu lets it activate at once.
    void PreloadMenu();
    // The selected career mission's settings into the race settings; false without a mission.
    static bool ApplyCarrierSettings();
    // The track scene the current race settings name.
    static std::string GameSceneName();

    // "Highway", "Desert" and "City" get "Night" at midnight; other names stay as they are.
    static std::string SceneName(std::string_view aLevel, GameScenario::ETimeOfDayType aTimeOfDay);
    // Traffic of a career mission: 13 for overtaking, else falling with the mission's index.
    static int CarrierTrafficDensity(const PlayerData::CarrierInfo& aMission);

    // The first loader made: the one that lives for the whole run.
    static GameLoader* FirstLoader() { return thisRef.Get(); }

private:
    static Routine Load(std::shared_ptr<AsyncOperation> aOperation,
                        std::shared_ptr<ProgressAction> aOnProgress);

    // The held menu load of PreloadMenu, and where its progress goes once LoadMenu names it.
    std::shared_ptr<AsyncOperation> mHeldLoad;
    std::shared_ptr<ProgressAction> mHeldProgress;

    static inline Ref<GameLoader> thisRef;
};

} // namespace vel
