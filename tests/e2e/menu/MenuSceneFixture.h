#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/TrackScenes.h"
#include "game/shell/UIRootUtils.h"
#include "support/EngineFixture.h"
#include "support/GarageMenuStandIn.h"
#include "support/MemoryStore.h"

namespace vel::test
{

// The real menu scene, headless at 1280 x 720 and 60 frames a second, on a fresh in-memory
// store; taps go to the named buttons' centres, the back key through the input feed.
class MenuSceneFixture : public EngineFixture
{
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int MAX_WAIT_FRAMES = 600;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // Every test is a first run: the records the catalogues keep for the whole process are
        // made again over the fresh store (the first car owned, nothing else).
        Store = InstallFreshPlayer();
        Config::Game::PlayerVehiclePerformancedata.reset();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        BeforeInterface();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(ScreenWidth(), ScreenHeight());
        UIRootUtils::Reset();
        Config::Menu::LoadCarrierMenu = false;
        ShellScenes::Register();
        if (RegisterTracks())
            TrackScenes::Register();
    }

    void TearDown() override
    {
        Input::Reset();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        EngineFixture::TearDown();
        PlayerPrefsCryp::ClearCache();
        PreferenceStore::SetInstance(nullptr);
        StoreSettings::RestoreDefaults();
        Config::Game::PlayerVehiclePerformancedata.reset();
        Config::Menu::LoadCarrierMenu = false;
    }

    virtual bool RegisterTracks() const { return true; }
    virtual int ScreenWidth() const { return 1280; }
    virtual int ScreenHeight() const { return 720; }
    // Runs before the interface is installed: where a renderer is set up to draw it.
    virtual void BeforeInterface() {}

    void OpenMenu()
    {
        ASSERT_TRUE(SceneManager::LoadScene("Menu"));
        Step(2, FRAME);
        ASSERT_NE(View(), nullptr);
    }

    static MenuManager* View() { return Object::FindObjectOfType<MenuManager>(); }
    static EMenuState State() { return View() ? View()->MenuState() : EMenuState::eMenuTranstiton; }
    static std::string ActiveScene()
    {
        const Scene* scene = SceneManager::ActiveScene();
        return scene ? scene->Name() : "";
    }

    template <class T> bool StepUntil(T aCondition, int aMaxFrames = MAX_WAIT_FRAMES)
    {
        for (int i = 0; i < aMaxFrames && !aCondition(); ++i)
            Step(1, FRAME);
        return aCondition();
    }
    bool StepUntil(EMenuState aState)
    {
        return StepUntil([aState] { return State() == aState; });
    }

    // Presses and releases on the centre of the named, active widget; false when it is not
    // on screen.
    bool Tap(const std::string& aName)
    {
        GameObject* object = GameObject::Find(aName);
        const UIRoot* root = Object::FindObjectOfType<UIRoot>();
        if (!object || !object->ActiveInHierarchy() || !root)
            return false;
        const Vector2 pixel = root->WorldToScreen(object->GetTransform()->Position());
        UISystem::Instance().QueueTouch({0, pixel, EUITouchPhase::eBegan, false});
        Step(1, FRAME);
        UISystem::Instance().QueueTouch({0, pixel, EUITouchPhase::eEnded, false});
        Step(1, FRAME);
        return true;
    }

    void BackKey()
    {
        Input::BeginFrame();
        Input::FeedKey(EKeyCode::eEscape, true);
        Step(1, FRAME);
        Input::BeginFrame();
        Input::FeedKey(EKeyCode::eEscape, false);
        Step(1, FRAME);
    }

    static std::string LabelText(const std::string& aName)
    {
        GameObject* object = GameObject::Find(aName);
        const UILabel* label = object ? object->GetComponent<UILabel>() : nullptr;
        return label ? label->Text() : "";
    }

    // Main menu to the options of a single-player mode on a track.
    void WalkToOptions(const std::string& aMode, const std::string& aTrack)
    {
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        ASSERT_TRUE(Tap("Mode " + aMode));
        ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
        ASSERT_TRUE(Tap("Track " + aTrack));
        ASSERT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
    }

    std::shared_ptr<MemoryStore> Store;
};

} // namespace vel::test
