/*
 * Loads the test drive scene, drives it for a while with the up key held and checks that one frame
 * shows enough orange car and enough grey road. Input comes from a function installed in the
 * fixture, and preferences and audio use in-memory and silent versions.
 */
#include "support/RenderFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "game/scenes/TestDriveScene.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/IOManager.h"

namespace vel::test
{

// The test drive drawn offscreen: the chase camera shows the car's paint on the grey road.
class TestDriveRender : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        AudioSystem::Create(EAudioBackend::eSilent);
        // Reports the up arrow as held whenever the input is asked for, so the car is under way
        // when the frame is taken.
        IOManager::SetDeviceInputSource(
            []
            {
                IOManager::DeviceInput keys;
                keys.UpArrow = true;
                return keys;
            });
        SceneManager::RegisterScene(TestDriveDirector::SCENE_NAME, TestDriveDirector::BUILD_INDEX,
                                    [](Scene&) { TestDriveDirector::Build(); });
        ASSERT_TRUE(SceneManager::LoadScene(TestDriveDirector::SCENE_NAME));
    }

    void TearDown() override
    {
        // The source is static, so it is removed to keep the held key out of later tests.
        IOManager::SetDeviceInputSource({});
        RenderFixture::TearDown();
    }
};

TEST_F(TestDriveRender, TheChaseViewShowsThePaintedCarOnTheRoad)
{
    Step(90);
    const Image frame = Draw();
    int paint = 0;
    int road = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const Color c = PixelAt(frame, x, y);
            // The test car is orange; the road is a dark neutral grey.
            if (c.r > 0.45f && c.g > 0.1f && c.g < c.r * 0.8f && c.b < 0.3f)
                ++paint;
            if (std::fabs(c.r - c.g) < 0.05f && std::fabs(c.g - c.b) < 0.08f && c.r > 0.05f && c.r < 0.5f)
                ++road;
        }
    EXPECT_GT(paint, 20) << "the car's body";
    EXPECT_GT(road, WIDTH * HEIGHT / 10) << "the road";
}

} // namespace vel::test
