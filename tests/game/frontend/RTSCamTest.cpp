/*
 * Turns an orbit camera's pivot by drags and by time, and checks the angles it ends at. The tests
 * raise drags on the Gestures singleton, run frames through Step or Seconds, and then read the
 * pivot's rotation or the camera's turning speed, so a drag has to come before the frames that
 * show its effect. Gestures, tweens and the UI system are singletons that outlive a test, which is
 * why the fixture resets them before building its pivot and camera.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/frontend/garage/RTSCam.h"

namespace vel::test
{
namespace
{

// The orbit camera on its pivot, turned by drags the gesture package reports.
class RTSCamTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        UISystem::Install();
        Gestures::Instance().Reset();
        mPivot = GameObject::Create("Pivot");
        GameObject* camera = GameObject::Create("Camera", mPivot->GetTransform());
        mCamera = camera->AddComponent<RTSCam>();
        Step();
    }
    void TearDown() override
    {
        TweenManager::Instance().Clear();
        UISystem::Instance().Reset();
        EngineFixture::TearDown();
    }
    static void Drag(float aDeltaX, float aDeltaY)
    {
        Gesture drag;
        drag.mType = EGestureType::eDrag;
        drag.mDeltaX = aDeltaX;
        drag.mDeltaY = aDeltaY;
        Gestures::Instance().Raise(drag);
    }
    float Pitch() const
    {
        // Angles above 180 are read as negative, so 350 comes back as -10 and can be compared with
        // limits on both sides of zero.
        const float x = mPivot->GetTransform()->Rotation().EulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    // Whole frames at 60 a second; the added half rounds to the nearest, so 1.6 s is 96 frames
    // even if the product lands just under 96.
    void Seconds(double aSeconds) { Step(static_cast<int>(aSeconds * 60.0 + 0.5)); }

    GameObject* mPivot = nullptr;
    RTSCam* mCamera = nullptr;
};

TEST_F(RTSCamTest, StartsAtItsDistanceTurningByItself)
{
    EXPECT_EQ(mCamera->GetTransform()->LocalPosition(),
              Vector3(0.0f, RTSCam::START_UP, RTSCam::START_DISTANCE));
    const float yaw = mPivot->GetTransform()->Rotation().EulerAngles().y;
    Seconds(1.0);
    // 0.05 degrees per 1/60 s at the race's time scale.
    EXPECT_NEAR(mPivot->GetTransform()->Rotation().EulerAngles().y - yaw, 0.05f * 60.0f / 1.2f, 0.1f);
}

TEST_F(RTSCamTest, DraggingUpLowersThePitchWhichStaysWithinItsLimits)
{
    Drag(0.0f, 20.0f);
    Step();
    EXPECT_LT(Pitch(), 0.0f);
    // The limit is checked after each frame, so overshooting for a single frame fails too; the
    // check after the loop shows that the limit was really reached.
    for (int i = 0; i < 120; ++i)
    {
        Drag(0.0f, 60.0f);
        Step();
        ASSERT_GE(Pitch(), mCamera->minRotX - 1e-3f);
    }
    EXPECT_NEAR(Pitch(), mCamera->minRotX, 1e-3f);
    for (int i = 0; i < 200; ++i)
    {
        Drag(0.0f, -60.0f);
        Step();
        ASSERT_LE(Pitch(), mCamera->maxRotX + 1e-3f);
    }
    EXPECT_NEAR(Pitch(), mCamera->maxRotX, 1e-3f);
}

// One drag: the turning fades out by 1.5 s, waits 5 s and is back at full speed 0.5 s later.
TEST_F(RTSCamTest, ADragPausesTheTurningForAWhile)
{
    Drag(10.0f, 0.0f);
    Seconds(1.6);
    EXPECT_NEAR(mCamera->CurrentConstantRotationSpeed(), 0.0f, 1e-4f);
    // The three waits end at 1.6, 6.4 and 7.1 s: just after the fade, just before the pause ends
    // at 6.5 s, and just after full speed returns at 7 s.
    Seconds(4.8);
    EXPECT_NEAR(mCamera->CurrentConstantRotationSpeed(), 0.0f, 1e-4f);
    Seconds(0.7);
    EXPECT_NEAR(mCamera->CurrentConstantRotationSpeed(), mCamera->ConstantRotationSpeed, 1e-4f);
}

TEST_F(RTSCamTest, WithoutAutoRotationADragStillTurnsAndCoastsToAStop)
{
    mCamera->SetAutoRotationEnabled(false);
    Drag(30.0f, 0.0f);
    Seconds(3.0);
    const float yaw = mPivot->GetTransform()->Rotation().EulerAngles().y;
    EXPECT_GT(yaw, 1.0f);
    // Turning by itself at about 2.5 degrees a second would add 5 degrees here, far beyond the 0.2
    // allowed for the last of the coasting.
    Seconds(2.0);
    EXPECT_NEAR(mPivot->GetTransform()->Rotation().EulerAngles().y, yaw, 0.2f);
}

} // namespace
} // namespace vel::test
