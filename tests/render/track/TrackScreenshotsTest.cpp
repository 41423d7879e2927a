#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/platform/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/scenes/TrackScenes.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace vel::test
{
namespace
{

constexpr int WIDTH = 480;
constexpr int HEIGHT = 270;

class TrackScreenshotsTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        RenderSettings::Reset();
        QualitySettings::SetLevel(1);
        RenderSetup setup;
        setup.width = WIDTH;
        setup.height = HEIGHT;
        setup.title = "track screenshots";
        setup.vsync = false;
        setup.hidden = true;
        mSystem = RenderSystem::Setup(setup);
        ASSERT_TRUE(mSystem);
        ASSERT_FALSE(mSystem->IsHeadless()) << "no GL ES 3.0 context offscreen";
        TrackScenes::Register();
    }

    void TearDown() override
    {
        mSystem.reset();
        EngineFixture::TearDown();
        RenderSettings::Reset();
        PreferenceStore::SetInstance(nullptr);
    }

    Image Shoot(const std::string& aScene)
    {
        Random::SetShared(3);
        EXPECT_TRUE(SceneManager::LoadScene(aScene));
        Step(240);
        mSystem->RenderFrame();
        Image image = Screenshot::Capture(WIDTH, HEIGHT);
        image.WritePng(std::string(VELOCITRA_BINARY_DIR) + "/track_" + aScene + ".png");
        return image;
    }

    // Mean colour of the whole frame.
    static Color Scenery(const Image& aImage)
    {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
            {
                const auto* p = &aImage.Pixels()[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
                r += p[0];
                g += p[1];
                b += p[2];
                ++n;
            }
        return Color(static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0),
                     static_cast<float>(b / n / 255.0));
    }

    std::shared_ptr<MemoryStore> Store;
    std::shared_ptr<RenderSystem> mSystem;
};

float Distance(const Color& a, const Color& b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST_F(TrackScreenshotsTest, ThreeLevelsLookLikeThreePlaces)
{
    std::map<std::string, Color> looks;
    for (const char* scene : {"Highway", "Desert", "City"})
        looks[scene] = Scenery(Shoot(scene));
    EXPECT_GT(Distance(looks["Highway"], looks["Desert"]), 0.06f);
    EXPECT_GT(Distance(looks["Highway"], looks["City"]), 0.06f);
    EXPECT_GT(Distance(looks["Desert"], looks["City"]), 0.06f);
}

TEST_F(TrackScreenshotsTest, NightIsDarkerThanMorning)
{
    const Color day = Scenery(Shoot("Highway"));
    const Color night = Scenery(Shoot("HighwayNight"));
    EXPECT_LT(night.r + night.g + night.b, 0.6f * (day.r + day.g + day.b));
}

} // namespace
} // namespace vel::test
