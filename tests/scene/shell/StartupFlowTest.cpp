#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/scenes/ShellScenes.h"
#include "game/shell/dialogs/PrivacyDialog.h"
#include "game/shell/dialogs/UIMessageBox.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/startup/Entrence.h"
#include "game/startup/GameLoader.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace vel
{
namespace
{

// Presses keys at the start of a frame, after the input system has cleared the last one.
class KeyFeeder : public IEngineSystemInterface
{
public:
    void OnBeginFrame() override
    {
        for (const auto& [key, down] : mPending)
            Input::FeedKey(key, down);
        mPending.clear();
    }
    std::vector<std::pair<EKeyCode, bool>> mPending;
};

// The start-up flow headless, as the game runs it: the first scene by build index, a data
// folder of its own, fixed frames of 1/60 s.
class StartupFlowTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mDataDir = std::filesystem::temp_directory_path() /
                   ("velocitra-startup-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mDataDir);
        Device::SetSystemLanguage("en");
        Device::ClearQuit();
    }

    void TearDown() override
    {
        EndRun();
        Device::SetSystemLanguage("");
        Device::ClearQuit();
        std::filesystem::remove_all(mDataDir);
        EngineFixture::TearDown();
    }

    // A process start: services on the data folder, the scenes, the first scene.
    void StartRun()
    {
        PlayerPrefsCryp::ClearCache();
        PlatformServices::Start({true, mDataDir});
        AudioSystem::Create(EAudioBackend::eSilent);
        InputSystem::Setup({false, ""});
        mKeys = std::make_shared<KeyFeeder>();
        Engine::Instance().AddSystem(mKeys);
        UIRootUtils::Reset();
        ShellScenes::Register();
        ASSERT_TRUE(SceneManager::LoadScene(SceneManager::SceneNameByBuildIndex(0)));
        mRunning = true;
    }

    void EndRun()
    {
        if (!mRunning)
            return;
        Engine::Instance().Shutdown();
        TweenManager::Instance().Clear();
        UISystem::Instance().Reset();
        SceneManager::ClearRegistrations();
        PlatformServices::Shutdown();
        mRunning = false;
    }

    void Seconds(double aSeconds) { Step(static_cast<int>(aSeconds * 60.0 + 0.5)); }

    std::string ActiveScene() const
    {
        const Scene* scene = SceneManager::ActiveScene();
        return scene ? scene->Name() : "";
    }

    PrivacyDialog* Dialog() const { return Object::FindObjectOfType<PrivacyDialog>(); }

    // Clicks the button at a path below the dialog, as the toolkit does on a tap.
    static void Click(const std::string& aPath)
    {
        GameObject* object = GameObject::Find(aPath);
        ASSERT_NE(object, nullptr) << aPath;
        UIButton* button = object->GetComponent<UIButton>();
        ASSERT_NE(button, nullptr) << aPath;
        button->OnClick.Invoke();
    }

    void PressBack()
    {
        mKeys->mPending.emplace_back(EKeyCode::eEscape, true);
        Step();
        mKeys->mPending.emplace_back(EKeyCode::eEscape, false);
        Step();
    }

    // Steps until the menu is the active scene, at most aSeconds.
    bool RunToMenu(double aSeconds)
    {
        for (int frame = 0; frame < static_cast<int>(aSeconds * 60.0); ++frame)
        {
            if (ActiveScene() == "Menu")
                return true;
            Step();
        }
        return ActiveScene() == "Menu";
    }

    std::filesystem::path mDataDir;
    std::shared_ptr<KeyFeeder> mKeys;
    bool mRunning = false;
};

TEST_F(StartupFlowTest, FreshDataFolderAsksConsentOnceAndReachesTheMenu)
{
    Device::SetSystemLanguage("pt");
    StartRun();
    EXPECT_EQ(ActiveScene(), "Entrence");
    EXPECT_EQ(PlayerData::Instance().Language(), 6);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsOpen());

    Seconds(3.7);
    EXPECT_FALSE(Dialog()->IsOpen());
    Seconds(0.2);
    ASSERT_TRUE(Dialog()->IsOpen());
    // The dialog's labels follow the language chosen from the device.
    GameObject* accept = GameObject::Find("UI Root/PrivacyDialog/Panel/Accept/Accept Label");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->GetComponent<UILabel>()->Text(), "ACEITE");
    EXPECT_FALSE(PlayerData::Instance().PrivacyPolicyAccepted());

    Seconds(0.3);
    Click("UI Root/PrivacyDialog/Panel/Accept");
    Seconds(0.25);
    // The service objects are switched on once consent is given.
    ASSERT_NE(GameObject::Find("ZQVAdsManager"), nullptr);
    EXPECT_NE(GameObject::Find("ZQVAnalytics"), nullptr);
    EXPECT_TRUE(RunToMenu(3.0));
    EXPECT_TRUE(PlayerData::Instance().PrivacyPolicyAccepted());
    // The loader outlives the first scene.
    EXPECT_NE(GameLoader::FirstLoader(), nullptr);
    EXPECT_EQ(GameObject::Find("UI Root/PrivacyDialog"), nullptr);
    Seconds(0.5);
    EXPECT_NE(PlayerData::Instance().FirstPlayedVersion(), Entrence::FIRST_RUN_VERSION);
    EndRun();

    // The same folder again: no dialog, the menu load starts at about 3.8 s.
    Device::SetSystemLanguage("de");
    StartRun();
    EXPECT_EQ(PlayerData::Instance().Language(), 6);
    Seconds(3.7);
    EXPECT_EQ(ActiveScene(), "Entrence");
    EXPECT_TRUE(RunToMenu(1.0));
    EXPECT_FALSE(Device::QuitRequested());
}

