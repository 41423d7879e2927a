#include <gtest/gtest.h>

#include "CarFixture.h"
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/device/Texture.h"
#include "engine/render/scene/WorldText.h"
#include "engine/ui/UIFont.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/CarInteriorController.h"
#include "game/vehicle/controls/HandsAnimator.h"
#include "game/vehicle/controls/TwoBoneReach.h"

namespace vel::test
{
namespace
{

// The brightest green in a display's picture: its lit digits.
float BrightestInk(const Texture& aDigits)
{
    float brightest = 0.0f;
    for (int y = 0; y < aDigits.Height(); ++y)
        for (int x = 0; x < aDigits.Width(); ++x)
            brightest = std::max(brightest, aDigits.GetPixel(x, y).g);
    return brightest;
}

class CockpitTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        Car = SpawnCar();
        ASSERT_NE(Car, nullptr);
        Car->SetAutomaticTransmission(false);
        Interior = Car->GetComponent<CarInteriorController>();
        Hands = Car->GetComponentInChildren<HandsAnimator>(true);
        ASSERT_NE(Interior, nullptr);
        ASSERT_NE(Hands, nullptr);
        Step(1, FRAME);
    }

    // One press of the shift-up button, held for a frame and let go.
    void ShiftUp()
    {
        Car->SetIncrementGear(true);
        Drive(1);
        Car->SetIncrementGear(false);
    }

    // Frames until the right hand is on the lever (at most 1 / 2.2 s of frames, and a few).
    int DriveUntilOnGear()
    {
        int frames = 0;
        while (Hands->State() != HandsAnimator::RightHandState::ON_GEAR && frames < 40)
        {
            Drive(1);
            ++frames;
        }
        return frames;
    }

    PlayerVehicleController* Car = nullptr;
    CarInteriorController* Interior = nullptr;
    HandsAnimator* Hands = nullptr;
};

TEST(TwoBoneReachTest, BonesKeepTheirLengthsAndBendTowardsTheHint)
{
    const Vector3 shoulder(0.0f, 1.0f, 0.0f);
    const Vector3 goal(0.0f, 1.0f, 0.5f);
    const TwoBoneReach reach = TwoBoneReach::Solve(shoulder, goal, Vector3(0.0f, 0.0f, 0.25f), 0.3f, 0.3f);
    EXPECT_NEAR(Vector3::Distance(shoulder, reach.Elbow), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(reach.Elbow, reach.Hand), 0.3f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(reach.Hand, goal), 0.0f, 1e-3f);
    EXPECT_LT(reach.Elbow.y, 1.0f) << "the elbow bends down, towards the hint";
    // Out of reach: the arm points straight at the goal.
    const TwoBoneReach far =
        TwoBoneReach::Solve(shoulder, Vector3(0.0f, 1.0f, 2.0f), Vector3::Zero(), 0.3f, 0.3f);
    EXPECT_NEAR(far.Hand.z, 0.6f, 1e-3f);
    EXPECT_NEAR(far.Elbow.y, 1.0f, 1e-2f);
}

TEST_F(CockpitTest, InteriorWheelTurnsWithTheSteeringOnlyInTheDriversView)
{
    Interior->SetSteer(1.0f);
    Drive(1);
    EXPECT_EQ(Interior->SteeringWheel->LocalRotation(), Quaternion::Identity())
        << "off outside the driver's view";
    Car->SetPartsEnabledState(0);
    for (const float steer : {1.0f, -1.0f})
    {
        Interior->SetSteer(steer);
        Drive(1);
        EXPECT_EQ(Interior->SteeringWheel->LocalRotation(), Quaternion::Euler(0.0f, 0.0f, 47.0f * steer));
    }
    // The car's own steering reaches the wheel through its smoothing.
    Car->SetSteer(1.0f);
    Drive(120);
    EXPECT_NEAR(Interior->SteeringWheel->LocalEulerAngles().z, 47.0f, 1.0f);
}

TEST_F(CockpitTest, RevFillBendsAtTheMidPointAndLampsAreStrict)
{
    EXPECT_NEAR(Interior->RpmFill(100.0f), 0.01f, 1e-5f);
    EXPECT_NEAR(Interior->RpmFill(5500.0f), 0.41f, 1e-5f);
    EXPECT_GT(Interior->RpmFill(5501.0f), 0.41f);
    EXPECT_NEAR(Interior->RpmFill(8000.0f), 0.75f, 1e-5f);
}

