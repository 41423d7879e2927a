/*
 * Gives UI tests a loaded scene, an installed UI system and no tweens or cached UI root from an
 * earlier test. A derived fixture calls these SetUp and TearDown from its own, and asks for an
 * empty player store only if it needs one. Time moves only when a test steps it; Seconds rounds to
 * the nearest whole frame, so 0.3 s is 18 frames.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/shell/utils/UIRootUtils.h"
#include "support/EngineFixture.h"

#include <memory>

namespace vel::test
{

class UIFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Tweens and the cached root are process-wide, so they are cleared before the new scene is
        // loaded as well as after the test.
        TweenManager::Instance().Clear();
        UIRootUtils::Reset();
        SceneManager::RegisterScene("UI", 0, [](Scene&) {});
        SceneManager::LoadScene("UI");
        UISystem::Instance().Reset();
        UISystem::Install();
    }

    void TearDown() override
    {
        TweenManager::Instance().Clear();
        UIRootUtils::Reset();
        EngineFixture::TearDown();
        UISystem::Instance().Reset();
    }

    UISprite* MakeSprite(const char* aName = "sprite", Transform* aParent = nullptr)
    {
        return GameObject::Create(aName, aParent)->AddComponent<UISprite>();
    }

    // An empty player store, nothing cached.
    static void FreshPlayerData()
    {
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        // Without this, values cached from the previous store would still be answered after the
        // swap.
        PlayerPrefsCryp::ClearCache();
    }

    // Frames of 1/60 s until aSeconds of real time have passed.
    void Seconds(double aSeconds) { Step(static_cast<int>(aSeconds * 60.0 + 0.5)); }
};

} // namespace vel::test
