/*
 * Gives each service test a known starting state and removes it afterwards. SetUp resets the
 * engine and interface, then replaces the process-wide services with new or empty instances;
 * TearDown drops them again. Test bodies advance time with the Step functions and press buttons
 * with Click, so nothing depends on the wall clock or a real network. A derived fixture must call
 * this SetUp before it configures one of the instances, because they are replaced here.
 */
#pragma once

#include "../data/CatalogueFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"
#include "game/data/RemoteConfig.h"
#include "game/data/SettingsFile.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/services/LocalNotificationScheduler.h"
#include "game/services/ZQVRewardedVideoManager.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <string>

namespace vel::test
{

// A fresh store with the catalogues, a fresh engine with the interface installed, a scripted
// network, services settings from a text and the services' saved games in a folder of the
// test's own.
class ServicesFixture : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        Engine::Instance().Shutdown();
        SceneManager::ClearRegistrations();
        Templates::Clear();
        // Real time follows the stepped frames, so waits measured in it last the same number of
        // frames on any machine.
        Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(1280, 720);
        SceneManager::RegisterScene("Menu", 1, [](Scene&) {});
        SceneManager::LoadScene("Menu");
        Http = std::make_shared<ScriptedHttpClient>();
        // The test keeps its own pointer to the client and can script replies while the service is
        // using it.
        HttpService::SetInstance(Http);
        RemoteConfig::ResetRetrieveOnce();
        SettingsFile::SetText("");
        // The process id and test name keep runs in parallel processes apart. A folder left behind
        // under the same name is removed before use.
        Folder = std::filesystem::temp_directory_path() /
                 ("velocitra-services-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder);
        LocalGameServicesPlatform::SetInstance(std::make_shared<LocalGameServicesPlatform>(Folder));
        // Null drops the present instance, and the next Instance() call makes a new one.
        GameServiceInterface::SetInstance(nullptr);
        ZQVRewardedVideoManager::SetInstance(nullptr);
        auto scheduler = std::make_shared<LocalNotificationScheduler>();
        scheduler->ShowToasts = false;
        LocalNotificationScheduler::SetInstance(scheduler);
        // Comes last, since a step polls the network client and runs the engine set up above.
        Step(1);
    }

    void TearDown() override
    {
        // The engine goes down first, so its objects do not outlive the services dropped below.
        Engine::Instance().Shutdown();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        SceneManager::ClearRegistrations();
        Templates::Clear();
        Time::SetRealtimeSource({});
        // The time scale is global, and a changed value would slow or speed up the next test.
        Time::SetTimeScale(1.0f);
        HttpService::Instance().CancelAll();
        HttpService::SetInstance(nullptr);
        SettingsFile::SetText("");
        RemoteConfig::ResetRetrieveOnce();
        GameServiceInterface::SetInstance(nullptr);
        LocalGameServicesPlatform::SetInstance(nullptr);
        LocalNotificationScheduler::SetInstance(nullptr);
        ZQVRewardedVideoManager::SetInstance(nullptr);
        std::error_code error;
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not keep the base TearDown from running.
        std::filesystem::remove_all(Folder, error);
        CatalogueFixture::TearDown();
    }

public:
    // Frames of 1/60 s, polling the network as the app does.
    void Step(int aFrames = 1)
    {
        for (int i = 0; i < aFrames; ++i)
        {
            // Polled before the engine step, so a reply is already there for the components
            // updated in the same frame.
            HttpService::Instance().Poll();
            Engine::Instance().Step(1.0 / 60.0);
        }
    }
    // The added half rounds to the nearest frame: 1.5 seconds become 90.5, cut to 90.
    void StepSeconds(double aSeconds) { Step(static_cast<int>(aSeconds * 60.0 + 0.5)); }

    // Tests the condition before each frame, so one that already holds costs no frame. The check
    // after the loop also counts the last frame. The condition is called again after it has
    // succeeded and must bear that.
    template <class T> bool StepUntil(T aCondition, double aSeconds)
    {
        for (int i = 0; i < static_cast<int>(aSeconds * 60.0) && !aCondition(); ++i)
            Step(1);
        return aCondition();
    }

    // Clicks the live button on the object of that name; false when there is none.
    static bool Click(const std::string& aName)
    {
        for (UIButton* button : Object::FindObjectsOfType<UIButton>())
        {
            if (button->GetGameObject()->Name() == aName)
            {
                // Runs the handlers directly, without pointer position or hit test. Returning at
                // once matters, as a handler may destroy buttons that are still in the list.
                button->OnClick.Invoke();
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<ScriptedHttpClient> Http;
    std::filesystem::path Folder;
};

} // namespace vel::test
