/*
 * Gives each race test a clean start and the means to drive it. Settings, interface, tweens and
 * scenario live in process-wide instances, so they are reset before a test and most of them again
 * after it. A test then calls Load to enter a scene and StepUntil to run frames until something
 * happens.
 */
#pragma once

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"
#include "game/race/GameManager.h"
#include "game/scenes/TrackScenes.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

namespace vel::test
{

// The real track scenes with their interface, headless, at 60 frames a second, on a fresh
// in-memory store.
class TrackSceneFixture : public EngineFixture
{
protected:
    using EGameState = GameManager::EGameState;
    using EModeType = GameScenario::EModeType;

    static constexpr double FRAME = 1.0 / 60.0;
    // 15 s at the frame time above.
    static constexpr int MAX_WAIT_FRAMES = 900;

    void SetUp() override
    {
        EngineFixture::SetUp();
        StoreSettings::RestoreDefaults();
        Store = InstallMemoryStore();
        // Cleared after the new store is in place, so no value cached from an earlier store is
        // read.
        PlayerPrefsCryp::ClearCache();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(1280, 720);
        GameScenario::Instance().Init();
        TrackScenes::Register();
    }

    void TearDown() override
    {
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        EngineFixture::TearDown();
        PlayerPrefsCryp::ClearCache();
        PreferenceStore::SetInstance(nullptr);
        StoreSettings::RestoreDefaults();
    }

    void Load(EModeType aMode, const char* aScene)
    {
        GameScenario::Instance().SetModeType(aMode);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(SceneManager::LoadScene(aScene));
        Step(1, FRAME);
    }

    template <class T> bool StepUntil(T aCondition, int aMaxFrames = MAX_WAIT_FRAMES)
    {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is called once more for the result and must bear repeated calls.
        for (int i = 0; i < aMaxFrames && !aCondition(); ++i)
            Step(1, FRAME);
        return aCondition();
    }

    bool StepUntil(EGameState aState, int aMaxFrames = MAX_WAIT_FRAMES)
    {
        return StepUntil([aState] { return GameManager::Instance().GameState() == aState; }, aMaxFrames);
    }

    std::shared_ptr<MemoryStore> Store;
};

} // namespace vel::test
