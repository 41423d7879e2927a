/*
 * Exercises the shell's diagnostic and device helpers: the on-screen message list, the logger,
 * screen density, multi-ray casts, PNG loading and a few small UI components. Much of this is
 * reached through singletons or static settings, so tests that change the log sink, log level or
 * screen set them again before they end. Tests with scene objects build them first and run a frame
 * before looking at the outcome.
 */
#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Image.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRoot.h"
#include "game/shell/controls/IgnoreUiRaycastWhenInactive.h"
#include "game/shell/controls/UIGoogleAndroidSwithc.h"
#include "game/shell/utils/DebugStreamer.h"
#include "game/shell/utils/ZQVLogger.h"
#include "game/shell/utils/ZQVScreenManager.h"
#include "game/shell/utils/ZQVUtils.h"
#include "game/uikit/IphoneXUI.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vel
{
namespace
{

using DiagnosticsTest = test::UIFixture;

TEST_F(DiagnosticsTest, DebugStreamerShowsTheLastLinesNewestAtTheBottom)
{
    // The streamer's object is looked up below as a child of "root", so the UI root is created
    // before the streamer is first used.
    GameObject::Create("root")->AddComponent<UIRoot>();
    DebugStreamer& streamer = DebugStreamer::Instance();
    for (int i = 1; i <= 20; ++i)
        streamer.AddMessage("line " + std::to_string(i));
    Step();
    std::string expected;
    for (int i = 5; i <= 20; ++i)
        expected += (i > 5 ? "\n" : "") + std::string("line ") + std::to_string(i);
    EXPECT_EQ(streamer.DisplayText(), expected);
    ASSERT_NE(GameObject::Find("root/Debug Streamer"), nullptr);
    streamer.SetEnabled(false);
    // No frame is run after disabling, so the object must stop being findable at once.
    EXPECT_EQ(GameObject::Find("root/Debug Streamer"), nullptr);
}

TEST_F(DiagnosticsTest, LoggerWritesTheCallerAndKeepsTheScreenOff)
{
    std::vector<std::string> lines;
    const ELogLevel level = Log::MinimumLevel();
    Log::SetMinimumLevel(ELogLevel::eDebug);
    // The sink writes to a local vector, so the old sink has to be put back before this test
    // returns; otherwise a later log call would write to a dead object. The level is lowered first
    // so that debug lines get through.
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    ZQVLogger::Instance().DebugLog("hello");
    ZQVLogger::Instance().LogToScreen("unseen");
    Log::SetSink(old);
    Log::SetMinimumLevel(level);
    // One line means LogToScreen wrote nothing to the log. "TestBody" is the name of the function
    // that the TEST_F macro generates, so finding it shows that the caller's name is logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TestBody"), std::string::npos);
    EXPECT_NE(lines[0].find(" : hello"), std::string::npos);
    // No streamer may exist at this point, which shows that LogToScreen did not create one.
    EXPECT_TRUE(DebugStreamer::IsDestroyed());
}

TEST_F(DiagnosticsTest, ScreenDensityIsHeldWithinBounds)
{
    ZQVScreenManager& screen = ZQVScreenManager::Instance();
    // A density of 480 is held down to 320, and 160 below is raised to 230. The value 320 used
    // afterwards is within the bounds and passes unchanged.
    Screen::Set(1920, 1080, 480.0f);
    EXPECT_FLOAT_EQ(screen.GetDPI(), 320.0f);
    Screen::Set(1920, 1080, 160.0f);
    EXPECT_FLOAT_EQ(screen.GetDPI(), 230.0f);
    Screen::Set(1920, 1080, 320.0f);
    EXPECT_FLOAT_EQ(screen.CalcuateNeededOrthoGraphicSize(320.0f, 1.0f), 400.0f);
    EXPECT_FLOAT_EQ(screen.CalcuateNeededOrthoGraphicSize(32.0f, 1.0f), 240.0f);
    // 1920 pixels at 320 per inch give 6 inches.
    EXPECT_FLOAT_EQ(screen.getScreenWidthInches(), 6.0f);
    // A second argument of 0 gives the same 400 as an argument of 1 did above.
    EXPECT_FLOAT_EQ(screen.CalcuateNeededOrthoGraphicSize(320.0f, 0.0f), 400.0f);
    Screen::Set(1280, 720, 96.0f);
}

TEST_F(DiagnosticsTest, RaycastMultiKeepsTheNearestHit)
{
    for (float z : {10.0f, 6.0f})
    {
        GameObject* box = GameObject::Create("box");
        // The far box stands at x = 0, z = 10 and the near one at x = 3, z = 6. Ray 0 therefore
        // meets the far box, ray 1 the near one, and ray 2 at x = -5 meets nothing.
        box->GetTransform()->SetPosition(Vector3(z == 10.0f ? 0.0f : 3.0f, 0.0f, z));
        box->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 1.0f));
    }
    Step();
    ZQVUtils& utils = ZQVUtils::Instance();
    const std::vector<Ray> rays = {Ray(Vector3::Zero(), Vector3::Forward()),
                                   Ray(Vector3(3.0f, 0.0f, 0.0f), Vector3::Forward()),
                                   Ray(Vector3(-5.0f, 0.0f, 0.0f), Vector3::Forward())};
    RaycastHit hit;
    // The result is the index of the ray with the nearest hit. The boxes are 1 deep, so their
    // front faces are at 9.5 and 5.5, and ray 1 wins.
    EXPECT_EQ(utils.RaycastMulti(rays, hit, std::vector<float>{50.0f, 50.0f, 50.0f}, ~0), 1);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // Each ray has its own reach: 2 is too short for the face at 5.5, so ray 0 wins instead.
    EXPECT_EQ(utils.RaycastMulti(rays, hit, std::vector<float>{50.0f, 2.0f, 50.0f}, ~0), 0);
    const std::vector<Ray> misses = {Ray(Vector3(-5.0f, 0.0f, 0.0f), Vector3::Forward())};
    EXPECT_EQ(utils.RaycastMulti(misses, hit, std::vector<float>{50.0f}, ~0), -1);
    // A miss overwrites the hit with distance -1, so the result of the cast before it does not
    // linger.
    EXPECT_FLOAT_EQ(hit.distance, -1.0f);
    // With one distance for three rays, ray 0 wins although ray 1 has the nearer box, so rays past
    // the end of the distance list are left out.
    EXPECT_EQ(utils.RaycastMulti(rays, hit, std::vector<float>{50.0f}, ~0), 0);
    EXPECT_EQ(utils.RaycastMulti({}, hit, std::vector<float>{}, ~0), -1);
    EXPECT_TRUE(utils.RaycastMulti(rays, hit, 50.0f, ~0));
    // There are fewer hit slots than rays, and slot 0 receives the hit of ray 0: 10 - 0.5 = 9.5.
    std::vector<RaycastHit> hits(2);
    EXPECT_TRUE(utils.RaycastMulti(rays, hits, 50.0f, ~0));
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
}

