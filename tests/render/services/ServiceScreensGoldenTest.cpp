/*
 * Builds fixed states of the services' screens and compares the drawn result with goldens. The
 * fixture pins the time zone before the services start and restores it after they stop. Each test
 * opens one screen and then calls Frame, which steps, lays out and draws the interface on the
 * software canvas. CoverPng makes the pictures the saved games carry.
 */
#include "game/services/ServicesFixture.h"

#include "engine/ui/UISoftwareCanvas.h"
#include "game/services/GameServicesGooglePlay.h"
#include "game/services/ServiceScreens.h"
#include "game/services/UISimulatedVideo.h"
#include "game/services/ZQVAchievement.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vel
{
namespace
{

// The services' screens drawn by the interface's software canvas at 1280 x 720, against
// golden pictures (regenerate with VELOCITRA_UPDATE_GOLDEN=1).
class ServiceScreensGolden : public test::ServicesFixture
{
protected:
    // The picker shows local dates: the pictures are drawn in UTC.
    void SetUp() override
    {
        // Copied into a string because setenv may overwrite what getenv returned. An unset TZ is
        // kept as empty, and TearDown then unsets it again.
        mZone = std::getenv("TZ") ? std::getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        tzset();
        ServicesFixture::SetUp();
    }

    void TearDown() override
    {
        ServicesFixture::TearDown();
        if (mZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", mZone.c_str(), 1);
        tzset();
    }
    std::string mZone;

    Image Frame()
    {
        Step(2);
        UISystem::Instance().LayoutAll();
        UISoftwareCanvas canvas(0x2a3a2aff);
        UISystem::Instance().Render(canvas);
        return Image(canvas.Width(), canvas.Height(), canvas.Pixels());
    }

    // A cover: a sky over a road with a car, as a frame of the race would give.
    static std::vector<std::uint8_t> CoverPng(std::uint8_t aSky)
    {
        // Filled with 255 so that alpha is opaque; the loop writes only the three colours.
        std::vector<std::uint8_t> pixels(640 * 360 * 4, 255);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x)
            {
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 640 + x) * 4];
                // The road widens by two pixels a side per row: at y = 260 it reaches 159 pixels
                // either way from x = 320.
                const bool road = y > 180 && std::abs(x - 320) < (y - 180) * 2;
                const bool car = y > 260 && y < 320 && std::abs(x - 320) < 40;
                // The car covers the road, and the road covers sky and grass. aSky sets only the
                // sky's red, which is enough to tell two covers apart.
                p[0] = car ? 200 : road ? 60 : y < 180 ? aSky : 40;
                p[1] = car ? 30 : road ? 60 : y < 180 ? 170 : 120;
                p[2] = car ? 30 : road ? 66 : y < 180 ? 230 : 40;
            }
        std::vector<std::uint8_t> png;
        GameServicesGooglePlay::MakeCover(Image(640, 360, std::move(pixels))).EncodePng(png);
        return png;
    }
};

TEST_F(ServiceScreensGolden, SimulatedVideo)
{
    UISimulatedVideo::Open("ADMOB", 8.0f, {}, {});
    StepSeconds(2.0);
    EXPECT_GOLDEN("services_video", Frame());
}

TEST_F(ServiceScreensGolden, AchievementsWithSomeUnlocked)
{
    ASSERT_TRUE(LocalGameServicesPlatform::Instance().CompleteSignIn("ALEX"));
    // These are positions in TABLE, so reordering it changes the picture.
    for (int i : {0, 1, 7, 13})
        GameServiceInterface::Instance().UnlockAchievement(ZQVAchievement::TABLE[i].ID, {});
    GameServiceInterface::Instance().ShowAchievementsUI();
    EXPECT_GOLDEN("services_achievements", Frame());
}

TEST_F(ServiceScreensGolden, SavedGamePicker)
{
    SavedGameStore& store = LocalGameServicesPlatform::Instance().SavedGames();
    std::int64_t clock = 1767200000;
    // The lambda reads clock by reference, so moving clock on is enough for the next commit.
    store.SetClock([&] { return clock; });
    ASSERT_TRUE(store.Commit("Save4410021", 0, {1},
                             "Cash : 1642, Gold : 50, Multiplayer Race Coin : 50, Num of Cars : 2",
                             CoverPng(90), 6000000));
    // 86400 seconds is one day, so the two saves fall on different dates.
    clock += 86400;
    ASSERT_TRUE(store.Commit("Save7730554", 0, {1},
                             "Cash : 20500, Gold : 12, Multiplayer Race Coin : 80, Num of Cars : 5",
                             CoverPng(200), 12345000));
    LocalGameServicesPlatform::Instance().ShowSelectSavedGameUI("Select saved game", 10, true, true, {});
    EXPECT_GOLDEN("services_picker", Frame());
}

} // namespace
} // namespace vel