TEST_F(CockpitTest, LeavingTheDriversViewPutsTheLeversBack)
{
    Car->SetPartsEnabledState(0);
    Interior->GearLever->SetLocalRotation(Quaternion::Euler(8.0f, 0.0f, 0.0f));
    Interior->HandBrakeLever->SetLocalRotation(Quaternion::Euler(-10.0f, 0.0f, 0.0f));
    Car->SetPartsEnabledState(1);
    EXPECT_EQ(Interior->GearLever->LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(Interior->HandBrakeLever->LocalRotation(), Quaternion::Identity());
}

TEST_F(CockpitTest, HandsReachTheWheelGripsAndTheElbowsBend)
{
    Car->SetPartsEnabledState(0);
    Drive(2);
    const HandsAnimator::Arm& left = Hands->LeftArm;
    EXPECT_NEAR(Vector3::Distance(left.Hand->Position(), Hands->leftHandSteer->Position()), 0.0f, 0.02f);
    EXPECT_NEAR(Vector3::Distance(Hands->RightArm.Hand->Position(), Hands->rightHandSteer->Position()), 0.0f,
                0.02f);
    EXPECT_NEAR(Vector3::Distance(left.UpperArm->Position(), left.Forearm->Position()), left.UpperLength,
                1e-3f);
}

// The dashboard's display shows what the car does: speed in whole km/h, the gear's text, the
// revs bar's fill; the speed is painted as lit digits.
TEST_F(CockpitTest, DashboardShowsTheCarsSpeedAndGearWhileDriving)
{
    Car->SetPartsEnabledState(0);
    Car->SetThrottle(1.0f);
    Drive(90);
    ASSERT_TRUE(Interior->SpeedLabel && Interior->GearLabel && Interior->RpmSprite);
    EXPECT_GT(Car->GetSpeed(), 20.0f);
    // Read in the cockpit's update, a step of the car before this one.
    EXPECT_NEAR(std::stof(Interior->SpeedLabel->Text()), Car->GetSpeed(), 1.0f);
    EXPECT_EQ(Interior->GearLabel->Text(), Car->GetGearStr());
    EXPECT_NEAR(Interior->RpmSprite->LocalScale().x,
                std::clamp(Interior->RpmFill(Car->GetRPM()), 0.001f, 1.0f), 0.01f);
    EXPECT_GT(BrightestInk(*Interior->SpeedLabel->GetTexture()), 0.5f);
}

// The interface drops each font page's picture once it has made a texture of it; the display
// still paints its digits from that font afterwards.
TEST_F(CockpitTest, DashboardPaintsAfterTheInterfaceDroppedItsFontPages)
{
    const std::shared_ptr<UIFont> font = UIFont::Default();
    ASSERT_TRUE(font);
    for (int size = 4; size <= 256; ++size)
        if (font->HasPage(size))
            font->Page(size).ReleasePixels();
    Car->SetPartsEnabledState(0);
    Car->SetThrottle(1.0f);
    Drive(90);
    ASSERT_TRUE(Interior->SpeedLabel);
    EXPECT_GT(BrightestInk(*Interior->SpeedLabel->GetTexture()), 0.5f);
}

// Without the driver's view the hands are not there and a shift is at once.
TEST_F(CockpitTest, ShiftIsImmediateWhenTheHandsAreHidden)
{
    const int gear = Car->CurrentGearIndex();
    ShiftUp();
    EXPECT_EQ(Car->CurrentGearIndex(), gear + 1);
    EXPECT_TRUE(Hands->IsHandOnGear());
}

// Two presses while the hand travels to the lever: both shifts happen once it is there.
TEST_F(CockpitTest, ShiftAskedWhileTheHandMovesIsNotLost)
{
    Car->SetPartsEnabledState(0);
    Drive(1);
    const int gear = Car->CurrentGearIndex();
    ShiftUp();
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::GOING_TO_GEAR);
    EXPECT_EQ(Car->CurrentGearIndex(), gear) << "the change waits for the hand";
    ShiftUp();
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::GOING_TO_GEAR);
    EXPECT_LE(DriveUntilOnGear(), 28);
    EXPECT_EQ(Car->CurrentGearIndex(), gear + 2);
    EXPECT_NEAR(Vector3::Distance(Hands->RightArm.Hand->Position(), Hands->rightHandGear->Position()), 0.0f,
                0.02f);
    // 0.5 s after the last shift the hand goes back to the wheel.
    Drive(28);
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::ON_GEAR);
    Drive(3);
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::GOING_TO_STEER);
    Drive(40);
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::ON_STEERING);
}

TEST_F(CockpitTest, ShiftsCloseTogetherKeepTheHandOnTheLever)
{
    Car->SetPartsEnabledState(0);
    Drive(1);
    ShiftUp();
    DriveUntilOnGear();
    ASSERT_EQ(Hands->State(), HandsAnimator::RightHandState::ON_GEAR);
    const int gear = Car->CurrentGearIndex();
    Drive(18); // 0.3 s
    Car->SetDecrementGear(true);
    Drive(1);
    Car->SetDecrementGear(false);
    EXPECT_EQ(Car->CurrentGearIndex(), gear - 1) << "the hand is on the lever: at once";
    Drive(24); // 0.4 s after the second shift
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::ON_GEAR);
    Drive(12);
    EXPECT_NE(Hands->State(), HandsAnimator::RightHandState::ON_GEAR);
}

// Leaving the driver's view while the hand travels still makes the shift.
TEST_F(CockpitTest, ShiftWaitingWhenTheViewChangesHappens)
{
    Car->SetPartsEnabledState(0);
    Drive(1);
    const int gear = Car->CurrentGearIndex();
    ShiftUp();
    ASSERT_EQ(Car->CurrentGearIndex(), gear);
    Car->SetPartsEnabledState(1);
    EXPECT_EQ(Car->CurrentGearIndex(), gear + 1);
    EXPECT_EQ(Hands->State(), HandsAnimator::RightHandState::ON_STEERING);
}

} // namespace
} // namespace vel::test
