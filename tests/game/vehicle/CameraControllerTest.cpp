/*
 * Checks the camera that follows a driven car: its views, its audio listener, the flight after a
 * crash and the way the race flow starts that flight. Tests choose a mode or raise a crash, then
 * let Drive run frames and compare the camera with the car's anchors or count continuations. An
 * ending is scheduled for later, so the tests look both before and after it is due. A newer flight
 * or a chosen view replaces what was pending.
 */
#include "game/vehicle/controls/CameraController.h"
#include "CarFixture.h"
#include "engine/render/scene/Camera.h"

namespace vel::test
{

class CameraControllerTest : public CarFixture
{
protected:
    using EMode = CameraController::ECameraMode;

    void SetUp() override
    {
        CarFixture::SetUp();
        mCar = SpawnCar("Porche911");
        // A fatal assertion leaves only this function, but it does so before the car is
        // dereferenced below.
        ASSERT_NE(mCar, nullptr);
        GameObject* object = GameObject::Create("PlayCamera");
        object->AddComponent<Camera>();
        mCamera = object->AddComponent<CameraController>();
        mListener = GameObject::Create("Listener")->GetTransform();
        mCamera->AudioListnerObject = mListener;
        mCamera->Init(mCar->GetTopCamTransform(), mCar->GetDriverTransform(), mCar->GetHoodTransform(),
                      mCar->GetBackTransform(), mCar);
        // The controller receives the address of the car's own data, so the car has to outlive its
        // use by the camera.
        mCamera->SetCameraFollowData(&mCar->GetCameraFollowData());
        mCar->StartRace(true);
    }

    Vector3 CameraPosition() const { return mCamera->GetTransform()->Position(); }

    PlayerVehicleController* mCar = nullptr;
    CameraController* mCamera = nullptr;
    Transform* mListener = nullptr;
};

// Each view sits where its anchor and the car's camera feel put it, frame after frame.
TEST_F(CameraControllerTest, TheFourViewsFollowTheirAnchors)
{
    // Steering moves the car sideways, which makes the overhead check on x meaningful: that view
    // ignores the car's x and shows only the shake.
    mCar->SetSteer(1.0f);
    for (const EMode mode : {EMode::Overhead, EMode::Outside, EMode::Inside, EMode::Hood})
    {
        mCamera->SetCameraMode(mode);
        for (int frame = 0; frame < 90; ++frame)
        {
            mCar->SetThrottle(1.0f);
            Drive(1);
            const CameraFollowData& feel = mCar->GetCameraFollowData();
            const Vector3 p = CameraPosition();
            switch (mode)
            {
            case EMode::Overhead:
            {
                const Vector3 top = mCar->GetTopCamTransform()->Position();
                EXPECT_FLOAT_EQ(p.x, feel.Shake.x);
                EXPECT_NEAR(p.z, top.z - mCamera->Distance + feel.Overhead.CameraFar + feel.Shake.z, 1e-3f);
                EXPECT_NEAR(p.y, top.y + mCamera->Height + feel.Overhead.CameraHeight + feel.Shake.y, 1e-3f);
                break;
            }
            case EMode::Outside:
            {
                const Vector3 back = mCar->GetBackTransform()->Position();
                EXPECT_NEAR(p.y, back.y + mCamera->BackHeight + feel.Back.CameraHeight + feel.Shake.y, 1e-3f);
                // Only the side is checked here, since the exact distance behind the car is not
                // fixed by the test.
                EXPECT_LT(p.z, back.z);
                EXPECT_NEAR(mCamera->FieldOfView(), feel.Back.CameraFOV, 1e-3f);
                break;
            }
            case EMode::Inside:
            case EMode::Hood:
            {
                Transform* anchor =
                    mode == EMode::Inside ? mCar->GetDriverTransform() : mCar->GetHoodTransform();
                // The offset is turned by the anchor's rotation, so it runs along the direction
                // the anchor faces. The shake is added afterwards in world axes.
                const Vector3 expected = anchor->Position() +
                                         anchor->Rotation() * Vector3(0.0f, 0.0f, feel.Inside.CameraFar) +
                                         feel.Shake;
                EXPECT_NEAR((p - expected).Magnitude(), 0.0f, 1e-3f);
                EXPECT_NEAR(mCamera->FieldOfView(), feel.Inside.CameraFOV, 1e-3f);
                break;
            }
            default:
                break;
            }
        }
        const float near = mCamera->NearClipPlane();
        // The two views from the car itself use a nearer clip plane than the two that look at it
        // from outside. The controller's value must also reach the Camera component.
        EXPECT_FLOAT_EQ(near, (mode == EMode::Overhead || mode == EMode::Outside) ? 0.3f : 0.12f);
        EXPECT_FLOAT_EQ(mCamera->GetComponent<Camera>()->NearClipPlane(), near);
    }
}

TEST_F(CameraControllerTest, TheListenerTrailsTheCamera)
{
    mCamera->SetCameraMode(EMode::Outside);
    Drive(120);
    EXPECT_LT(std::fabs(CameraPosition().z - mListener->Position().z), 6.0f);
}

// The flight's end and its continuation run once, when due, whatever comes in between.
TEST_F(CameraControllerTest, GameOverFlightAndItsContinuationRunOnce)
{
    mCamera->SetCameraMode(EMode::Outside);
    Drive(10);
    int continued = 0;
    const float startZ = CameraPosition().z;
    mCamera->GameOver(20.0f, 1.0f, [&] { ++continued; });
    // At 60 frames per second this is half of the one-second flight, so the mode is still
    // GameOver.
    Drive(30);
    EXPECT_EQ(mCamera->CameraMode(), EMode::GameOver);
    EXPECT_GT(CameraPosition().z, startZ + 5.0f);
    // A second game over before the first is due replaces it: the first never runs early.
    mCamera->GameOver(20.0f, 1.0f, [&] { continued += 10; });
    Drive(40);
    EXPECT_EQ(continued, 0);
    Drive(30);
    EXPECT_EQ(continued, 10);
    EXPECT_EQ(mCamera->CameraMode(), EMode::Nothing);
    Drive(120);
    EXPECT_EQ(continued, 10);
}

TEST_F(CameraControllerTest, ChoosingAViewCancelsThePendingEnd)
{
    int continued = 0;
    mCamera->GameOver(20.0f, 0.5f, [&] { ++continued; });
    // Choosing the GameOver mode by hand and then a normal view must drop the end that was due
    // after 0.5 seconds.
    mCamera->SetCameraMode(EMode::GameOver);
    mCamera->SetCameraMode(EMode::Inside);
    // A later flight must not revive the cancelled end.
    Drive(10);
    // This flight lasts 4 seconds and has no continuation. Sixty frames later the old due time has
    // long passed, so a revived end would show in the counter or the mode.
    mCamera->GameOver(20.0f, 4.0f, {});
    Drive(60);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(mCamera->CameraMode(), EMode::GameOver);
}

TEST_F(CameraControllerTest, ShiftMovesCameraAndListenerTogether)
{
    mCamera->GetTransform()->SetPosition(Vector3(0.0f, 5.0f, 250.0f));
    mListener->SetPosition(Vector3(0.0f, 5.0f, 249.0f));
    mCamera->Shift(-400.0f);
    // Both objects move by the same amount, 250 to -150 and 249 to -151, so the listener keeps its
    // distance of 1.
    EXPECT_FLOAT_EQ(CameraPosition().z, -150.0f);
    EXPECT_FLOAT_EQ(mListener->Position().z, -151.0f);
}

} // namespace vel::test