// With consent already given the menu's load frames pass under the logo's fade-out: the menu
// is up one frame after the consent stage at 3.8 s, not a whole load later.
TEST_F(StartupFlowTest, ReturningPlayerReachesTheMenuAsTheLogoFlowEnds)
{
    StartRun();
    Seconds(0.1);
    PlayerData::Instance().SetPrivacyPolicyAccepted(true);
    Seconds(3.6);
    EXPECT_EQ(ActiveScene(), "Entrence");
    EXPECT_TRUE(RunToMenu(0.15));
}

// The moment a windowed run took to open its window counts towards the logo's lead-in, never
// more than the lead-in itself: the logo keeps its whole time on screen.
TEST_F(StartupFlowTest, OpeningTimeShortensOnlyTheLogosLeadIn)
{
    const struct
    {
        float mOpening;
        double mConsentStage;
    } CASES[] = {{0.1f, 3.7}, {1.0f, 3.8 - Entrence::LOGO_SHOW_DELAY}};
    for (const auto& entry : CASES)
    {
        SCOPED_TRACE(entry.mOpening);
        Entrence::SetOpeningTime(entry.mOpening);
        StartRun();
        Seconds(0.1);
        PlayerData::Instance().SetPrivacyPolicyAccepted(true);
        Seconds(entry.mConsentStage - 0.2);
        EXPECT_EQ(ActiveScene(), "Entrence");
        EXPECT_TRUE(RunToMenu(0.15));
        EndRun();
    }
}

TEST_F(StartupFlowTest, LoadingOverlayShowsProgressOnChannelTwenty)
{
    StartRun();
    Seconds(4.1);
    Click("UI Root/PrivacyDialog/Panel/Accept");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 120 && ActiveScene() != "Menu"; ++frame)
    {
        if (GameObject* percent = GameObject::Find("UI Root/UILoadingScene/Panel/Percent"))
        {
            const std::string text = percent->GetComponent<UILabel>()->Text();
            if (seen.empty() || seen.back() != text)
                seen.push_back(text);
        }
        Step();
    }
    EXPECT_EQ(ActiveScene(), "Menu");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "0 %");
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(StartupFlowTest, LanguageFollowsTheDeviceUntilTheMenuWasReached)
{
    Device::SetSystemLanguage("de");
    StartRun();
    EXPECT_EQ(PlayerData::Instance().Language(), 2);
    Seconds(4.1);
    Click("UI Root/PrivacyDialog/Panel/Quit");
    Seconds(0.6);
    EXPECT_TRUE(Device::QuitRequested());
    EndRun();
    Device::ClearQuit();

    Device::SetSystemLanguage("it");
    StartRun();
    EXPECT_EQ(PlayerData::Instance().Language(), 0);
    EXPECT_FALSE(PlayerData::Instance().PrivacyPolicyAccepted());
}

TEST_F(StartupFlowTest, BackKeyClosesTheBoxFirstThenQuitsThroughTheDialog)
{
    StartRun();
    PressBack();
    Seconds(1.0);
    EXPECT_FALSE(Device::QuitRequested());
    Seconds(3.2);
    ASSERT_TRUE(Dialog()->IsOpen());
    Click("UI Root/PrivacyDialog/Panel/ReadPolicy");
    Seconds(0.3);
    UIMessageBox& box = UIMessageBox::Instance();
    ASSERT_TRUE(box.Showing());
    PressBack();
    Seconds(0.3);
    EXPECT_FALSE(box.Showing());
    EXPECT_TRUE(Dialog()->IsOpen());
    Seconds(0.6);
    EXPECT_FALSE(Device::QuitRequested());
    PressBack();
    Seconds(0.6);
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_FALSE(PlayerData::Instance().PrivacyPolicyAccepted());
}

TEST_F(StartupFlowTest, ReadPolicyBoxOpensTheLinkOnlyAfterYes)
{
    StartRun();
    Seconds(4.1);
    Click("UI Root/PrivacyDialog/Panel/ReadPolicy");
    Seconds(0.3);
    UIMessageBox& box = UIMessageBox::Instance();
    ASSERT_TRUE(box.Showing());
    EXPECT_EQ(box.MessageLabel->Text(),
              "YOU ARE LEAVING GAME TO READ PRIVACY POLICY ON YOUR BROWSER.\n\nDO YOU WANT TO CONTIUNE?");
    EXPECT_EQ(box.OkButtonLabel->Text(), "YES");
    std::vector<std::string> lines;
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    box.OnOkButtonClicked();
    Seconds(0.3);
    Log::SetSink(old);
    EXPECT_FALSE(box.Showing());
    // Headless, the browser is not started; the address goes to the log.
    bool opened = false;
    for (const std::string& line : lines)
        opened = opened || line.find(Entrence::DEFAULT_PRIVACY_POLICY_LINK) != std::string::npos;
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Dialog()->IsOpen());
    Click("UI Root/PrivacyDialog/Panel/Accept");
    EXPECT_TRUE(RunToMenu(3.0));
}

} // namespace
} // namespace vel
