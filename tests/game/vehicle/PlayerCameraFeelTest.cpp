/*
 * Feeds PlayerCameraFeel with made-up driving inputs, frame by frame, and checks the camera
 * offsets it produces. No car or world is needed, as speed, gear, view, brake and nitro all come
 * in through Inputs. The effects build up and fade over repeated calls, so each test runs many
 * frames before it reads FollowData().
 */
#include "game/vehicle/car/PlayerCameraFeel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vel::test
{
namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// A car well above the speed floor, in first gear or higher.
PlayerCameraFeel::Inputs Driving(ECameraMode aView)
{
    PlayerCameraFeel::Inputs inputs;
    inputs.SpeedMs = 40.0f;
    inputs.SpeedKmh = 40.0f * 3.6f;
    inputs.Gear = 3;
    inputs.View = aView;
    return inputs;
}

struct ViewCase
{
    ECameraMode View;
    // Braking tips the outside camera forward; only that view has the tilt.
    bool BrakeTilts;
    // Nitro shakes the views that see the car from outside or the cabin, not the hood.
    bool NitroShakes;
};

class PlayerCameraFeelView : public ::testing::TestWithParam<ViewCase>
{
};

TEST_P(PlayerCameraFeelView, BrakingAndNitroMoveTheCameraOfTheirView)
{
    // Braking and nitro each get their own instance, so neither effect leaks into the other's
    // result.
    PlayerCameraFeel braking;
    PlayerCameraFeel::Inputs brake = Driving(GetParam().View);
    brake.Brake = 1.0f;
    PlayerCameraFeel boosting;
    PlayerCameraFeel::Inputs nitro = Driving(GetParam().View);
    nitro.Nitro = true;
    for (int i = 0; i < 60; ++i)
    {
        braking.CalculateAcceleratioDatas(FRAME, -5.0f, 0.0f, brake);
        boosting.CalculateAcceleratioDatas(FRAME, 5.0f, 0.0f, nitro);
    }
    // Comparing two booleans checks both directions: the tilt must appear in the outside view and
    // must be absent in the others.
    EXPECT_EQ(braking.FollowData().Back.CameraTilt > 0.0f, GetParam().BrakeTilts);
    EXPECT_GT(braking.FollowData().Back.CameraFar, 0.0f);
    EXPECT_EQ(boosting.FollowData().Shake.Magnitude() > 0.0f, GetParam().NitroShakes);
    EXPECT_GT(boosting.FollowData().Back.CameraFOV, 70.0f);
}

std::string ViewName(const ::testing::TestParamInfo<ViewCase>& aInfo)
{
    // Indexed by the enum's value, so the names must stay in the order of ECameraMode.
    constexpr std::array<const char*, 6> NAMES = {"Nothing", "Overhead", "Outside",
                                                  "Inside",  "Hood",     "GameOver"};
    return NAMES[static_cast<std::size_t>(aInfo.param.View)];
}

INSTANTIATE_TEST_SUITE_P(Views, PlayerCameraFeelView,
                         ::testing::Values(ViewCase{ECameraMode::Overhead, false, true},
                                           ViewCase{ECameraMode::Outside, true, true},
                                           ViewCase{ECameraMode::Inside, false, true},
                                           ViewCase{ECameraMode::Hood, false, false}),
                         ViewName);

TEST(PlayerCameraFeel, OutOfGearTheViewEasesBackToItsRestingField)
{
    PlayerCameraFeel feel;
    PlayerCameraFeel::Inputs nitro = Driving(ECameraMode::Outside);
    nitro.Nitro = true;
    for (int i = 0; i < 60; ++i)
        feel.CalculateAcceleratioDatas(FRAME, 5.0f, 0.0f, nitro);
    PlayerCameraFeel::Inputs neutral = Driving(ECameraMode::Outside);
    // Gear 1 is neutral here. The same instance goes on from the nitro second, and 600 frames give
    // it ten seconds to settle.
    neutral.Gear = 1;
    for (int i = 0; i < 600; ++i)
        feel.CalculateAcceleratioDatas(FRAME, 0.0f, 0.0f, neutral);
    EXPECT_NEAR(feel.FollowData().Back.CameraFOV, 61.0f, 0.01f);
    EXPECT_NEAR(feel.FollowData().Back.CameraFar, 0.0f, 0.01f);
    EXPECT_NEAR(feel.FollowData().Shake.Magnitude(), 0.0f, 0.001f);
    // The sway's depth stays just below 1 at this speed, the smoothed start value.
    EXPECT_NEAR(feel.TotalAcceleration().z, 1.0f - 144.0f * 0.0003f, 0.01f);
}

} // namespace
} // namespace vel::test
