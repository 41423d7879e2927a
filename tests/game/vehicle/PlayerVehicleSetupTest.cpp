/*
 * Checks how a car's look and tuning settings turn into the numbers its motion uses. Setters on
 * PlayerVehicleSetup move or tilt nodes of the car and update the tuning terms, while getters
 * combine these with the standard values and upgrades. Load applies a whole stored record in one
 * call. Most tests use a fully built car; a bare component stands for a car that lacks those
 * nodes.
 */
#include "CarFixture.h"
#include "game/data/VehicleInfo.h"
#include "game/vehicle/look/CarPaint.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"
#include "support/CaseName.h"

namespace vel::test
{

class PlayerVehicleSetupTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        mCar = SpawnCar("AudiA4");
        ASSERT_NE(mCar, nullptr);
        mSetup = mCar->Setup();
    }

    // A setup on its own object, with none of the nodes a car template gives it.
    PlayerVehicleSetup* BareSetup()
    {
        GameObject* object = GameObject::Create("Bare");
        return object->AddComponent<PlayerVehicleSetup>();
    }

    PlayerVehicleController* mCar = nullptr;
    PlayerVehicleSetup* mSetup = nullptr;
};

// Settings and the terms they must give. In the listed cases friction is height × 0.00032 and
// brake is -(1.5 × front + 0.035 × rear). For -35, 4 and 6 that makes -0.0112 and -(6 + 0.21) =
// -6.21.
struct TuningCase
{
    int RideHeight;
    float Front, Rear;
    float Friction, Brake, Handling;
};

class TuningTermsTest : public PlayerVehicleSetupTest, public ::testing::WithParamInterface<TuningCase>
{
};

// All three setters run before the checks, as the terms depend on the settings together: front and
// rear camber both enter the brake term, and ride height and camber both enter handling.
TEST_P(TuningTermsTest, RideHeightAndCamberGiveTheTerms)
{
    const TuningCase c = GetParam();
    mSetup->SetRideHeightAdjusment(c.RideHeight);
    mSetup->SetFrontCamberAdjustment(c.Front);
    mSetup->SetRearCamberAdjustment(c.Rear);
    EXPECT_NEAR(mSetup->TuningFrictionCoefficient, c.Friction, 1e-5f);
    EXPECT_NEAR(mSetup->TuningBrakeForce, c.Brake, 1e-4f);
    EXPECT_NEAR(mSetup->TuningHandlingAcc, c.Handling, 1e-4f);
}

// The first case holds the default camber, which leaves handling at 0 but still costs some
// braking. The last one changes only the height: 20 × -0.002 gives the -0.04 in handling, with
// braking unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, TuningTermsTest,
                         ::testing::Values(TuningCase{0, 0.5f, 2.5f, 0.0f, -0.8375f, 0.0f},
                                           TuningCase{-35, 4.0f, 6.0f, -0.0112f, -6.21f, 0.21f},
                                           TuningCase{0, 4.5f, 2.5f, 0.0f, -6.8375f, 0.06f},
                                           TuningCase{0, 0.5f, 10.0f, 0.0f, -1.1f, -0.01f},
                                           TuningCase{20, 0.5f, 2.5f, 0.0064f, -0.8375f, -0.04f}),
                         [](const auto& aInfo)
                         {
                             const TuningCase& c = aInfo.param;
                             return "Ride" + test::CaseName(c.RideHeight) + "_Camber" +
                                    test::CaseName(c.Front) + "_" + test::CaseName(c.Rear);
                         });

// Lowering the car trims drag, but the drag coefficient the motion reads never goes below 0.
TEST_F(PlayerVehicleSetupTest, TuningNeverMakesTheDragNegative)
{
    // 0.005 - 0.0112 is -0.0062, so the plain sum is negative while the getter returns 0. With 0.5
    // the clamp is not reached and the getter returns 0.4888.
    mSetup->StandartFrictionCefficient = 0.005f;
    mSetup->SetRideHeightAdjusment(-35);
    EXPECT_LT(mSetup->StandartFrictionCefficient + mSetup->TuningFrictionCoefficient, 0.0f);
    EXPECT_FLOAT_EQ(mSetup->FrictionDampingCoefficient(), 0.0f);
    mSetup->StandartFrictionCefficient = 0.5f;
    EXPECT_NEAR(mSetup->FrictionDampingCoefficient(), 0.5f - 0.0112f, 1e-6f);
}

TEST_F(PlayerVehicleSetupTest, MissingNodesMakeTheSettersDoNothing)
{
    PlayerVehicleSetup* bare = BareSetup();
    bare->SetRideHeightAdjusment(-35);
    bare->SetFrontCamberAdjustment(3.0f);
    // Without nodes the setters store nothing either, so the adjustments read 0 rather than a
    // value that the car does not show.
    EXPECT_EQ(bare->RideHeightAdjusment(), 0);
    EXPECT_FLOAT_EQ(bare->FrontCamberAdjustment(), 0.0f);
    EXPECT_FLOAT_EQ(bare->TuningHandlingAcc, 0.0f);
    // A bare setup answers with defaults: no gears and front-wheel drive. The built car reports 7
    // gears and 4WD in the upgrade test.
    EXPECT_EQ(bare->TransmissionSpeedCount(), 0);
    EXPECT_EQ(bare->DriveTerrain(), "FWD");
}