namespace vel::test
{

// Adds the race manager between car and camera: a crash raised by the car starts the camera's
// flight, and the end of the wait calls CrashContinuation, which is counted here.
class GameOverFlowTest : public CameraControllerTest
{
protected:
    void SetUp() override
    {
        CameraControllerTest::SetUp();
        mRace = GameObject::Create("Race")->AddComponent<GameManager>();
        mRace->Bind(mCar, mCamera);
        mRace->CrashContinuation = [this] { ++mContinued; };
        mCamera->SetCameraMode(EMode::Outside);
    }

    GameManager* mRace = nullptr;
    int mContinued = 0;
};

// The car raises its crash in every frame of contact: the flight and the 0.8 s continuation
// still run once, and not before their time.
TEST_F(GameOverFlowTest, RepeatedCrashFramesMakeOneGameOver)
{
    // The mode lives in a shared instance, so each test sets the one it needs before raising a
    // crash.
    GameScenario::Instance().SetModeType(GameScenario::EModeType::eTIME);
    for (int i = 0; i < 10; ++i)
    {
        mCar->OnCrashEvent().Invoke(Vector3::Zero(), true);
        Drive(1);
    }
    EXPECT_EQ(mCamera->CameraMode(), EMode::GameOver);
    EXPECT_EQ(mContinued, 0);
    // Together with the ten crash frames this makes 50, just past the 48 frames that 0.8 seconds
    // take. Restarting the wait on each crash would need 57 or more.
    Drive(40);
    EXPECT_EQ(mContinued, 1);
    Drive(300);
    EXPECT_EQ(mContinued, 1);
    EXPECT_EQ(mCamera->CameraMode(), EMode::Nothing);

    // Ends the game-over state. Without this the next crash would count as part of the old one and
    // not be continued again.
    mRace->ContinueGame(true);
    EXPECT_FALSE(mRace->GameOverRunning());
    mCar->OnCrashEvent().Invoke(Vector3::Zero(), true);
    Drive(60);
    EXPECT_EQ(mContinued, 2);
}

TEST_F(GameOverFlowTest, EndlessModeContinuesWhenTheShortFlightEnds)
{
    GameScenario::Instance().SetModeType(GameScenario::EModeType::eINFINITE);
    mCar->OnCrashEvent().Invoke(Vector3::Zero(), true);
    mCar->OnCrashEvent().Invoke(Vector3::Zero(), true);
    Drive(60);
    // In this mode the continuation waits for the flight to end, somewhere between 60 and 80
    // frames after the crash, instead of the 0.8 seconds above.
    EXPECT_EQ(mContinued, 0);
    Drive(20);
    EXPECT_EQ(mContinued, 1);
    mCar->OnCrashEvent().Invoke(Vector3::Zero(), false);
    EXPECT_FLOAT_EQ(mRace->FPSCheckTimer(), -60.0f);
}

} // namespace vel::test
