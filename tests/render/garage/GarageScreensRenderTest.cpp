/*
 * Walks through the garage and career screens as a player would and takes a picture at each stop,
 * once per screen size. The fixture starts from a fresh player, resets the shared UI and tween
 * state, and loads a menu scene whose callback fills the panels that the helpers read. The test
 * then calls the screens' own handlers, steps the engine between them so that changes can play
 * out, and shoots. The first garage picture must contain enough painted car; the others just have
 * to be non-empty.
 */
#include "support/EngineFixture.h"
#include "support/GarageMenuStandIn.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/QualitySettings.h"
#include "engine/render/renderer/RenderSettings.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/renderer/Screenshot.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/frontend/garage/GarageManager.h"
#include "game/frontend/garage/RTSCam.h"
#include "game/frontend/garage/UIGarage.h"
#include "game/scenes/MenuCareerScreen.h"
#include "game/scenes/MenuGarageScreen.h"
#include "game/shell/controls/UITabControlType2.h"
#include "game/shell/utils/UIRootUtils.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vel::test
{

// The garage and the career list drawn offscreen at a phone's two common shapes. With
// VELOCITRA_GARAGE_SHOTS set to a folder the frames are written there to be looked at.
class GarageScreensRender : public EngineFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A driver already set in the environment is kept; the choice has to be made before the
        // renderer is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
        mStore = InstallFreshPlayer();
        Config::Game::PlayerVehiclePerformancedata.reset();
        AudioSystem::Create(EAudioBackend::eSilent);
        mWidth = GetParam().first;
        mHeight = GetParam().second;
        RenderSetup setup;
        setup.width = mWidth;
        setup.height = mHeight;
        setup.title = "garage";
        setup.vsync = false;
        setup.hidden = true;
        mSystem = RenderSystem::Setup(setup);
        ASSERT_TRUE(mSystem);
        // UI and tween state lives in process-wide instances, so it is cleared before the new UI
        // is installed and given its size. Otherwise the second screen size could start with
        // leftovers from the first.
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(mWidth, mHeight);
        UIRootUtils::Reset();
        // The callback captures this fixture and fills mPanels, so it must not run after the
        // fixture is gone. The accessors below dereference mPanels unchecked and are valid only
        // once the scene is built.
        SceneManager::RegisterScene("Menu", 1,
                                    [this](Scene&)
                                    {
                                        mPanels = MakeStandInMenuPanels();
                                        BuildMenuGarageScreen(mPanels);
                                        BuildMenuCareerScreen(mPanels);
                                    });
        ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    }

    void TearDown() override
    {
        // The renderer goes first, then the UI and the tweens, and the base fixture after them.
        mSystem.reset();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UIRootUtils::Reset();
        EngineFixture::TearDown();
        RenderSettings::Reset();
    }

    // Draws one new frame before capturing, so the picture shows the state after the latest Step.
    // The size is part of the file name, as in garage-upgrade-1280x720.png, which keeps the two
    // runs from overwriting each other.
    Image Shot(const std::string& aName)
    {
        mSystem->RenderFrame();
        Image frame = Screenshot::Capture(mWidth, mHeight);
        if (const char* folder = std::getenv("VELOCITRA_GARAGE_SHOTS"))
            frame.WritePng(std::string(folder) + "/" + aName + "-" + std::to_string(mWidth) + "x" +
                           std::to_string(mHeight) + ".png");
        return frame;
    }

    StandInMenuManager& Menu() { return *mPanels.mMenuObject->GetComponent<StandInMenuManager>(); }

    // What the menu does on entering the garage: the closer camera and the figures' captions.
    void EnterGarage()
    {
        Menu().SetGarageEnabled(true);
        if (RTSCam* camera = mPanels.mMainCamera->GetComponent<RTSCam>())
        {
            // Auto rotation is turned off so that the car is seen from a steady angle when its
            // paint is measured.
            camera->SetDistance(-9.5f, 0.0f, 0.35f);
            camera->SetAutoRotationEnabled(false);
        }
        mPanels.mMainCamera->SetFieldOfView(30.0f);
        mPanels.mMainCamera->SetNearClipPlane(3.2f);
        Garage().OnGarageEnter();
    }

    // The share of strongly coloured pixels in the middle of the frame, between the two
    // columns: the studio is grey, so these are the lit, painted car standing in view.
    float PaintShareInTheMiddle(const Image& aFrame) const
    {
        int coloured = 0;
        int all = 0;
        // The window is the middle fifth of the width and half of the height, from 30 to 80
        // percent. At 1280 by 720 that is 256 by 360, or 92160 pixels.
        for (int y = mHeight * 3 / 10; y < mHeight * 8 / 10; ++y)
            for (int x = mWidth * 4 / 10; x < mWidth * 6 / 10; ++x)
            {
                const auto* p = &aFrame.Pixels()[(static_cast<std::size_t>(y) * aFrame.Width() + x) * 4];
                // The spread between the strongest and weakest channel tells paint from grey:
                // (200, 60, 40) has 160 and counts, (120, 125, 130) has 10 and doesn't.
                const int high = std::max({p[0], p[1], p[2]});
                const int low = std::min({p[0], p[1], p[2]});
                coloured += high - low > 90 ? 1 : 0;
                ++all;
            }
        return static_cast<float>(coloured) / static_cast<float>(all);
    }

    UIGarage& Garage() { return *mPanels.mMenuObject->GetComponent<UIGarage>(); }
    GarageManager& Carousel() { return *mPanels.mMenuObject->GetComponent<GarageManager>(); }

    std::shared_ptr<MemoryStore> mStore;
    int mWidth = 0;
    int mHeight = 0;
    std::shared_ptr<RenderSystem> mSystem;
    MenuScenePanels mPanels;
};