// A car with no plate labels reads an empty plate and takes a new one without failing.
TEST_F(PlayerVehicleSetupTest, MissingPlateLabelsAreSkipped)
{
    PlayerVehicleSetup* bare = BareSetup();
    EXPECT_EQ(bare->Plate(), "");
    bare->SetPlate("VELO 42");
    // The plate is not remembered apart from the labels: with none to write to, the new text is
    // lost. The same call on the full car shows that it works when they exist.
    EXPECT_EQ(bare->Plate(), "");
    mSetup->SetPlate("VELO 42");
    EXPECT_EQ(mSetup->Plate(), "VELO 42");
}

TEST_F(PlayerVehicleSetupTest, RideHeightMovesTheBodyNodeAndCamberTiltsTheWheels)
{
    Transform* body = mSetup->RideHeightAdjustPosition.Get();
    const float before = body->LocalPosition().y;
    mSetup->SetRideHeightAdjusment(-20);
    // Ride height is in thousandths of the node's units: -20 lowers the body by 0.02 from where it
    // stood, so the start height has to be read first.
    EXPECT_NEAR(body->LocalPosition().y, before - 0.02f, 1e-6f);
    mSetup->SetFrontCamberAdjustment(2.0f);
    // Camber also moves the wheel sideways: 2 degrees shift the front left node by -0.006, while
    // the front right one is checked for its tilt.
    EXPECT_NEAR(mSetup->FLCamberTransform.Get()->LocalPosition().x, -0.006f, 1e-6f);
    EXPECT_NEAR(mSetup->FRCamberTransform.Get()->LocalEulerAngles().z, 2.0f, 1e-3f);
}

TEST_F(PlayerVehicleSetupTest, UpgradeSettersRoundTrip)
{
    mSetup->SetEngineUpgrade(15);
    mSetup->SetBrakeUpgrade(10);
    mSetup->SetHandlingUpgrade(0.06f);
    EXPECT_EQ(mSetup->EngineUpgrade(), 15);
    EXPECT_EQ(mSetup->BrakeUpgrade(), 10);
    EXPECT_FLOAT_EQ(mSetup->HandlingUpgrade(), 0.06f);
    // An engine upgrade adds its number straight to the standard power, so 15 gives 15 more.
    EXPECT_FLOAT_EQ(mSetup->Power(), mSetup->StandartPower() + 15.0f);
    EXPECT_EQ(mSetup->TransmissionSpeedCount(), 7);
    EXPECT_EQ(mSetup->DriveTerrain(), "4WD");
}

TEST_F(PlayerVehicleSetupTest, LoadAppliesTheStoredRecord)
{
    PlayerData::VehicleInfo* record = PlayerData::VehicleInfo::CreateVehicleInfoInstance("AudiA4", 17);
    ASSERT_NE(record, nullptr);
    record->SetEngineUpgrade(20);
    record->SetBrakeUpgrade(5);
    record->SetGearRatios(3);
    record->SetRideHeight(-10);
    record->SetPlate("RECORD");
    record->BodyColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    mSetup->Load(record, true);
    EXPECT_EQ(mSetup->EngineUpgrade(), 20);
    EXPECT_FLOAT_EQ(mSetup->BrakeWithUpgrade(), mSetup->StandartBrake() + 5.0f);
    EXPECT_EQ(mSetup->FinalDriveAdjustment(), 3);
    EXPECT_EQ(mSetup->RideHeightAdjusment(), -10);
    EXPECT_EQ(mSetup->Plate(), "RECORD");
    EXPECT_EQ(mSetup->LastBodyColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Defaults (front 0.5, rear 2.5) leave handling untuned but for the ride height.
    EXPECT_NEAR(mSetup->Handling(), mSetup->HandlingWithUpgrade() + 0.02f, 1e-5f);
    // Loading a null record is allowed and leaves the car as it was, so the plate from the earlier
    // load remains.
    mSetup->Load(nullptr, true);
    EXPECT_EQ(mSetup->Plate(), "RECORD");
}

// A fresh record has no colour picked: the car races in its own paint, not in black.
// A colour never picked is the factory paint the garage shows, not whatever the car wore.
TEST_F(PlayerVehicleSetupTest, LoadGivesTheFactoryPaintWhenNoColourWasPicked)
{
    PlayerData::VehicleInfo* record = PlayerData::VehicleInfo::CreateVehicleInfoInstance("AudiA4", 17);
    ASSERT_NE(record, nullptr);
    record->SetName("AudiA4");
    record->BodyColor = Color();
    // The car is painted blue first, so a load that merely kept the current colour would fail the
    // check below.
    mSetup->SetBodyColor(Color(0.1f, 0.35f, 0.85f, 1.0f));
    mSetup->Load(record, true);
    EXPECT_EQ(mSetup->LastBodyColor(), CarPaint::FactoryPaint("AudiA4"));
}

} // namespace vel::test
