/*
 * Checks the wheel speed, when each wheel lays a skidmark, and how the marks become a mesh.
 * WheelController decides from speed, inputs and slip, and keeps the index of the last mark for
 * each wheel, negative while it lays none. SkidmarkManager stores the marks and builds quads
 * between linked ones. The mesh tests feed the manager directly, passing each returned index into
 * the next call to form a strip.
 */
#include "CarFixture.h"
#include "game/vehicle/look/SkidmarkManager.h"
#include "game/vehicle/look/WheelController.h"

namespace vel::test
{

class WheelsAndSkidmarksTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        mCar = SpawnCar("BMW_e39");
        ASSERT_NE(mCar, nullptr);
        mWheels = mCar->Wheels();
        mMarks = &SkidmarkManager::Instance();
    }

    // Counts the wheels that are laying a mark now, not the marks laid so far, so the result runs
    // from 0 to 4 and can fall again.
    int Laid() const
    {
        return (mWheels->LastSkidmarkFL() >= 0) + (mWheels->LastSkidmarkFR() >= 0) +
               (mWheels->LastSkidmarkRL() >= 0) + (mWheels->LastSkidmarkRR() >= 0);
    }

    PlayerVehicleController* mCar = nullptr;
    WheelController* mWheels = nullptr;
    SkidmarkManager* mMarks = nullptr;
};

TEST_F(WheelsAndSkidmarksTest, WheelRpmFollowsTheSpeed)
{
    mWheels->SetWheelRadius(0.284f);
    mWheels->Simulate(0.01f, 30.0f, 0.0f, false);
    // The wheel is 0.284 × 6.28 = 1.7835 m round, so 30 m/s gives 16.82 turns a second, or about
    // 1009.2 a minute.
    EXPECT_NEAR(mWheels->WheelRPM(), 1009.2f, 0.5f);
}

TEST_F(WheelsAndSkidmarksTest, HardBrakingAboveHundredMarksAllFourWheels)
{
    // The same braking at 20 m/s (72 km/h) leaves nothing, while 30 m/s (108 km/h) is above the
    // limit of 100 km/h.
    mWheels->HandleWheelSkidmarks2(0.016f, 20.0f, 0.0f, 0.5f, 0.0f, 0.0f, false);
    EXPECT_EQ(Laid(), 0);
    mWheels->HandleWheelSkidmarks2(0.016f, 30.0f, 0.0f, 0.5f, 0.0f, 0.0f, false);
    EXPECT_EQ(Laid(), 4);
    EXPECT_FLOAT_EQ(mMarks->Section(mWheels->LastSkidmarkRR()).intensity, 0.225f);
}

TEST_F(WheelsAndSkidmarksTest, RearDriveSpinLaysRearMarksWithHysteresis)
{
    // The slip needed to start a mark is higher than the slip that keeps it going. 4.1 lays
    // nothing at first but continues the marks begun at 4.3, and 3.9 ends them. This keeps marks
    // from flickering when slip hovers near one limit.
    mWheels->HandleWheelSkidmarks2(0.016f, 20.0f, 1.0f, 0.0f, 0.0f, 4.1f, false);
    EXPECT_EQ(Laid(), 0);
    mWheels->HandleWheelSkidmarks2(0.016f, 20.0f, 1.0f, 0.0f, 0.0f, 4.3f, false);
    EXPECT_EQ(Laid(), 2);
    EXPECT_LT(mWheels->LastSkidmarkFL(), 0);
    EXPECT_FLOAT_EQ(mMarks->Section(mWheels->LastSkidmarkRL()).intensity, 0.9f);
    mWheels->HandleWheelSkidmarks2(0.016f, 20.0f, 1.0f, 0.0f, 0.0f, 4.1f, false);
    EXPECT_EQ(Laid(), 2);
    mWheels->HandleWheelSkidmarks2(0.016f, 20.0f, 1.0f, 0.0f, 0.0f, 3.9f, false);
    EXPECT_EQ(Laid(), 0);
}

