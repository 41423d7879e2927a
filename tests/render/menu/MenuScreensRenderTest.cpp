/*
 * Drives the menu by tapping named buttons and waiting for states, then renders frames to compare
 * with goldens or to save as PNG files. The shared fixture creates a hidden renderer sized by the
 * test parameter, and Shot draws through it. Step moves the scene and Shot only draws, so a test
 * must settle a screen before it takes a picture. One suite walks a fixed route and compares three
 * screens; the other visits the screens in each chosen language and compares no picture.
 */
#include "e2e/menu/MenuSceneFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/renderer/Screenshot.h"
#include "game/data/PlayerData.h"
#include "support/GoldenImage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace vel::test
{

// The real menu scene drawn offscreen, the showroom behind it. With VELOCITRA_MENU_SHOTS set to
// a folder, every screen is written there in every language at the three screen shapes the
// menu is laid out for, to be looked at.
class MenuScreensRender : public MenuSceneFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        // Overwrite 0 keeps a video driver already set in the environment, so a run can choose
        // another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
        MenuSceneFixture::SetUp();
    }

    void TearDown() override
    {
        // The scene goes first, while the renderer it draws with still exists.
        MenuSceneFixture::TearDown();
        mSystem.reset();
        RenderSettings::Reset();
    }

    int ScreenWidth() const override { return GetParam().first; }
    int ScreenHeight() const override { return GetParam().second; }
    bool RegisterTracks() const override { return false; }

    void BeforeInterface() override
    {
        AudioSystem::Create(EAudioBackend::eSilent);
        RenderSetup setup;
        setup.width = ScreenWidth();
        setup.height = ScreenHeight();
        setup.title = "menu";
        setup.vsync = false;
        setup.hidden = true;
        mSystem = RenderSystem::Setup(setup);
    }

    // The name takes the size as a suffix: "track" at 1024 x 768 becomes track-1024x768.png. The
    // frame is returned whether or not it is written.
    Image Shot(const std::string& aName)
    {
        mSystem->RenderFrame();
        Image frame = Screenshot::Capture(ScreenWidth(), ScreenHeight());
        if (const char* folder = std::getenv("VELOCITRA_MENU_SHOTS"))
            frame.WritePng(std::string(folder) + "/" + aName + "-" + std::to_string(ScreenWidth()) + "x" +
                           std::to_string(ScreenHeight()) + ".png");
        return frame;
    }

    // Lets every slide and the showroom camera come to rest.
    static constexpr int SETTLE_FRAMES = 90;
    void Settle() { Step(SETTLE_FRAMES, FRAME); }

    std::shared_ptr<RenderSystem> mSystem;
};

// The screens whose layout depends most on the screen's width, at 4:3: the track tiles, the
// option rows and the garage's side panels around the car.
class MenuGoldens : public MenuScreensRender
{
};

TEST_P(MenuGoldens, ScreensMatchTheirGoldens)
{
    ASSERT_TRUE(mSystem);
    HoldTheDailyBonusBack();
    OpenMenu();
    Settle();
    const std::string shape = std::to_string(ScreenWidth()) + "x" + std::to_string(ScreenHeight());
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    ASSERT_TRUE(Tap("Mode " + std::string(MenuManager::ENLESS_MODE)));
    ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
    // Reaching a state does not mean its slides have ended; screens that are merely passed through
    // need no settling.
    Settle();
    EXPECT_GOLDEN("menu_track_" + shape, Shot("track"));
    ASSERT_TRUE(Tap("Track " + std::string(MenuManager::HIGHWAY_KEY)));
    ASSERT_TRUE(StepUntil(EMenuState::eScenerioOptionsSelection));
    Settle();
    EXPECT_GOLDEN("menu_options_" + shape, Shot("options"));
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eTrackSelection));
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eModeSelecttion));
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eMainMenu));
    ASSERT_TRUE(Tap("GarageButton"));
    ASSERT_TRUE(StepUntil(EMenuState::eGarage));
    Settle();
    EXPECT_GOLDEN("menu_garage_" + shape, Shot("garage"));
}

// A screen's size as a case's name.
static std::string SizeName(const ::testing::TestParamInfo<std::pair<int, int>>& aInfo)
{
    // {1024, 768} gives 1024x768, which keeps to the letters and digits gtest allows in a case
    // name.
    return std::to_string(aInfo.param.first) + "x" + std::to_string(aInfo.param.second);
}

// The size is part of each golden's name, so another pair here needs three more pictures.
INSTANTIATE_TEST_SUITE_P(FourThree, MenuGoldens, ::testing::Values(std::make_pair(1024, 768)), SizeName);

// Not a check: the pictures a person looks at after a change of layout or texts.
class MenuShots : public MenuScreensRender
{
};

TEST_P(MenuShots, EveryScreenInEveryLanguage)
{
    if (!std::getenv("VELOCITRA_MENU_SHOTS"))
        GTEST_SKIP() << "VELOCITRA_MENU_SHOTS names no folder";
    ASSERT_TRUE(mSystem);
    // Each character is one language number: "03" visits languages 0 and 3, and an unset variable
    // visits 0 to 7.
    const char* only = std::getenv("VELOCITRA_MENU_LANGUAGES");
    const std::string languages = only ? only : "01234567";
    for (char code : languages)
    {
        const int language = code - '0';
        PlayerData::Instance().SetLanguage(language);
        HoldTheDailyBonusBack();
        PlayerData::Instance().SetCash(3000);
        const std::string tag = std::to_string(language) + "-";
        OpenMenu();
        VisitEveryMenuScreen(SETTLE_FRAMES,
                             [&](EMenuScreen aScreen)
                             {
                                 Shot(tag + MenuScreenName(aScreen));
                                 // The tap is tried only on the settings screen; if it fails, this
                                 // extra picture is left out and the test goes on.
                                 if (aScreen == EMenuScreen::eSettings && Tap("ControllerMode"))
                                 {
                                     Settle();
                                     Shot(tag + "settings-controller");
                                 }
                             });
        // A fatal assertion inside the visit returns only from the function it is in, so the loop
        // has to stop itself.
        if (HasFatalFailure())
            return;
        if (Tap("DailyBonusButton"))
        {
            Settle();
            Shot(tag + "daily");
        }
    }
}

// About 1.33, 1.78 and 2.17 wide for each unit of height.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuShots,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(1280, 720),
                                           std::make_pair(1560, 720)),
                         SizeName);

} // namespace vel::test
