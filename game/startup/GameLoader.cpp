/*
 * Builds scene names from the race settings and runs the asynchronous loads. LoadMenu and LoadGame
 * both pass through LevelCoroutine, which releases the load held by PreloadMenu when the names
 * match and otherwise starts a new one; Load then polls the operation once a frame and reports
 * progress. The held operation and its progress slot are shared with the running coroutine, so a
 * later caller can still supply the callback.
 */
#include "game/startup/GameLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"

#include <array>

namespace vel
{

void GameLoader::Awake()
{
    if (GameLoader* first = thisRef.Get(); first && first != this)
    {
        Object::Destroy(GetGameObject());
        SetEnabled(false);
        return;
    }
    thisRef = this;
    // The root is kept, not just this object, so a parent unloaded with its scene cannot take the
    // loader along.
    Object::DontDestroyOnLoad(GetGameObject()->GetTransform()->Root()->GetGameObject());
}

std::string GameLoader::SceneName(std::string_view aLevel, GameScenario::ETimeOfDayType aTimeOfDay)
{
    const bool night = aTimeOfDay == GameScenario::ETimeOfDayType::eMIDNIGHT &&
                       (aLevel == "Highway" || aLevel == "Desert" || aLevel == "City");
    return std::string(aLevel) + (night ? "Night" : "");
}

int GameLoader::CarrierTrafficDensity(const PlayerData::CarrierInfo& aMission)
{
    if (aMission.Type == PlayerData::CarrierInfo::ECarrierInfoType::eOvertake)
        return 13;
    struct Band
    {
        int mLastIndex;
        int mDensity;
    };
    // Upper indexes are inclusive and must ascend, since the first match wins: 11 gives 15, 12
    // gives 14, 76 falls through to 9.
    constexpr std::array<Band, 6> BANDS = {{{11, 15}, {24, 14}, {37, 13}, {50, 12}, {66, 11}, {75, 10}}};
    for (const Band& band : BANDS)
        if (aMission.Index <= band.mLastIndex)
            return band.mDensity;
    return 9;
}

bool GameLoader::ApplyCarrierSettings()
{
    const std::string selected = PlayerData::Instance().SelectedCarrierStage();
    const PlayerData::CarrierInfo* mission = PlayerData::CarrierInfo::GetCarrierInfoByName(selected);
    // Tested before the scenario is touched, so an unknown mission leaves the race settings whole.
    if (!mission)
    {
        Log::Error("GameLoader: no career mission '" + selected + "'; racing the current settings");
        return false;
    }
    GameScenario& scenario = GameScenario::Instance();
    scenario.SetTrafficDensity(static_cast<float>(CarrierTrafficDensity(*mission)));
    scenario.SetWayType(static_cast<GameScenario::EWayType>(mission->WayType));
    scenario.SetTimeOfDayType(static_cast<GameScenario::ETimeOfDayType>(mission->TimeOfDayType));
    scenario.SetLevel(mission->LevelType);
    return true;
}

std::string GameLoader::GameSceneName()
{
    const GameScenario& scenario = GameScenario::Instance();
    return SceneName(scenario.Level(), scenario.TimeOfDayType());
}

void GameLoader::LoadMenu(ProgressAction aOnProgress, bool aLoadCarrierMenu)
{
    Config::Menu::LoadCarrierMenu = aLoadCarrierMenu;
    LevelCoroutine(std::string(MENU_SCENE), std::move(aOnProgress));
}

bool GameLoader::LoadGame(ProgressAction aOnProgress)
{
    // Has to precede GameSceneName, which reads the level and time of day written here.
    if (GameScenario::Instance().ModeType() == GameScenario::EModeType::eCARRIER)
        ApplyCarrierSettings();
    return LevelCoroutine(GameSceneName(), std::move(aOnProgress));
}

bool GameLoader::LevelCoroutine(std::string aLevelName, ProgressAction aOnProgress)
{
    if (!SceneManager::IsRegistered(aLevelName))
    {
        Log::Error("GameLoader: no scene '" + aLevelName + "'");
        return false;
    }
    // The new callback goes into the slot the coroutine already reads, so progress reaches it from
    // the next poll. Clearing the two members does not stop the load, as the coroutine has its own
    // references.
    if (mHeldLoad && mHeldLoad->SceneName() == aLevelName)
    {
        *mHeldProgress = std::move(aOnProgress);
        mHeldLoad->SetAllowSceneActivation(true);
        mHeldLoad.reset();
        mHeldProgress.reset();
        return true;
    }
    const std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(aLevelName);
    if (!operation)
    {
        Log::Error("GameLoader: no scene '" + aLevelName + "'");
        return false;
    }
    operation->SetAllowSceneActivation(true);
    StartCoroutine(Load(operation, std::make_shared<ProgressAction>(std::move(aOnProgress))));
    return true;
}

void GameLoader::PreloadMenu()
{
    if (mHeldLoad || !SceneManager::IsRegistered(MENU_SCENE))
        return;
    mHeldLoad = SceneManager::LoadSceneAsync(MENU_SCENE);
    if (!mHeldLoad)
        return;
    mHeldLoad->SetAllowSceneActivation(false);
    mHeldProgress = std::make_shared<ProgressAction>();
    StartCoroutine(Load(mHeldLoad, mHeldProgress));
}

Routine GameLoader::Load(std::shared_ptr<AsyncOperation> aOperation,
                         std::shared_ptr<ProgressAction> aOnProgress)
{
    while (!aOperation->IsDone())
    {
        // Tested anew at each poll, since a preload starts with an empty action that may be filled
        // later. The quotient is not clamped: 0.45 is reported as 0.5, 0.9 as 1.
        if (*aOnProgress)
            (*aOnProgress)(aOperation->Progress() / 0.9f);
        co_await NextFrame{};
    }
}

} // namespace vel
