#pragma once

#include <chrono>
#include <cstdint>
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
#include "game/shell/utils/UIRootUtils.h"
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

    // The screens the walk through the menu visits, in its order.
    enum class EMenuScreen
    {
        eMain,
        eModes,
        eTracks,
        eOptions,
        eCareer,
        eGarage,
        eSettings,
        eStatistics,
        eGifts
    };

    static std::string MenuScreenName(EMenuScreen aScreen)
    {
        switch (aScreen)
        {
        case EMenuScreen::eMain:
            return "main";
        case EMenuScreen::eModes:
            return "modes";
        case EMenuScreen::eTracks:
            return "tracks";
        case EMenuScreen::eOptions:
            return "options";
        case EMenuScreen::eCareer:
            return "career";
        case EMenuScreen::eGarage:
            return "garage";
        case EMenuScreen::eSettings:
            return "settings";
        case EMenuScreen::eStatistics:
            return "statistics";
        case EMenuScreen::eGifts:
            return "gifts";
        }
        return "";
    }

    // A bonus falling due mid-walk would open its panel over the screen being walked: the
    // daily clock starts now, the next bonus a day away.
    static void HoldTheDailyBonusBack()
    {
        constexpr std::int64_t SINCE_2015 = 1420070400;
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        PlayerData::Instance().SetDailyBonusCurrentTime(static_cast<std::int64_t>(now) - SINCE_2015);
    }

    // From the open main menu through every screen a player reaches from it, by its buttons,
    // and home again: each screen gets aSettleFrames frames to come to rest, then aAtScreen
    // (called with the EMenuScreen) looks at it. A screen not reached fails the case.
    template <class AtScreen> void VisitEveryMenuScreen(int aSettleFrames, AtScreen aAtScreen)
    {
        auto at = [&](EMenuScreen aScreen)
        {
            Step(aSettleFrames, FRAME);
            aAtScreen(aScreen);
        };
        at(EMenuScreen::eMain);
        ASSERT_TRUE(Tap("NextButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        at(EMenuScreen::eModes);
        ASSERT_TRUE(Tap("Mode " + std::string(MenuManager::FREE_RIDE)));
        ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
        at(EMenuScreen::eTracks);
        ASSERT_TRUE(Tap("Track " + std::string(MenuManager::HIGHWAY_KEY)));
        ASSERT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
        at(EMenuScreen::eOptions);
        ASSERT_TRUE(Tap("BackButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
        ASSERT_TRUE(Tap("BackButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        ASSERT_TRUE(Tap("Mode " + std::string(MenuManager::CARRIER_MODE)));
        ASSERT_TRUE(StepUntil(EMenuState::eCarrierLevelSelection));
        at(EMenuScreen::eCareer);
        ASSERT_TRUE(Tap("BackButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
        ASSERT_TRUE(Tap("BackButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
        ASSERT_TRUE(Tap("GarageButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eGarage));
        at(EMenuScreen::eGarage);
        ASSERT_TRUE(Tap("BackButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
        // The overlays, each closed the way its close button does.
        ASSERT_TRUE(Tap("SettingsButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eSettings));
        at(EMenuScreen::eSettings);
        View()->OnCloseSettingsButtonClicked();
        ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
        ASSERT_TRUE(Tap("StatsButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eStats));
        at(EMenuScreen::eStatistics);
        View()->OnCloseStatsButtonClicked();
        ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
        ASSERT_TRUE(Tap("GiftsButton"));
        ASSERT_TRUE(StepUntil(EMenuState::eGifts));
        at(EMenuScreen::eGifts);
        View()->OnCloseGiftsButtonClicked();
        ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    }

    std::shared_ptr<MemoryStore> Store;
};

} // namespace vel::test
