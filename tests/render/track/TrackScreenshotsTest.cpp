/*
 * Loads whole track scenes, runs them for a while and compares colours of the frames instead of
 * golden pictures. Shoot seeds the random numbers, loads a scene, steps it and saves a PNG for a
 * person to look at. The last test draws one scene, replaces the renderer and draws the scene
 * again.
 */
#include "OffscreenTrackFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/platform/Image.h"
#include "game/scenes/TrackScenes.h"

#include <cmath>
#include <map>
#include <string>

namespace vel::test
{
namespace
{

class TrackScreenshotsTest : public OffscreenTrackFixture<480, 270>
{
protected:
    void SetUp() override
    {
        OffscreenTrackFixture::SetUp();
        TrackScenes::Register();
    }

    Image Shoot(const std::string& aScene)
    {
        // Seeded before the load, so what the scene picks from the shared random numbers starts
        // the same on each run.
        Random::SetShared(3);
        // Not ASSERT, which needs a function that returns void.
        EXPECT_TRUE(SceneManager::LoadScene(aScene));
        Image image = Capture(240);
        image.WritePng(std::string(VELOCITRA_BINARY_DIR) + "/track_" + aScene + ".png");
        return image;
    }

    static Color Scenery(const Image& aImage) { return MeanColor(aImage, 0, 0, WIDTH, HEIGHT); }
};

float Distance(const Color& a, const Color& b)
{
    // Straight-line distance in colour: 0.035 in each channel gives about 0.061, just over the
    // 0.06 the levels must differ by.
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
    // A day sum of 1.5 needs a night sum below 0.9.
    EXPECT_LT(night.r + night.g + night.b, 0.6f * (day.r + day.g + day.b));
}

// The road tiles' meshes are made once for the run and kept on the device alone: a new device
// (a new window) gets them again, and the street looks as it did.
TEST_F(TrackScreenshotsTest, RoadTilesComeBackOnANewDevice)
{
    auto shoot = [this]
    {
        Random::SetShared(3);
        EXPECT_TRUE(SceneManager::LoadScene("City"));
        return Capture(30);
    };
    const Image first = shoot();
    mSystem.reset();
    EngineFixture::TearDown();
    // Only the renderer is set up again; the fixture's SetUp would also install a new store.
    SetUpRenderer(false, WIDTH, HEIGHT);
    TrackScenes::Register();
    const Image second = shoot();
    ASSERT_EQ(first.Pixels().size(), second.Pixels().size());
    double difference = 0;
    for (std::size_t i = 0; i < first.Pixels().size(); ++i)
        difference += std::abs(static_cast<int>(first.Pixels()[i]) - static_cast<int>(second.Pixels()[i]));
    // The mean over all bytes, alpha included, must stay under one step of 255.
    EXPECT_LT(difference / static_cast<double>(first.Pixels().size()), 1.0);
    // The scenery beside the road is there, not just the sky and the road.
    EXPECT_GT(Distance(MeanColor(second, 0, HEIGHT / 3, WIDTH / 5, HEIGHT * 2 / 3),
                       MeanColor(second, 0, 0, WIDTH, HEIGHT / 10)),
              0.1f);
}

} // namespace
} // namespace vel::test