TEST_F(WheelsAndSkidmarksTest, SlidingAtSpeedMarksTheOuterRearWheel)
{
    mWheels->HandleWheelSkidmarks2(0.016f, 30.0f, 0.0f, 0.0f, 0.9f, 0.0f, false);
    ASSERT_GE(mWheels->LastSkidmarkRL(), 0);
    EXPECT_FLOAT_EQ(mMarks->Section(mWheels->LastSkidmarkRL()).intensity, 0.81f);
    // A positive slide marks the rear left wheel only; the rear right must stay without a mark.
    EXPECT_LT(mWheels->LastSkidmarkRR(), 0);
}

TEST_F(WheelsAndSkidmarksTest, MarksClampAndRefuseNegativeIntensities)
{
    const int before = mMarks->NumMarks();
    // A negative intensity returns -1, the same value that means no previous mark, so a caller can
    // pass it on and simply start a new strip.
    EXPECT_EQ(mMarks->AddSkidMark(Vector3::Zero(), Vector3::Up(), -0.1f, -1), -1);
    EXPECT_EQ(mMarks->NumMarks(), before);
    const int mark = mMarks->AddSkidMark(Vector3::Zero(), Vector3::Up(), 1.5f, -1);
    EXPECT_FLOAT_EQ(mMarks->Section(mark).intensity, 1.0f);
}

TEST_F(WheelsAndSkidmarksTest, StripsShowFromTheirThirdMarkAndFollowTheWorldShift)
{
    int last = -1;
    for (int i = 0; i < 3; ++i)
    {
        last = mMarks->AddSkidMark(Vector3(0.0f, 0.0f, static_cast<float>(i)), Vector3::Up(), 0.5f, last);
        mMarks->RebuildMesh();
        if (i == 1)
        {
            ASSERT_EQ(mMarks->Mesh().Vertices.size(), 4u);
            // The strip's first two edges coincide, so the first quad has no area and nothing is
            // visible until the third mark.
            EXPECT_EQ(mMarks->Mesh().Vertices[0], mMarks->Mesh().Vertices[2])
                << "the second mark adds a zero-length quad";
        }
    }
    // Two quads, for the second and third marks: 4 vertices and 6 triangle indices each.
    ASSERT_EQ(mMarks->Mesh().Vertices.size(), 8u);
    EXPECT_EQ(mMarks->Mesh().Triangles.size(), 12u);
    mMarks->ShiftSkidMarks(-400.0f);
    // The shift moves the stored marks, and the step rebuilds the mesh from them: the last mark,
    // at z 2, ends at -398. The update flag is then clear again.
    Step(1, FRAME);
    EXPECT_NEAR(mMarks->Mesh().Vertices[7].z, 2.0f - 400.0f, 1e-3f);
    EXPECT_FALSE(mMarks->Updated());
}

TEST_F(WheelsAndSkidmarksTest, OverwrittenMarksDropOutOfTheMesh)
{
    // With room for four, the last two of the six marks overwrite marks 0 and 1.
    mMarks->SetMaxMarks(4);
    int last = -1;
    for (int i = 0; i < 6; ++i)
        last = mMarks->AddSkidMark(Vector3(0.0f, 0.0f, static_cast<float>(i)), Vector3::Up(), 0.5f, last);
    // Mark 3 links to mark 2, which is not above 2 and is dropped; mark 4 links to 3 and mark 5 to
    // 4, which gives two quads of 4 vertices.
    mMarks->RebuildMesh();
    // Marks 2..5 live; a segment counts only when its previous mark is newer than
    // numMarks - maxMarks (2), so marks 4 and 5 draw and 2 and 3 do not.
    EXPECT_EQ(mMarks->Mesh().Vertices.size(), 8u);
}

} // namespace vel::test