TEST_P(GarageScreensRender, GarageAndCareer)
{
    // Lets the freshly loaded scene run before the garage is entered, as EnterGarage needs its
    // panels and components.
    Step(2);
    EnterGarage();
    Step(60);
    Step(2);
    const float paint = PaintShareInTheMiddle(Shot("garage-upgrade"));
    // One pixel in ten of the window must be strongly coloured, 9216 of them at 1280 by 720.
    EXPECT_GT(paint, 0.1f);
    // Stores the measured share in the test report, so it can be read even when the check passes.
    RecordProperty("paint", std::to_string(paint));
    Carousel().OnNextCarClicked();
    Step(40);
    Step(2);
    EXPECT_FALSE(Shot("garage-unlock").IsEmpty());
    // Going back undoes the step to the next car, so the paint and tuning pictures show the car
    // the test began with.
    Carousel().OnPrevCarClicked();
    Step(40);
    UITabControlType2* tabs =
        mPanels.mGarageTuningMainMenu->Find("Tabs")->GetGameObject()->GetComponent<UITabControlType2>();
    // Tabs are chosen by index, 2 for the paint picture and 1 for the tuning picture; the steps
    // after each give the panel time to change.
    tabs->Handle(2);
    Step(30);
    EXPECT_FALSE(Shot("garage-paint").IsEmpty());
    tabs->Handle(1);
    Step(30);
    EXPECT_FALSE(Shot("garage-tuning").IsEmpty());

    // The career list over the showroom, with three missions done, the second with its bonus.
    Menu().SetGarageEnabled(false);
    // Progress is written before the career list is refreshed below, so the list is built from it.
    // Mission indexes start at 1 here.
    for (int index = 1; index <= 3; ++index)
        PlayerData::CarrierInfo::GetCarrierInfoByIndex(index)->SetDone(true);
    PlayerData::CarrierInfo::GetCarrierInfoByIndex(2)->SetDoneWithBonus(true);
    PlayerData::CarrierInfo::GetCarrierInfoByIndex(1)->SetScore(18250);
    if (RTSCam* camera = mPanels.mMainCamera->GetComponent<RTSCam>())
    {
        // Replaces the close garage view set by EnterGarage with a nearer camera, a wider field of
        // view and a shorter near plane, and lets the camera turn again.
        camera->SetDistance(-5.8f, 0.0f, 0.3f);
        camera->SetAutoRotationEnabled(true);
    }
    mPanels.mMainCamera->SetFieldOfView(63.0f);
    mPanels.mMainCamera->SetNearClipPlane(1.1f);
    MenuCarrierManager* career = mPanels.mMenuObject->GetComponent<MenuCarrierManager>();
    // Names and layout are brought up to date first, then the list is scrolled to the player's
    // current stage.
    career->SetLevelNames();
    career->AdjustCarrierModeUI();
    career->OnCarrierModeScrollClickedProcess(PlayerData::Instance().CurrentCarrierStage());
    Step(60);
    EXPECT_FALSE(Shot("career").IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, GarageScreensRender,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(2400, 1080)),
                         [](const auto& aInfo) {
                             // Names each run by its size, such as 1280x720. Googletest requires
                             // these names to be unique and made of letters, digits and
                             // underscores, so a new size has to differ from the others.
                             return std::to_string(aInfo.param.first) + "x" +
                                    std::to_string(aInfo.param.second);
                         });

} // namespace vel::test