TEST_F(DiagnosticsTest, LoadPngReadsAPictureOrGivesNothing)
{
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("velocitra-shell-loadpng-" + std::to_string(::getpid()) + ".png");
    Image picture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    ASSERT_TRUE(picture.WritePng(path));
    auto loaded = ZQVUtils::Instance().LoadPNG(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 2);
    std::filesystem::remove(path);
    EXPECT_EQ(ZQVUtils::Instance().LoadPNG(path), nullptr);
}

TEST_F(DiagnosticsTest, DeviceHelpers)
{
    UIGoogleAndroidSwithc* hidden = nullptr;
    UIGoogleAndroidSwithc* shown = nullptr;
    IgnoreUiRaycastWhenInactive* filter = nullptr;
    {
        // The scope lets IsAndroid be set before the components wake.
        ConstructionScope scope;
        hidden = GameObject::Create("hidden")->AddComponent<UIGoogleAndroidSwithc>();
        hidden->IsAndroid = false;
        shown = GameObject::Create("shown")->AddComponent<UIGoogleAndroidSwithc>();
        GameObject* root = GameObject::Create("root");
        root->AddComponent<UIRoot>();
        root->AddComponent<IphoneXUI>();
        filter =
            GameObject::Create("filter", root->GetTransform())->AddComponent<IgnoreUiRaycastWhenInactive>();
    }
    Step();
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(filter->IsRaycastLocationValid(Vector2(), nullptr));
    // Only the parent is switched off, so the filter has to look at the state of its ancestors and
    // not just at its own flag.
    filter->GetTransform()->Parent()->GetGameObject()->SetActive(false);
    EXPECT_FALSE(filter->IsRaycastLocationValid(Vector2(), nullptr));
}

} // namespace
} // namespace vel
