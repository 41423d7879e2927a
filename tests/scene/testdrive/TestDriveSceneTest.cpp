/*
 * Runs the test-drive scene frame by frame and checks how the car answers to keys. The fixture
 * registers and loads the scene, finds the car and installs an input source that returns the
 * shared key state mKeys; the tests set fields of mKeys, step the engine and read the car back. A
 * key stays held until the test clears it, and a change shows only in frames stepped afterwards.
 */
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "game/race/GameManager.h"
#include "game/scenes/TestDriveScene.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/IOManager.h"
#include "support/EngineFixture.h"

namespace vel::test
{

// The test drive, headless: keys drive the car on the flat road with its sounds running.
class TestDriveSceneTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it shuts the engine down and clears scene
        // registrations, so a scene registered before it would be lost.
        EngineFixture::SetUp();
        PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
        AudioSystem::Create(EAudioBackend::eSilent);
        // The lambda captures this and returns a copy of mKeys, so TearDown must remove it before
        // the fixture is destroyed.
        IOManager::SetDeviceInputSource([this] { return mKeys; });
        SceneManager::RegisterScene(TestDriveDirector::SCENE_NAME, TestDriveDirector::BUILD_INDEX,
                                    [](Scene&) { TestDriveDirector::Build(); });
        ASSERT_TRUE(SceneManager::LoadScene(TestDriveDirector::SCENE_NAME));
        Step(2);
        mCar = Object::FindObjectOfType<PlayerVehicleController>();
        ASSERT_NE(mCar, nullptr);
    }

    void TearDown() override
    {
        IOManager::SetDeviceInputSource({});
        EngineFixture::TearDown();
    }

    IOManager::DeviceInput mKeys;
    PlayerVehicleController* mCar = nullptr;
};

TEST_F(TestDriveSceneTest, KeysAccelerateShiftSteerAndBrake)
{
    const float startZ = mCar->GetTransform()->Position().z;
    mKeys.UpArrow = true;
    Step(120);
    const float accelerated = mCar->GetSpeed();
    EXPECT_GT(accelerated, 60.0f);
    EXPECT_GT(mCar->GetTransform()->Position().z, startZ + 20.0f);

    const int gear = mCar->GetGear();
    // Held for a single frame, so that the press asks for one gear; the 30 frames after the
    // release give the shift time to finish.
    mKeys.WDown = true;
    Step(1);
    mKeys.WDown = false;
    Step(30);
    EXPECT_EQ(mCar->GetGear(), gear + 1);

    const float x = mCar->GetTransform()->Position().x;
    mKeys.LeftArrow = true;
    Step(30);
    mKeys.LeftArrow = false;
    EXPECT_LT(mCar->GetTransform()->Position().x, x - 0.5f);

    mKeys.UpArrow = false;
    mKeys.DownArrow = true;
    const float beforeBrake = mCar->GetSpeed();
    Step(60);
    EXPECT_LT(mCar->GetSpeed(), beforeBrake - 10.0f);
    EXPECT_TRUE(mCar->GetBrakeLights());
    EXPECT_TRUE(mCar->InterriorSound.Get()->IsPlaying());
}

TEST_F(TestDriveSceneTest, HardBrakingAtSpeedLaysSkidMarksInTheMesh)
{
    mKeys.UpArrow = true;
    // Stops once the car reaches 115, or after 1500 frames (25 seconds at 1/60 s), so a car that
    // is too slow fails the assertion instead of hanging the test.
    for (int i = 0; i < 1500 && mCar->GetSpeed() < 115.0f; ++i)
        Step(1);
    ASSERT_GE(mCar->GetSpeed(), 115.0f);
    mKeys.UpArrow = false;
    mKeys.DownArrow = true;
    Step(20);
    GameObject* skids = GameObject::Find("SkidMarks");
    ASSERT_NE(skids, nullptr);
    const std::shared_ptr<Mesh>& mesh = skids->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->Vertices().size(), 16u);
}

TEST_F(TestDriveSceneTest, TheWorldFollowsTheCarBackAfterTwoHundredMetres)
{
    mKeys.UpArrow = true;
    for (int i = 0; i < 1200 && mCar->GetDistanceMeters() < 260; ++i)
        Step(1);
    EXPECT_GE(mCar->GetDistanceMeters(), 260);
    // Distance and z are separate readings: with 260 or more driven, z must still be under 200,
    // which is how the shift back shows.
    EXPECT_LT(mCar->GetTransform()->Position().z, 200.0f);
}

} // namespace vel::test
