/*
 * Brings up the menu scene with its garage and career screens for a test and takes it down again.
 * SetUp installs a fresh player and clean interface and tween state, then loads a scene whose
 * builder fills mPanels; the accessors look up their components on the menu object held there. A
 * test enters the garage, opens a tab, taps widgets by path and then reads the player data. The
 * services are shared by the process, so TearDown has to clear them for the next test.
 */
#pragma once

#include "support/EngineFixture.h"
#include "support/GarageMenuStandIn.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/scenes/MenuCareerScreen.h"
#include "game/scenes/MenuGarageScreen.h"
#include "game/shell/utils/UIRootUtils.h"

#include <string>

namespace vel::test
{

// The menu scene's garage and career parts over a stand-in menu view, headless, on a fresh
// player. Taps land on widgets through the interface system, as a finger's would.
class GarageFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AudioSystem::Create(EAudioBackend::eSilent);
        mStore = InstallFreshPlayer();
        Config::Game::PlayerVehiclePerformancedata.reset();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(1280, 720);
        UIRootUtils::Reset();
        // The builder captures this fixture and fills mPanels, so the accessors and Find work only
        // once the scene is loaded.
        SceneManager::RegisterScene("Menu", 1,
                                    [this](Scene&)
                                    {
                                        mPanels = MakeStandInMenuPanels();
                                        BuildMenuGarageScreen(mPanels);
                                        BuildMenuCareerScreen(mPanels);
                                    });
        ASSERT_TRUE(SceneManager::LoadScene("Menu"));
        Step(2);
        Menu().Arrange();
    }

    void TearDown() override
    {
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UIRootUtils::Reset();
        Config::Game::PlayerVehiclePerformancedata.reset();
        EngineFixture::TearDown();
        // The store is taken away last, so whatever the engine's teardown destroys can still reach
        // it.
        PreferenceStore::SetInstance(nullptr);
    }

    // Rounds to the nearest frame at 60 a second: 0.3 gives 18 frames and 0.2 gives 12.
    void Seconds(double aSeconds) { Step(static_cast<int>(aSeconds * 60.0 + 0.5)); }

    // A finger down and up on the middle of a widget (or at a point of it, in its own units).
    void Tap(const UIWidget* aWidget, const Vector2& aLocal = Vector2(0.0f, 0.0f))
    {
        // A failed assertion here leaves only Tap; the calling test goes on.
        ASSERT_NE(aWidget, nullptr);
        const UIRoot* root = UIRoot::Find(*aWidget->GetTransform());
        ASSERT_NE(root, nullptr);
        const Vector2 pixel =
            root->WorldToScreen(aWidget->GetTransform()->TransformPoint(Vector3(aLocal.x, aLocal.y, 0.0f)));
        // Down and up are queued for separate frames, so one tap takes two frames.
        UISystem::Instance().QueueTouch({0, pixel, EUITouchPhase::eBegan, false});
        Step();
        UISystem::Instance().QueueTouch({0, pixel, EUITouchPhase::eEnded, false});
        Step();
    }
    template <class T> void Tap(const Ref<T>& aWidget) { Tap(aWidget.Get()); }
    void TapButton(const Ref<UIButton>& aButton) { Tap(aButton.Get()->template GetComponent<UIWidget>()); }

    // The widget named aPath under a garage container.
    static UIWidget* Find(Transform* aContainer, const std::string& aPath)
    {
        Transform* found = aContainer->Find(aPath);
        // Null when the path does not exist or its object has no widget; Tap then reports the
        // failure.
        return found ? found->GetGameObject()->GetComponent<UIWidget>() : nullptr;
    }

    void EnterGarage()
    {
        Menu().SetGarageEnabled(true);
        Garage().OnGarageEnter();
        Step();
    }
    // Leaving is only the switching off. The garage itself then drops unpaid previews, unsubmitted
    // text and a car not owned.
    void LeaveGarage()
    {
        Menu().SetGarageEnabled(false);
        Step();
    }
    // The garage has to be entered first. Tab 0 holds the upgrades, 1 the tuning and 2 the paint;
    // the wait gives the page time to change.
    void OpenTab(int aIndex)
    {
        Tap(Find(mPanels.mGarageTuningMainMenu, "Tabs/Tab" + std::to_string(aIndex)));
        Seconds(0.3);
    }

    StandInMenuManager& Menu() { return *mPanels.mMenuObject->GetComponent<StandInMenuManager>(); }
    UIGarage& Garage() { return *mPanels.mMenuObject->GetComponent<UIGarage>(); }
    GarageManager& Carousel() { return *mPanels.mMenuObject->GetComponent<GarageManager>(); }
    MenuCarrierManager& Career() { return *mPanels.mMenuObject->GetComponent<MenuCarrierManager>(); }
    // The record of the car shown at this moment, so ask again after the carousel has moved.
    PlayerData::VehicleInfo& Shown() { return *Garage().VehicleInfo(); }
    static PlayerData& Data() { return PlayerData::Instance(); }

    std::shared_ptr<MemoryStore> mStore;
    MenuScenePanels mPanels;
};

} // namespace vel::test
